#include "os/direct_files.h"

#include "base/no_throw.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "os/registry_key.h"

#include <optional>

namespace norvane {
namespace {

bool IsAccountControlOn()
{
    const auto key =
        RegistryKey::Open(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
    return key.ReadDword(L"EnableLUA").value_or(0) != 0;
}

bool CanWriteToProgramFolder()
{
    return CanCreateFileIn(ProgramFolder());
}

/// The folder that holds what a full path names, the root of a drive with its separator; nothing above a drive's or
/// a share's root. Never a bare "C:" or "\", which Windows takes for the current folder of that drive or for the root
/// of the current one.
std::optional<std::wstring> FolderAbove(std::wstring_view path)
{
    const std::wstring_view folder = FolderOf(WithoutTrailingSeparator(path));
    if (folder.empty() || IsSeparator(folder.back()))
        return std::nullopt;
    return folder.back() == L':' ? WithTrailingSeparator(folder) : std::wstring(folder);
}

/// Whether `path` is `root` or lies below it: as spelt, or through a folder on its way that is `root` under another
/// name. A link below `root` is not followed; one on the way that leads into `root` is, since what is written through
/// it lands there.
bool IsInsideRoot(const wchar_t* path, const std::wstring& root, const std::optional<FolderIdentity>& identity)
{
    if (IsInsideFolder(path, root))
        return true;
    if (!identity)
        return false;
    for (std::optional<std::wstring> folder = FullPath(path); folder && !folder->empty();
         folder = FolderAbove(*folder)) {
        if (IdentityOfFolder(*folder) == identity)
            return true;
    }
    return false;
}

template <std::wstring (*FindRoot)()>
bool IsInsideKeptRoot(const wchar_t* path)
{
    static const std::wstring root = FindRoot();
    static const std::optional<FolderIdentity> identity = root.empty() ? std::nullopt : IdentityOfFolder(root);
    return IsInsideRoot(path, root, identity);
}

} // namespace

bool IsDirectWriteAllowed()
{
    static const bool allowed = IsAccountControlOn() && NoThrow(CanWriteToProgramFolder);
    return allowed;
}

bool IsInsideAllowedRoot(const wchar_t* path)
{
    return NoThrow([path] {
        return IsInsideKeptRoot<ProgramFolder>(path) || IsInsideKeptRoot<UserTemporaryFolder>(path) ||
               IsInsideKeptRoot<AppDataProfileFolder>(path);
    });
}

bool DirectCopyFile(const wchar_t* source, const wchar_t* target)
{
    return source && IsInsideAllowedRoot(target) && CopyFileW(source, target, FALSE);
}

bool DirectMoveFile(const wchar_t* source, const wchar_t* target)
{
    return source && IsInsideAllowedRoot(target) && MoveFileW(source, target);
}

bool DirectDeleteFile(const wchar_t* path)
{
    return IsInsideAllowedRoot(path) && DeleteFileW(path);
}

bool DirectCreateDirectory(const wchar_t* path)
{
    return IsInsideAllowedRoot(path) && EnsureFolder(path);
}

} // namespace norvane
