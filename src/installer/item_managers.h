#pragma once

#include <norvane/installer/kavalon_manager.h>

#include "installer/items.h"

#include <vector>

namespace norvane {

/// The items of one kind: those of the installed definitions, then what the kind finds without a definition.
class ItemManager : public NKavalonManager {
public:
    bool Load() override;
    void Clear() override;
    unsigned GetCount() override { return m_vecItems.size(); }
    NKavalonItemBase* GetItem(unsigned index) override;
    bool ApplyPendingUpdates() override;

    /// Appends the item of an extension that was staged just now.
    void AddDownloaded(const NKaInfo& definition);

    /// The first item with exactly this name, or null.
    NKavalonItemBase* Find(const std::wstring& productName) const;

protected:
    ItemManager(ProductKind kind, ItemFactory factory) : m_eKind(kind), m_fnMakeItem(factory) {}

    virtual void AddItemsWithoutDefinition() {}
    void Append(std::shared_ptr<NKavalonItemImpl> common);

    std::vector<std::unique_ptr<NKavalonItemBase>> m_vecItems;

private:
    void LoadFolder(const std::wstring& folder);

    ProductKind m_eKind;
    ItemFactory m_fnMakeItem;
    bool m_bLoaded = false;
};

/// The process's manager of plug-ins, skins or styles, as it is.
ItemManager& ManagerOf(ProductKind kind);
ItemManager& LoadedManagerOf(ProductKind kind);

/// The plug-ins that did not come with the host.
std::vector<NPluginItem*> PluginsAddedByUser();

} // namespace norvane
