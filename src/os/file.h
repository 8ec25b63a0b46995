#pragma once

#include "base/unique_handle.h"
#include "os/path.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Safe from any thread.

namespace norvane {

/// Null when the file could not be opened.
using UniqueFile = UniqueKernelHandle;

UniqueFile OpenForReading(PathArgument path, DWORD sharing = FILE_SHARE_READ);
UniqueFile OpenForWriting(PathArgument path, DWORD disposition = CREATE_ALWAYS, DWORD sharing = FILE_SHARE_READ);

std::optional<std::uint64_t> SizeOfFile(HANDLE file);

/// The number of bytes read, which is 0 at the end of the file; nothing after an error.
std::optional<size_t> ReadBytes(HANDLE file, void* buffer, size_t size);

/// False unless all were written.
bool WriteBytes(HANDLE file, std::string_view bytes);

/// Nothing when the file cannot be opened or read, or does not fit into memory.
std::optional<std::string> ReadWholeFile(PathArgument path, DWORD sharing = FILE_SHARE_READ);

/// Creates or empties the file, and writes `bytes` through to the disk. For a file whose old content matters, use
/// ReplaceWholeFile().
bool WriteWholeFile(PathArgument path, std::string_view bytes);

/// Gives the file new content by way of its name with ".tmp" and ".old" appended. After a failure the old content is
/// still under `path`.
bool ReplaceWholeFile(PathArgument path, std::string_view bytes);

/// Creates an empty file beside `path` whose name no file had, and names it in `name`. So no file of a user's is ever
/// written over or deleted in its place.
bool CreateNewFileBeside(PathArgument path, std::wstring& name);

/// Writes `bytes` to a new file beside `path`, under a name that no file had, and only then puts that in the place of
/// `path` with ReplaceWithFile(). No other file is touched: after a failure `path` is as it was, and the new file is
/// gone. False as well when `path` is read-only or in use.
bool ReplaceWholeFileInOneStep(PathArgument path, std::string_view bytes);

/// Puts the file `replacement`, on the same drive, in the place of `path` in one step, which leaves a user's own ".old"
/// alone. False when `path` is in use or read-only. The name `replacement` is gone afterwards, whatever the answer.
bool ReplaceWithFile(PathArgument path, PathArgument replacement);

/// Deletes a file even when it is read-only. True as well when there is none.
bool ForceDeleteFile(PathArgument path);

/// A file or a folder.
bool PathExists(PathArgument path);
bool FileExists(PathArgument path);
bool FolderExists(PathArgument path);

/// Creates one level. True when the folder is there afterwards.
bool EnsureFolder(PathArgument path);

/// The same with every missing level above it.
bool EnsureFolderTree(PathArgument path);

struct FolderEntry {
    std::wstring name;
    /// The folder as it was given, with the name appended.
    std::wstring path;
    DWORD attributes = 0;

    /// True for a link to a folder too.
    bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
    /// A junction or a symbolic link: what lies behind it belongs to someone else.
    bool IsLink() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }
};

/// One level of a folder without "." and "..", read whole so that the caller may change the folder while it walks.
/// Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(PathArgument folder, std::wstring_view pattern = L"*");

} // namespace norvane
