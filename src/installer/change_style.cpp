#include "base/no_throw.h"
#include "host/host_access.h"
#include "host/sibling_module.h"
#include "installer/file_route.h"
#include "installer/ini_file.h"
#include "installer/item_managers.h"
#include "installer/preference_files.h"
#include "installer/shared_edit.h"
#include "installer/staging.h"
#include "installer/style_settings.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr size_t kStyleNameSize = 1024;

/// The "AddStyle" entries of the plug-ins that the user has added, which a style's own file knows nothing about.
struct UserEntries {
    std::vector<std::wstring> all;
    std::vector<std::wstring> enabled;
};

UserEntries CollectUserEntries()
{
    UserEntries entries;
    for (NPluginItem* const plugin : PluginsAddedByUser()) {
        const bool enabled = plugin->IsEnabled();
        for (int i = 0; i < plugin->GetAddStyleCount(); ++i) {
            NAllocString entry;
            plugin->GetAddStyle(i, entry.ReleaseAndGetAddress());
            entries.all.emplace_back(entry.c_str());
            if (enabled)
                entries.enabled.emplace_back(entry.c_str());
        }
    }
    return entries;
}

/// After a failure "plugins.ini" is as it was.
bool SwitchPluginList(const FileRoute& route, const std::wstring& styleFile, const std::wstring& pluginsIni)
{
    UserEntries entries;
    if (FileExists(pluginsIni)) {
        entries = CollectUserEntries();
        if (!route.Copy(pluginsIni, pluginsIni + L".old"))
            return false;
    }
    if (!route.Copy(styleFile, pluginsIni))
        return false;
    for (const std::wstring& entry : entries.all)
        RemoveStyleEntry(entry);
    for (const std::wstring& entry : entries.enabled)
        AddStyleEntry(entry);
    return true;
}

void AddInstalledMenus(const std::wstring& style)
{
    const std::optional<std::wstring> folder = KindFolderPath(HostFolder::InstalledDefinitions, ProductKind::Plugin);
    if (!folder)
        return;
    for (const FolderEntry& file : ListDefinitions(*folder)) {
        if (NKaInfo definition; definition.Load(file.path))
            definition.ApplyMenus(style);
    }
}

void SwitchStyle(const std::wstring& style)
{
    const NComPtr<NIDirectoryService> directories = DirectoryService();
    const std::wstring folder = NResolvedPath(directories.Get(), L"client.prefs").Text();
    const std::wstring preferences = NResolvedPath(directories.Get(), L"file.prefs.ini").Text();
    const std::optional<std::wstring> styleFile = StyleFilePath(style);
    if (folder.empty() || preferences.empty() || !styleFile || !FileExists(*styleFile) ||
        ReadIniValue(preferences, L"General", L"Style", kStyleNameSize) == style)
        return;

    const FileRoute route;
    if (!route)
        return;
    {
        // Another installation of the user may be editing the list at the same time.
        const SharedFileEdit edit;
        if (!SwitchPluginList(route, *styleFile, JoinPath(folder, L"plugins.ini")))
            return;
        route.WriteIni(preferences, L"General", {{L"Style", style}});
    }
    AddInstalledMenus(style);
}

} // namespace

void NKavalonManager::ChangeStyle(const wchar_t* style)
{
    NoThrow([&] { SwitchStyle(std::wstring(View(style))); });
}
