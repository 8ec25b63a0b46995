#include "os/direct_files.h"

#include "base/no_throw.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "os/registry_key.h"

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

template <std::wstring (*FindRoot)()>
bool IsInsideKeptRoot(const wchar_t* path)
{
    static const std::wstring root = FindRoot();
    return IsInsideFolder(path, root);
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
