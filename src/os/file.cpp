#include "os/file.h"

#include "base/no_throw.h"

#include <algorithm>

namespace norvane {
namespace {

// Network drives refuse very large transfers.
constexpr size_t kLargestTransfer = 16 * 1024 * 1024;

UniqueFile Open(PathArgument path, DWORD access, DWORD sharing, DWORD disposition)
{
    return UniqueFile(NullIfInvalid(
        CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool SwapIn(PathArgument path, PathArgument replacement)
{
    const std::wstring backup = std::wstring(path.c_str()) + L".old";

    // While the file itself is missing, a backup left by an interrupted run is the only copy, and stays.
    const bool hadFile = FileExists(path);
    if (hadFile && !(ForceDeleteFile(backup) && MoveFileW(path.c_str(), backup.c_str())))
        return false;

    if (!MoveFileW(replacement.c_str(), path.c_str())) {
        if (hadFile)
            MoveFileW(backup.c_str(), path.c_str());
        return false;
    }
    ForceDeleteFile(backup);
    return true;
}

} // namespace

bool CreateNewFileBeside(PathArgument path, std::wstring& name)
{
    // The process and a count tell the names apart; one that a user's file has already is passed over.
    constexpr int kAttempts = 100;
    static LONG s_nCreated = 0;
    const std::wstring prefix = std::wstring(path.c_str()) + L'.' + std::to_wstring(GetCurrentProcessId()) + L'-';
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = prefix + std::to_wstring(InterlockedIncrement(&s_nCreated)) + L".new";
        if (OpenForWriting(name, CREATE_NEW))
            return true;
        if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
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

    // The old file keeps its place until the new one is complete, so a full disk loses nothing.
    const std::wstring temporary = std::wstring(path.c_str()) + L".tmp";
    if (WriteWholeFile(temporary, bytes) && SwapIn(path, temporary))
        return true;
    ForceDeleteFile(temporary);
    return false;
}

bool ReplaceWholeFileInOneStep(PathArgument path, std::string_view bytes)
{
    std::wstring replacement;
    if (FileNameOf(path.c_str()).empty() || !CreateNewFileBeside(path, replacement))
        return false;
    if (WriteWholeFile(replacement, bytes))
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
            entries.push_back({name, JoinPath(folder.c_str(), name), found.dwFileAttributes});
    }

    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    return entries;
}

} // namespace norvane
