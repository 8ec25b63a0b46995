#include <norvane/os/shell_file.h>

#include "os/com_object.h"

#include <shlobj.h>

using namespace norvane;

namespace {

constexpr int kTargetSize = 2084;

NComPtr<IShellLinkW> CreateLink()
{
    return CreateComObject<IShellLinkW>(CLSID_ShellLink, IID_IShellLinkW);
}

} // namespace

bool NShellFile::CreateShortCutFile(const wchar_t* link, const wchar_t* target, const wchar_t* description,
                                    const wchar_t* arguments, const wchar_t* workingFolder, const wchar_t* iconFile,
                                    int iconIndex, int show)
{
    const auto shortcut = CreateLink();
    const auto file = PersistFileOf(shortcut.Get());
    if (!file || !link)
        return false;

    // Not every shell survives a null text.
    if (target)
        shortcut->SetPath(target);
    if (description)
        shortcut->SetDescription(description);
    if (arguments)
        shortcut->SetArguments(arguments);
    if (workingFolder)
        shortcut->SetWorkingDirectory(workingFolder);
    if (iconFile)
        shortcut->SetIconLocation(iconFile, iconIndex);
    shortcut->SetShowCmd(show);
    return file->Save(link, TRUE) == S_OK;
}

NString NShellFile::GetShortcutTarget(const wchar_t* link)
{
    const auto shortcut = CreateLink();
    const auto file = PersistFileOf(shortcut.Get());
    wchar_t target[kTargetSize];
    if (!file || !link || FAILED(file->Load(link, STGM_READ)) ||
        shortcut->GetPath(target, kTargetSize, nullptr, 0) != S_OK)
        return {};
    return target;
}
