#pragma once

#include <windows.h>

#include <filesystem>

/// Keeps a file open, so that it cannot be renamed or deleted, nor used beyond `sharing`.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& file, DWORD sharing = 0)
        : m_hFile(CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr))
    {}
    HeldFile(const HeldFile&) = delete;
    ~HeldFile() { CloseHandle(m_hFile); }

private:
    HANDLE m_hFile;
};
