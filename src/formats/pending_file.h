#pragma once

#include "os/file.h"

#include <string>

namespace norvane {

/// A file that is written under another name, and takes the place of its destination only when it is complete.
class PendingFile {
public:
    /// Without a file of its own, Path() is empty and Commit() fails.
    explicit PendingFile(std::wstring_view destination) : m_strDestination(destination)
    {
        if (FileNameOf(m_strDestination).empty() || !CreateNewFileBeside(m_strDestination, m_strPath))
            m_strPath.clear();
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        if (!m_strPath.empty())
            DeleteFileW(m_strPath.c_str());
    }

    const wchar_t* Path() const { return m_strPath.c_str(); }

    bool Commit() const { return !m_strPath.empty() && ReplaceWithFile(m_strDestination, m_strPath); }

private:
    std::wstring m_strDestination;
    std::wstring m_strPath;
};

} // namespace norvane
