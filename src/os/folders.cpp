#include <norvane/os/folders.h>

#include <norvane/os/misc.h>

#include "base/heap.h"
#include "base/lock.h"
#include "base/module.h"
#include "base/no_throw.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "text/text_tools.h"

#include <lmcons.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>

using namespace norvane;

namespace {

// Callers append file names to the paths that they are handed.
constexpr size_t kHandedOutSize = 2 * MAX_PATH;

constexpr wchar_t kDefaultUser[] = L"default";

CriticalSection s_csProfile;
std::wstring s_strLocalProfile;

std::atomic<bool> s_bRefreshRequested = false;
std::atomic<bool> s_bLocalAccount = false;

/// Both keep an unknown parent unknown, so that nothing lands in the current folder.
std::wstring Subfolder(const std::wstring& parent, std::wstring_view name)
{
    return parent.empty() ? parent : JoinPath(parent, name) + L'\\';
}

std::wstring CreatedSubfolder(const std::wstring& parent, std::wstring_view name)
{
    const std::wstring folder = Subfolder(parent, name);
    EnsureFolder(folder);
    return folder;
}

std::wstring WindowsUserName()
{
    wchar_t name[UNLEN + 1];
    DWORD size = std::size(name);
    return GetUserNameW(name, &size) ? name : kDefaultUser;
}

std::wstring HashIgnoringCase(std::wstring text)
{
    std::ranges::transform(text, text.begin(), ToUpperAscii);
    NString hash;
    NMisc::CreateHash16(text.c_str(), hash);
    return hash.c_str();
}

std::wstring UsersFolder()
{
    return Subfolder(ProgramFolder(), L"users");
}

std::wstring SharedProfileFolder()
{
    return Subfolder(UsersFolder(), L"All Users");
}

std::wstring LocalProfileFolder(std::wstring_view user)
{
    const ScopedLock lock(s_csProfile);
    if (s_strLocalProfile.empty()) {
        EnsureFolder(UsersFolder());
        s_strLocalProfile = NfxIsMultiAccount() ? CreatedSubfolder(UsersFolder(), user.empty() ? kDefaultUser : user)
                                                : SharedProfileFolder();
    }
    return s_strLocalProfile;
}

std::wstring ProfileFolder(std::wstring_view user)
{
    return NfxIsAppData() ? AppDataProfileFolder() : LocalProfileFolder(user);
}

std::wstring TemporaryFolder()
{
    const std::wstring folder = CreatedSubfolder(ProfileFolder(WindowsUserName()), L"~temp");
    if (const DWORD attributes = GetFileAttributesW(folder.c_str()); attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(folder.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    return folder;
}

std::wstring SpecialFolderOrEmpty(unsigned id)
{
    switch (id) {
    case SpecialPath::Preferences:
        return Subfolder(NfxIsAppData() ? AppDataProfileFolder() : ProgramFolder(), L"prefs");
    case SpecialPath::Temporary:
        return TemporaryFolder();
    case SpecialPath::Cache:
        return CreatedSubfolder(CreatedSubfolder(TemporaryFolder(), L"boost"),
                                HashIgnoringCase(HostExecutableFolder() + WindowsUserName()));
    case SpecialPath::ProfileRoot:
        return NfxIsAppData() ? AppDataProfileFolder() : UsersFolder();
    default:
        return {};
    }
}

template <class Find>
bool CopyFolder(Find find, wchar_t* buffer, unsigned size)
{
    const std::wstring folder = NoThrow(find);
    if (buffer)
        CopyCut(folder, buffer, size);
    return !folder.empty();
}

wchar_t* HandedOutCopy(std::wstring_view path)
{
    const size_t size = std::max(path.size() + 1, kHandedOutSize);
    wchar_t* const copy = AllocateArray<wchar_t>(size);
    if (copy)
        CopyCut(path, copy, size);
    return copy;
}

} // namespace

std::wstring norvane::ProgramFolder()
{
    return WithTrailingSeparator(FullPath(BesideHostExecutable(L"..\\")));
}

std::wstring norvane::AppDataProfileFolder()
{
    const std::wstring applicationData = ShellFolder(CSIDL_APPDATA, nullptr, true).value_or(L"");
    return CreatedSubfolder(CreatedSubfolder(applicationData, L"Norvane Inc"), L"Brisvel5");
}

std::wstring norvane::UserTemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(std::size(folder), folder);
    return {folder, length < std::size(folder) ? length : 0};
}

std::optional<std::wstring> norvane::TemporaryFilePath(std::wstring_view name)
{
    const std::wstring folder = UserTemporaryFolder();
    if (folder.empty())
        return std::nullopt;
    return JoinPath(folder, name);
}

std::optional<std::wstring> norvane::SpecialFolder(unsigned id)
{
    std::wstring folder = SpecialFolderOrEmpty(id);
    if (folder.empty())
        return std::nullopt;
    return folder;
}

std::optional<std::wstring> norvane::ShellFolder(int csidl, HWND owner, bool create)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(owner, create ? csidl | CSIDL_FLAG_CREATE : csidl, &items)))
        return std::nullopt;
    const ScopeExit freeItems([items] { CoTaskMemFree(items); });

    wchar_t path[MAX_PATH];
    if (!SHGetPathFromIDListW(items, path) || !*path)
        return std::nullopt;
    if (create)
        EnsureFolder(path);
    return path;
}

