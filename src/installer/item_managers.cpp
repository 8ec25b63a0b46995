#include "installer/item_managers.h"

#include <norvane/formats/setting_manager.h>

#include "base/no_throw.h"
#include "host/host_access.h"
#include "installer/staging.h"
#include "installer/startup.h"
#include "text/text_tools.h"

#include <algorithm>

namespace norvane {
namespace {

std::vector<FolderEntry> ListHostFolder(unsigned hostFolder, std::wstring_view pattern)
{
    const std::optional<std::wstring> folder = HostFolderPath(hostFolder);
    return (folder ? ListFolder(*folder, pattern) : std::nullopt).value_or(std::vector<FolderEntry>());
}

auto IsNamed(const std::wstring& name, decltype(lstrcmpW)* compare = lstrcmpW)
{
    return [name, compare](const std::unique_ptr<NKavalonItemBase>& item) {
        return compare(ProductNameOf(*item).c_str(), name.c_str()) == 0;
    };
}

bool IsListedStyleFile(const FolderEntry& entry)
{
    // The pattern "*.ini" also finds longer extensions, by their short names.
    return !entry.IsFolder() && EndsWithIgnoringCase(entry.name, L".ini") &&
           !EqualsIgnoringCase(entry.name, L"safe.ini") && !EqualsIgnoringCase(entry.name, L"default.ini");
}

std::wstring StyleName(const FolderEntry& file)
{
    NSettingManager* const settings = NfxGetSettingManager();
    if (NSetting* const setting = settings ? settings->GetSetting(file.path.c_str()) : nullptr) {
        setting->SetSection(L"General");
        if (const NString name = setting->ReadString(L"Name", L""); !name.IsEmpty())
            return name.c_str();
    }
    return std::wstring(StemOf(file.name));
}

class NPluginManager : public ItemManager {
public:
    NPluginManager() : ItemManager(ProductKind::Plugin, MakePluginItem) {}
};

class NSkinManager : public ItemManager {
public:
    NSkinManager() : ItemManager(ProductKind::Skin, MakeSkinItem) {}

private:
    void AddItemsWithoutDefinition() override
    {
        for (const FolderEntry& entry : ListHostFolder(HostFolder::Skins, L"*")) {
            if (entry.IsFolder() && FileExists(entry.path + L"\\skin.ini") && !Find(entry.name))
                Append(std::make_shared<NKavalonItemImpl>(entry.name));
        }
        if (const auto found = std::ranges::find_if(m_vecItems, IsNamed(L"default")); found != m_vecItems.end())
            std::rotate(m_vecItems.begin(), found, found + 1);
    }
};

class NStyleManager : public ItemManager {
public:
    NStyleManager() : ItemManager(ProductKind::Style, MakeStyleItem) {}

private:
    void AddItemsWithoutDefinition() override
    {
        for (const FolderEntry& entry : ListHostFolder(HostFolder::Styles, L"*.ini")) {
            if (!IsListedStyleFile(entry))
                continue;
            if (const std::wstring name = StyleName(entry); std::ranges::none_of(m_vecItems, IsNamed(name, lstrcmpiW)))
                Append(std::make_shared<NKavalonItemImpl>(name));
        }
    }
};

NPluginManager s_oPluginManager;
NSkinManager s_oSkinManager;
NStyleManager s_oStyleManager;

} // namespace

bool ItemManager::Load()
{
    if (std::exchange(m_bLoaded, true))
        return true;
    return NoThrow([this] {
        if (const std::optional<std::wstring> folder = KindFolderPath(HostFolder::InstalledDefinitions, m_eKind))
            LoadFolder(*folder);
        AddItemsWithoutDefinition();
        return true;
    });
}

void ItemManager::Clear()
{
    m_bLoaded = false;
    m_vecItems.clear();
}

NKavalonItemBase* ItemManager::GetItem(unsigned index)
{
    return index < m_vecItems.size() ? m_vecItems[index].get() : nullptr;
}

bool ItemManager::ApplyPendingUpdates()
{
    return NoThrow([this] {
        const std::optional<std::wstring> folder = KindFolderPath(HostFolder::Staging, m_eKind);
        return !folder || norvane::ApplyPendingUpdates(*folder);
    });
}

void ItemManager::AddDownloaded(const NKaInfo& definition)
{
    const auto common = std::make_shared<NKavalonItemImpl>(definition);
    common->MarkInstallPending();
    Append(common);
}

NKavalonItemBase* ItemManager::Find(const std::wstring& productName) const
{
    const auto found = std::ranges::find_if(m_vecItems, IsNamed(productName));
    return found != m_vecItems.end() ? found->get() : nullptr;
}

void ItemManager::Append(std::shared_ptr<NKavalonItemImpl> common)
{
    if (std::unique_ptr<NKavalonItemBase> item = m_fnMakeItem(std::move(common)))
        m_vecItems.push_back(std::move(item));
}

void ItemManager::LoadFolder(const std::wstring& folder)
{
    for (const FolderEntry& file : ListDefinitions(folder)) {
        NKaInfo definition;
        definition.Load(file.path);
        Append(std::make_shared<NKavalonItemImpl>(std::move(definition)));
    }
}

ItemManager& ManagerOf(ProductKind kind)
{
    if (kind == ProductKind::Plugin)
        return s_oPluginManager;
    if (kind == ProductKind::Skin)
        return s_oSkinManager;
    return s_oStyleManager;
}

ItemManager& LoadedManagerOf(ProductKind kind)
{
    ItemManager& manager = ManagerOf(kind);
    manager.Load();
    return manager;
}

std::vector<NPluginItem*> PluginsAddedByUser()
{
    ItemManager& manager = LoadedManagerOf(ProductKind::Plugin);
    std::vector<NPluginItem*> plugins;
    for (unsigned i = 0; i < manager.GetCount(); ++i) {
        if (auto* const plugin = static_cast<NPluginItem*>(manager.GetItem(i)); !plugin->IsPreInstall())
            plugins.push_back(plugin);
    }
    return plugins;
}

} // namespace norvane
