#pragma once

#include "os/file.h"

#include <string>

namespace norvane {

/// A file that is written under another name, and takes the place of its destination only when it is complete. It is
/// held open until then, so that no other save of the destination takes it for one that an ended process left.
class PendingFile {
public:
    /// Without a file of its own, Path() is empty, File() null and Commit() fails.
    explicit PendingFile(std::wstring_view destination) : m_strDestination(destination)
    {
        if (!FileNameOf(m_strDestination).empty())
            m_oFile = CreateNewFileBeside(m_strDestination, m_strPath);
        if (!m_oFile)
            m_strPath.clear();
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        m_oFile.reset();
        if (!m_strPath.empty())
            DeleteFileW(m_strPath.c_str());
    }

    const wchar_t* Path() const { return m_strPath.c_str(); }

    /// Open for writing; others may open the file by its path too, to read or to write.
    HANDLE File() const { return m_oFile.get(); }

    /// Writes what the file holds through to the disk, also what others wrote by its path, and closes it. False when
    /// either fails; it is closed all the same.
    bool WriteThroughAndClose()
    {
        const bool written = !m_oFile || FlushFileBuffers(m_oFile.get());
        return (!m_oFile || CloseHandle(m_oFile.release())) && written;
    }

    /// Puts the file in the place of the destination. What the system holds of it only in its cache would be lost at a
    /// power cut, and leave the destination empty or short: so it goes to the disk first.
    bool Commit()
    {
        // Its own file must be closed before it can be renamed.
        return WriteThroughAndClose() && !m_strPath.empty() && ReplaceWithFile(m_strDestination, m_strPath);
    }

private:
    std::wstring m_strDestination;
    std::wstring m_strPath;
    UniqueFile m_oFile;
};

} // namespace norvane
