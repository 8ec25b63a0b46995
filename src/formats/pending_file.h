#pragma once

#include "text/text_tools.h"

#include <string>

namespace norvane {

/// A file that is written under another name, and takes the place of its destination only when it is complete.
class PendingFile {
public:
    explicit PendingFile(std::wstring_view destination)
        : m_strDestination(destination),
          m_strPath(FormatText(L"%s.%d.tmp", {destination, std::to_wstring(GetCurrentThreadId())}))
    {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() { DeleteFileW(m_strPath.c_str()); }

    const wchar_t* Path() const { return m_strPath.c_str(); }

    /// False when the destination is in use or read-only.
    bool Commit() const
    {
        const DWORD attributes = GetFileAttributesW(m_strDestination.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return false;
        // Not ReplaceWithFile(): the destination can be any file of the user's, and so can its name with ".old".
        return MoveFileExW(Path(), m_strDestination.c_str(), MOVEFILE_REPLACE_EXISTING);
    }

private:
    std::wstring m_strDestination;
    std::wstring m_strPath;
};

} // namespace norvane
