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

/// Gives the file new content, written through to the disk first under a name of its own that CreateNewFileBeside()
/// makes, and put in its place in one step: at every instant `path` holds the old content or the new one, whole, and
/// after a failure the old one. True only when what took its place is this content, also while other threads or
/// processes save the same file. A read-only file is replaced too. An ".old" beside it is deleted once the new content
/// is in place; while `path` is missing, such a backup is the content (see WholeCopyOf()), and is put back in place
/// before anything else.
bool ReplaceWholeFile(PathArgument path, std::string_view bytes);

/// Where the content of a file that ReplaceWholeFile() writes is: `path`, or while that is missing, the whole earlier
/// copy under ".old" that a save cut short between its renames left, as earlier versions did. A ".tmp" that they wrote
/// is never taken, since it may be only half written.
std::wstring WholeCopyOf(PathArgument path);

/// Creates an empty file beside `path` whose name no file had, names it in `name`, and answers it open for writing,
/// with others allowed to read and write it but not to delete it; null when it cannot be made. So no file of a user's
/// is ever written over or deleted in its place. The name is `path` with ".<process>-<count>.new" appended, its file
/// name cut where the whole would be longer than a name that a plain write of `path` can have. Such files that ended
/// processes left beside `path` are deleted first, so that interrupted saves leave one at most; a file whose process
/// may still be writing is left alone, and the caller keeps its own open until it is complete.
UniqueFile CreateNewFileBeside(PathArgument path, std::wstring& name);

/// What a folder is known by under any of its names: a short one, a link to it, another drive letter for it.
struct FolderIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const FolderIdentity&) const = default;
};

/// Nothing where `folder` is no folder, or its file system keeps no such numbers.
std::optional<FolderIdentity> IdentityOfFolder(PathArgument folder);

/// Whether a file can be made in `folder`, which ends with a separator. The probe is a file of the caller's own, made
/// by CreateNewFileBeside() and gone afterwards, so that another process that probes at the same time changes nothing.
bool CanCreateFileIn(const std::wstring& folder);

/// Writes `bytes` to a new file beside `path`, made by CreateNewFileBeside(), and only then puts that in the place of
/// `path` with ReplaceWithFile(). No other file is touched but what ended saves left: after a failure `path` is as it
/// was, and the new file is gone. False as well when `path` is read-only or in use.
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
    FILETIME created{};
    FILETIME written{};

    /// True for a link to a folder too.
    bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
    /// A junction or a symbolic link: what lies behind it belongs to someone else.
    bool IsLink() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }
};

/// One level of a folder without "." and "..", read whole so that the caller may change the folder while it walks.
/// Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(PathArgument folder, std::wstring_view pattern = L"*");

} // namespace norvane
