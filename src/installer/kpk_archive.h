#pragma once

#include <norvane/base/platform.h>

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

/// Where the entry `index` of the archive unpacked last lies; nothing when there is no temporary folder.
std::optional<std::wstring> TemporaryEntryPath(unsigned index);

/// Writes the entries to their temporary files, numbered from `count` on, and counts them, also when it fails later.
/// False for a damaged archive.
bool UnpackKpkFile(HANDLE archive, unsigned& count);

/// The same for a file that is not open yet, counting from 0.
bool ExpandKpkArchive(const std::wstring& path, unsigned& count);

} // namespace norvane
