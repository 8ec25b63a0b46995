#pragma once

#include "os/file.h"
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

    bool Commit() const { return ReplaceWithFile(m_strDestination, m_strPath); }

private:
    std::wstring m_strDestination;
    std::wstring m_strPath;
};

} // namespace norvane
