#include "installer/item_managers.h"

#include "base/no_throw.h"
#include "formats/shared_setting.h"
#include "host/host_access.h"
#include "installer/staging.h"
#include "installer/startup.h"

#include <algorithm>

namespace norvane {
namespace {

std::vector<FolderEntry> ListHostFolder(unsigned hostFolder, std::wstring_view pattern)
{
    const std::optional<std::wstring> folder = HostFolderPath(hostFolder);
    return (folder ? ListFolder(*folder, pattern) : std::nullopt).value_or(std::vector<FolderEntry>());
}

bool IsListedStyleFile(const FolderEntry& entry)
{
    // The pattern "*.ini" also finds longer extensions, by their short names.
    return !entry.IsFolder() && EndsWithIgnoringCase(entry.name, L".ini") &&
           !EqualsIgnoringCase(entry.name, L"safe.ini") && !EqualsIgnoringCase(entry.name, L"default.ini");
}

std::wstring StyleName(const FolderEntry& file)
{
    const std::wstring name = ReadSharedSetting(file.path.c_str(), L"General", L"Name", L"").value_or(L"");
    return name.empty() ? std::wstring(StemOf(file.name)) : name;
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
                m_oItems.Append(std::make_shared<NKavalonItemImpl>(entry.name));
        }
        m_oItems.MoveToFront(m_oItems.IndexOf(L"default"));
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
            if (const std::wstring name = StyleName(entry); !GetItem(m_oItems.IndexOf(name, LetterCase::Ignored)))
                m_oItems.Append(std::make_shared<NKavalonItemImpl>(name));
        }
    }
};

NPluginManager s_oPluginManager;
NSkinManager s_oSkinManager;
NStyleManager s_oStyleManager;

} // namespace

void NKavalonItemList::LoadFolder(const std::wstring& folder)
{
    for (const FolderEntry& file : ListDefinitions(folder)) {
        NKaInfo definition;
        definition.Load(file.path);
        Append(std::make_shared<NKavalonItemImpl>(std::move(definition)));
    }
}

void NKavalonItemList::Append(std::shared_ptr<NKavalonItemImpl> common)
{
    if (std::unique_ptr<NKavalonItemBase> item = m_fnMakeItem(std::move(common)))
        m_vecItems.push_back(std::move(item));
}

unsigned NKavalonItemList::IndexOf(const std::wstring& productName, LetterCase letterCase) const
{
    const auto compare = letterCase == LetterCase::Exact ? lstrcmpW : lstrcmpiW;
    const auto found = std::ranges::find_if(
        m_vecItems, [&](const auto& item) { return compare(ProductNameOf(*item).c_str(), productName.c_str()) == 0; });
    return found - m_vecItems.begin();
}

void NKavalonItemList::MoveToFront(unsigned index)
{
    if (index < GetCount())
        std::rotate(m_vecItems.begin(), m_vecItems.begin() + index, m_vecItems.begin() + index + 1);
}

bool ItemManager::Load()
{
    if (std::exchange(m_bLoaded, true))
        return true;
    return NoThrow([this] {
        if (const std::optional<std::wstring> folder = KindFolderPath(HostFolder::InstalledDefinitions, m_eKind))
            m_oItems.LoadFolder(*folder);
        AddItemsWithoutDefinition();
        return true;
    });
}

void ItemManager::Clear()
{
    m_bLoaded = false;
    m_oItems.Clear();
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
    m_oItems.Append(common);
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
