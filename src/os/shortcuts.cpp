#include <norvane/os/misc.h>

#include <norvane/core/string_table.h>
#include <norvane/os/shell_file.h>

#include "base/module.h"
#include "base/no_throw.h"
#include "host/host_access.h"
#include "os/com_object.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "text/text_tools.h"

#include <shlobj.h>

#include <intshcut.h>

using namespace norvane;

namespace {

constexpr GUID kInternetShortcutClass = NfxGuid("FBF23B40-E3F0-101B-8488-00AA003E56F8");
constexpr GUID kIidAddress = NfxGuid("CABB0DA0-DA57-11CF-9974-0020AFD79762");

NComPtr<IUniformResourceLocatorW> CreateInternetShortcut(DWORD context)
{
    return CreateComObject<IUniformResourceLocatorW>(kInternetShortcutClass, kIidAddress, context);
}

bool SaveUnderSafeName(IPersistFile* file, std::wstring_view path)
{
    const std::wstring name(FileNameOf(path));
    const std::wstring folder(path.substr(0, path.size() - name.size()));
    const std::wstring safePath = folder + NMisc::MakeSurePrettyFileName(name.c_str(), L"-", L"_").c_str();
    if (safePath.size() >= MAX_PATH)
        return false;

    EnsureFolderTree(folder);
    return SUCCEEDED(file->Save(safePath.c_str(), TRUE));
}

/// Empty without a name or a Startup folder.
std::wstring StartupShortcut(const wchar_t* name, HWND owner)
{
    const auto folder = ShellFolder(CSIDL_STARTUP, owner, true);
    return folder && !View(name).empty() ? JoinPath(*folder, name) : L"";
}

std::vector<std::wstring> HostShortcuts(bool desktop, bool quickLaunch)
{
    std::vector<std::wstring> shortcuts;
    for (const NString& folder : {desktop ? NMisc::GetSpecialFolder(CSIDL_DESKTOPDIRECTORY) : NString(),
                                  quickLaunch ? NMisc::GetQuickLaunchFolder() : NString()}) {
        if (!folder.IsEmpty())
            shortcuts.push_back(JoinPath(View(folder), L"Brisvel.lnk"));
    }
    return shortcuts;
}

} // namespace

bool NMisc::CreateInternetShortcutFile(const wchar_t* path, const wchar_t* address)
{
    // The file is an INI file: after a line break, a page's address would write keys of its own.
    if (View(path).empty() || !address || View(address).find_first_of(L"\r\n") != std::wstring_view::npos)
        return false;

    const auto shortcut = CreateInternetShortcut(CLSCTX_ALL);
    const auto file = PersistFileOf(shortcut.Get());
    return file && SUCCEEDED(shortcut->SetURL(address, 0)) &&
           NoThrow([&] { return SaveUnderSafeName(file.Get(), path); });
}

NString NMisc::GetInternetShortcutUrl(const wchar_t* path)
{
    if (!IsFileExt(path, L".url"))
        return {};

    const auto shortcut = CreateInternetShortcut(CLSCTX_INPROC_SERVER);
    const auto file = PersistFileOf(shortcut.Get());
    wchar_t* address = nullptr;
    if (!file || FAILED(file->Load(path, STGM_READ)) || shortcut->GetURL(&address) != S_OK)
        return {};
    return UniqueComText(address).get();
}

bool NMisc::IsRegisterStartup(const wchar_t* name)
{
    return NoThrow([name] { return PathExists(StartupShortcut(name, nullptr)); });
}

void NMisc::RegisterStartup(const wchar_t* name, const wchar_t* arguments)
{
    NoThrow([&] {
        const auto folder = HostFolderPath(HostFolder::Program);
        const std::wstring shortcut = StartupShortcut(name, HostMainWindow());
        if (!folder || shortcut.empty())
            return;

        const std::wstring target = FormatText(L"\"%s%s\"", {*folder, FileNameOf(HostExecutablePath())});
        const NString description = NfxLoadString(L"StdActions.ini", L"Comment");
        NShellFile::CreateShortCutFile(shortcut.c_str(), target.c_str(), description.c_str(), arguments, nullptr,
                                       nullptr, 0, SW_SHOWNORMAL);
    });
}

void NMisc::UnRegisterStartup(const wchar_t* name)
{
    NoThrow([name] { DeleteFileW(StartupShortcut(name, HostMainWindow()).c_str()); });
}

bool NMisc::SetupShowIcons(bool desktop, bool quickLaunch)
{
    NoThrow([&] {
        for (const std::wstring& shortcut : HostShortcuts(desktop, quickLaunch))
            NShellFile::CreateShortCutFile(shortcut.c_str(), HostExecutablePath().c_str(), nullptr, nullptr, nullptr,
                                           nullptr, 0, SW_SHOWNORMAL);
    });
    return true;
}

bool NMisc::SetupHideIcons(bool desktop, bool quickLaunch)
{
    NoThrow([&] {
        for (const std::wstring& shortcut : HostShortcuts(desktop, quickLaunch)) {
            if (PathEquals(View(NShellFile::GetShortcutTarget(shortcut.c_str())), HostExecutablePath()))
                DeleteFileSafety(shortcut.c_str());
        }
    });
    return true;
}