void NfxGetProgramFolder(wchar_t* buffer, unsigned size)
{
    CopyFolder(ProgramFolder, buffer, size);
}

bool NfxIsAppData()
{
    static const bool appData = NoThrow(true, [] { return !PathExists(BesideHostExecutable(L"Brisvel.local")); });
    return appData;
}

bool NfxIsMultiAccount()
{
    static const bool multiAccount =
        NfxIsAppData() || NoThrow(true, [] { return !FolderExists(SharedProfileFolder()); });
    return multiAccount;
}

bool NfxGetProfileFolder(const wchar_t* user, wchar_t* buffer, unsigned size)
{
    return CopyFolder([user] { return ProfileFolder(View(user)); }, buffer, size);
}

bool _NfxGetLocalProfilePath(const wchar_t* user, wchar_t* buffer, unsigned size)
{
    return CopyFolder([user] { return LocalProfileFolder(View(user)); }, buffer, size);
}

bool _NfxGetAppDataProfilePath(wchar_t* buffer, unsigned size)
{
    return CopyFolder(AppDataProfileFolder, buffer, size);
}

bool NfxGetSpecialPath(unsigned id, wchar_t** path)
{
    const auto folder = NoThrow([id] { return SpecialFolder(id); });
    wchar_t* const copy = folder && path ? HandedOutCopy(*folder) : nullptr;
    if (copy)
        *path = copy;
    return copy != nullptr;
}

void NfxRefreshProfileFolderCache()
{
    s_bRefreshRequested = true;
}

void NfxEnableLocalAccount(bool enable)
{
    s_bLocalAccount = enable;
}

bool NMisc::GetSpecialFolderPath(HWND owner, wchar_t** path, int folder, bool create)
{
    if (!path)
        return false;
    const auto found = NoThrow([&] { return ShellFolder(folder, owner, create); });
    *path = HandedOutCopy(found ? found->c_str() : L"");
    return found && *path;
}

NString NMisc::GetSpecialFolder(int folder)
{
    return NoThrow([folder] { return NString(WithTrailingSeparator(ShellFolder(folder).value_or(L"")).c_str()); });
}

NString NMisc::GetQuickLaunchFolder()
{
    NString folder = GetSpecialFolder(CSIDL_APPDATA);
    if (!folder.IsEmpty())
        folder += L"Microsoft\\Internet Explorer\\Quick Launch\\";
    return folder;
}

bool NMisc::CreateTempLogFilePath(const wchar_t* prefix, NString& path)
{
    path = NoThrow([prefix] {
        const std::wstring folder = TemporaryFolder();
        const std::wstring name = FormatText(L"%s_%s_%s.log", {View(prefix), HashIgnoringCase(HostExecutableFolder()),
                                                               HashIgnoringCase(WindowsUserName())});
        return folder.empty() ? NString() : NString((folder + name).c_str());
    });
    return !path.IsEmpty();
}
