#pragma once

#include <norvane/base/platform.h>

#include "os/file.h"

#include <optional>
#include <string>

// A ".kpk" archive is a row of nameless entries, each a line with its size, its bytes and one separator byte, and then
// the line "CheckSum=" with the sum of the sizes, of which the low eight bits count.

namespace norvane {

/// Fetches an archive into `localFile`. One whose address ends in ".kpk.gz" is left expanded, under the name of
/// `localFile` without its ".gz". A failure leaves no partial file.
bool DownloadKpkFile(const std::wstring& address, const std::wstring& localFile);

/// `path` without a final ".gz"; nothing when that leaves no safe name.
std::optional<std::wstring> ExpandedArchivePath(std::wstring_view path);

/// While it lives, the archives that its thread unpacks go into a folder of their own in the user's temporary folder,
/// which no other process uses, and which goes with the object, with all that is left in it. Without one they go into
/// the temporary folder itself, where every process of the user would meet them. Making one also removes the folders
/// of unpackings that were cut short, once their processes have ended.
class UnpackFolder {
public:
    UnpackFolder();
    UnpackFolder(const UnpackFolder&) = delete;
    UnpackFolder& operator=(const UnpackFolder&) = delete;
    ~UnpackFolder();

    /// False when no folder could be made: unpacking then fails rather than use the shared names.
    explicit operator bool() const { return !m_strFolder.empty(); }

private:
    /// Ends in a backslash; empty without a folder.
    std::wstring m_strFolder;
    /// Held open while the folder is in use. Windows deletes it when the process ends, however it ends.
    UniqueFile m_hInUse;
    const std::wstring* m_pOuter;
};

/// Where the entry `index` of the archive unpacked last lies; nothing when there is no temporary folder.
std::optional<std::wstring> TemporaryEntryPath(unsigned index);

/// Writes the entries to their temporary files, numbered from `count` on, and counts them, also when it fails later.
/// False for a damaged archive.
bool UnpackKpkFile(HANDLE archive, unsigned& count);

/// The same for a file that is not open yet, counting from 0.
bool ExpandKpkArchive(const std::wstring& path, unsigned& count);

} // namespace norvane
