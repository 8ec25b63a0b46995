#include "support/files.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace support {
namespace {

/// Unlike fs::remove_all(), also takes read-only files, and does not enter folder links.
void RemoveTree(const fs::path& path)
{
    std::error_code ignored;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const auto& entry : fs::directory_iterator(path, ignored))
            RemoveTree(entry.path());
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path.c_str()))
        RemoveDirectoryW(path.c_str());
}

} // namespace

TempFolder::TempFolder()
{
    // Process ids come round again, and a killed test leaves its folder behind.
    static std::atomic<int> count = 0;
    const std::string prefix = "nv" + std::to_string(GetCurrentProcessId()) + "-";
    do
        m_oPath = fs::temp_directory_path() / (prefix + std::to_string(++count));
    while (!fs::create_directories(m_oPath));
}

TempFolder::~TempFolder()
{
    RemoveTree(m_oPath);
}

fs::path WriteBytes(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    stream.write(bytes.data(), bytes.size());
    return file;
}

std::string ReadBytes(const fs::path& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

fs::path ExecutablePath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

} // namespace support
