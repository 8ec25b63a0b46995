#include "os/file.h"

#include "base/no_throw.h"
#include "text/text_tools.h"

#include <algorithm>
#include <bit>

namespace norvane {
namespace {

// Network drives refuse very large transfers.
constexpr size_t kLargestTransfer = 16 * 1024 * 1024;

/// What a file system takes for one name, and Windows for a whole path without the long form.
constexpr size_t kLongestFileName = 255;
constexpr size_t kLongestPlainPath = MAX_PATH - 1;

constexpr std::wstring_view kBackupEnd = L".old";
constexpr std::wstring_view kTemporaryEnd = L".tmp";
constexpr std::wstring_view kFreshEnd = L".new";
/// A process id and a count, each of at most ten digits, with their separators.
constexpr size_t kLongestFreshSuffix = 1 + 10 + 1 + 10 + kFreshEnd.size();

UniqueFile Open(PathArgument path, DWORD access, DWORD sharing, DWORD disposition)
{
    return UniqueFile(NullIfInvalid(
        CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

std::int64_t TicksOf(const FILETIME& time)
{
    return std::bit_cast<std::int64_t>(time);
}

/// Puts `replacement` in the place of `path` in one step. A read-only file gives way as it did to the rename that
/// earlier versions made of it.
bool MoveInPlace(PathArgument path, PathArgument replacement)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool isReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (isReadOnly)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (MoveFileExW(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    if (isReadOnly)
        SetFileAttributesW(path.c_str(), attributes);
    return false;
}

/// Writes `bytes` to the disk, not only to its cache, and closes the file, which is closed after a failure too.
bool WriteThroughAndClose(UniqueFile file, std::string_view bytes)
{
    const bool written = WriteBytes(file.get(), bytes) && FlushFileBuffers(file.get());
    return CloseHandle(file.release()) && written;
}

/// How much of the file name of `path` comes before a fresh suffix of that length: all of it, unless the name or the
/// path would then be longer than a plain write of `path` may make them. A pair of surrogates stays whole.
size_t FreshStemLength(std::wstring_view path, size_t suffixLength)
{
    const std::wstring_view name = FileNameOf(path);
    const size_t room =
        std::min(kLongestFileName, std::max(path.size(), kLongestPlainPath) - (path.size() - name.size()));
    const size_t length = std::min(name.size(), room > suffixLength ? room - suffixLength : 1);
    if (length == name.size() || !IS_LOW_SURROGATE(name[length]))
        return length;
    return length == 1 ? 2 : length - 1;
}

/// The digits that `text` ends with, after `separator`, which are taken off it.
std::optional<DWORD> TakeNumberAtEnd(std::wstring_view& text, wchar_t separator)
{
    constexpr size_t kLongestNumber = 10;
    const size_t at = text.rfind(separator);
    const std::wstring_view digits = at == text.npos ? L"" : text.substr(at + 1);
    if (digits.empty() || digits.size() > kLongestNumber)
        return std::nullopt;
    std::uint64_t number = 0;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        number = 10 * number + (c - L'0');
    }
    if (number > MAXDWORD)
        return std::nullopt;
    text.remove_suffix(digits.size() + 1);
    return static_cast<DWORD>(number);
}

/// The process whose fresh file beside `path` this is, or nothing for any other file.
std::optional<DWORD> FreshFileWriter(std::wstring_view path, std::wstring_view name)
{
    if (!EndsWithIgnoringCase(name, kFreshEnd))
        return std::nullopt;
    std::wstring_view stem = name.substr(0, name.size() - kFreshEnd.size());
    const auto count = TakeNumberAtEnd(stem, L'-');
    const auto process = count ? TakeNumberAtEnd(stem, L'.') : std::nullopt;
    if (!process)
        return std::nullopt;
    const std::wstring_view target = FileNameOf(path);
    return PathEquals(stem, target.substr(0, FreshStemLength(path, name.size() - stem.size()))) ? process
                                                                                                : std::nullopt;
}

/// Whether the process of that id may be the one that made a file at that time: it runs, and it ran already then, by
/// the clock that stamps files too. One that started later was given the id of an ended one. Where the process cannot
/// be asked, it may be.
bool MayBeWriting(DWORD process, const FILETIME& made)
{
    const UniqueKernelHandle handle(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process));
    if (!handle)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    FILETIME started, ended, kernel, user;
    if (!GetExitCodeProcess(handle.get(), &exitCode) ||
        !GetProcessTimes(handle.get(), &started, &ended, &kernel, &user))
        return true;
    return exitCode == STILL_ACTIVE && TicksOf(started) <= TicksOf(made);
}

/// Deletes the fresh files that ended processes left beside `path`. A running writer keeps its file open, and so it
/// could not be deleted even where its process were taken for an ended one.
void RemoveFreshLeftovers(std::wstring_view path)
{
    const std::wstring_view name = FileNameOf(path);
    const std::wstring_view folder = path.substr(0, path.size() - name.size());
    const std::wstring pattern =
        std::wstring(name.substr(0, FreshStemLength(path, kLongestFreshSuffix))) + L"*" + std::wstring(kFreshEnd);
    const auto entries = ListFolder(folder.empty() ? L"." : std::wstring(folder), pattern);
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>())) {
        // Times taken with the last write too, since a new file may inherit the creation time of a deleted one.
        const FILETIME made = TicksOf(entry.created) > TicksOf(entry.written) ? entry.created : entry.written;
        const auto writer = entry.IsFolder() ? std::nullopt : FreshFileWriter(path, entry.name);
        if (writer && !MayBeWriting(*writer, made))
            DeleteFileW(entry.path.c_str());
    }
}

} // namespace

std::wstring WholeCopyOf(PathArgument path)
{
    // A path without a file name, the empty one included, names no file that has a backup.
    const std::wstring backup = path.c_str() + std::wstring(kBackupEnd);
    const bool isMissing = !FileNameOf(path.c_str()).empty() && !PathExists(path);
    return isMissing && FileExists(backup) ? backup : std::wstring(path.c_str());
}

UniqueFile CreateNewFileBeside(PathArgument path, std::wstring& name)
{
    // The process and a count tell the names apart; one that a user's file has already is passed over.
    constexpr int kAttempts = 100;
    static LONG s_nCreated = 0;
    const std::wstring_view target = path.c_str();
    RemoveFreshLeftovers(target);

    const std::wstring process = L'.' + std::to_wstring(GetCurrentProcessId()) + L'-';
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::wstring suffix = process + std::to_wstring(InterlockedIncrement(&s_nCreated)).append(kFreshEnd);
        const size_t cut = FileNameOf(target).size() - FreshStemLength(target, suffix.size());
        name = std::wstring(target.substr(0, target.size() - cut)) + suffix;
        if (UniqueFile file = Open(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_NEW))
            return file;
        if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}

std::optional<FolderIdentity> IdentityOfFolder(PathArgument folder)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueFile handle(NullIfInvalid(
        CreateFileW(folder.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    BY_HANDLE_FILE_INFORMATION facts;
    if (!handle || !GetFileInformationByHandle(handle.get(), &facts) ||
        !(facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !(facts.nFileIndexHigh | facts.nFileIndexLow))
        return std::nullopt;
    return FolderIdentity{facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow};
}

bool CanCreateFileIn(const std::wstring& folder)
{
    std::wstring probe;
    if (folder.empty() || !CreateNewFileBeside(folder + L"check.tmp", probe))
        return false;
    DeleteFileW(probe.c_str());
    return true;
}

UniqueFile OpenForReading(PathArgument path, DWORD sharing)
{
    return Open(path, GENERIC_READ, sharing, OPEN_EXISTING);
}

UniqueFile OpenForWriting(PathArgument path, DWORD disposition, DWORD sharing)
{
    return Open(path, GENERIC_WRITE, sharing, disposition);
}

std::optional<std::uint64_t> SizeOfFile(HANDLE file)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return std::nullopt;
    return size.QuadPart;
}

std::optional<size_t> ReadBytes(HANDLE file, void* buffer, size_t size)
{
    size_t total = 0;
    while (total < size) {
        DWORD read = 0;
        if (!ReadFile(file, static_cast<char*>(buffer) + total, std::min(size - total, kLargestTransfer), &read,
                      nullptr))
            return std::nullopt;
        if (read == 0)
            break;
        total += read;
    }
    return total;
}

bool WriteBytes(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), std::min(bytes.size(), kLargestTransfer), &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(PathArgument path, DWORD sharing)
{
    const UniqueFile file = OpenForReading(path, sharing);
    if (!file)
        return std::nullopt;

    return NoThrow([&]() -> std::optional<std::string> {
        std::string bytes;
        const auto size = SizeOfFile(file.get());
        if (!size || *size > bytes.max_size())
            return std::nullopt;

        bytes.resize(static_cast<size_t>(*size));
        if (ReadBytes(file.get(), bytes.data(), bytes.size()) != bytes.size())
            return std::nullopt;
        return bytes;
    });
}

bool WriteWholeFile(PathArgument path, std::string_view bytes)
{
    const UniqueFile file = OpenForWriting(path);
    return file && WriteBytes(file.get(), bytes) && FlushFileBuffers(file.get());
}

bool ReplaceWholeFile(PathArgument path, std::string_view bytes)
{
    if (FileNameOf(path.c_str()).empty())
        return false;

    // A save that was cut short between the two renames of earlier versions left the only copy under ".old". Back in
    // its place, it stays until the new content takes that.
    const std::wstring backup = path.c_str() + std::wstring(kBackupEnd);
    if (WholeCopyOf(path) == backup && !MoveFileW(backup.c_str(), path.c_str()))
        return false;

    // The old file keeps its place until the new one is complete, so a full disk loses nothing; then one rename
    // replaces it, so a kill at any instant leaves one or the other. The new one has a name that no other save writes,
    // so that what takes the file's place is what this save wrote, whoever else saves the file at the same time.
    std::wstring fresh;
    UniqueFile file = CreateNewFileBeside(path, fresh);
    if (!file)
        return false;
    if (!WriteThroughAndClose(std::move(file), bytes) || !MoveInPlace(path, fresh)) {
        ForceDeleteFile(fresh);
        return false;
    }
    // Earlier versions wrote the new content under ".tmp", where a save that was cut short left it.
    ForceDeleteFile(backup);
    if (const std::wstring temporary = path.c_str() + std::wstring(kTemporaryEnd); PathExists(temporary))
        DeleteFileW(temporary.c_str());
    return true;
}

bool ReplaceWholeFileInOneStep(PathArgument path, std::string_view bytes)
{
    std::wstring replacement;
    UniqueFile file = FileNameOf(path.c_str()).empty() ? nullptr : CreateNewFileBeside(path, replacement);
    if (!file)
        return false;
    if (WriteThroughAndClose(std::move(file), bytes))
        return ReplaceWithFile(path, replacement);
    ForceDeleteFile(replacement);
    return false;
}

bool ReplaceWithFile(PathArgument path, PathArgument replacement)
{
    // Windows refuses a read-only file by itself, but Wine does not.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool isReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (!isReadOnly && MoveFileExW(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    ForceDeleteFile(replacement);
    return false;
}

bool ForceDeleteFile(PathArgument path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;

    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(path.c_str()))
        return true;
    SetFileAttributesW(path.c_str(), attributes);
    return false;
}

bool PathExists(PathArgument path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(PathArgument path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(PathArgument path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnsureFolder(PathArgument path)
{
    return CreateDirectoryW(path.c_str(), nullptr) || FolderExists(path);
}

bool EnsureFolderTree(PathArgument path)
{
    if (EnsureFolder(path))
        return true;

    const std::wstring full = FullPath(path);
    for (size_t end = full.find(L'\\'); end != full.npos; end = full.find(L'\\', end + 1))
        EnsureFolder(full.substr(0, end));
    return EnsureFolder(full);
}

std::optional<std::vector<FolderEntry>> ListFolder(PathArgument folder, std::wstring_view pattern)
{
    if (!FolderExists(folder))
        return std::nullopt;

    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found;
    const UniqueHandle<HANDLE, FindClose> search(
        NullIfInvalid(FindFirstFileW(JoinPath(folder.c_str(), pattern).c_str(), &found)));
    for (bool more = search != nullptr; more; more = FindNextFileW(search.get(), &found)) {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({name, JoinPath(folder.c_str(), name), found.dwFileAttributes, found.ftCreationTime,
                               found.ftLastWriteTime});
    }

    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    return entries;
}

} // namespace norvane
