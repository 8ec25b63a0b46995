#pragma once

#include <norvane/installer/kavalon_manager.h>

#include "installer/items.h"
#include "text/text_tools.h"

#include <vector>

namespace norvane {

/// Owns the items of one kind, in order.
class NKavalonItemList {
public:
    explicit NKavalonItemList(ItemFactory factory) : m_fnMakeItem(factory) {}

    /// Appends an item for each definition in `folder`, also for one that cannot be read.
    void LoadFolder(const std::wstring& folder);
    void Append(std::shared_ptr<NKavalonItemImpl> common);
    void Clear() { m_vecItems.clear(); }

    unsigned GetCount() const { return m_vecItems.size(); }
    NKavalonItemBase* GetItem(unsigned index) const { return index < GetCount() ? m_vecItems[index].get() : nullptr; }

    /// The index of the first item of that name; GetCount() when there is none.
    unsigned IndexOf(const std::wstring& productName, LetterCase letterCase = LetterCase::Exact) const;
    /// The others keep their order.
    void MoveToFront(unsigned index);

private:
    ItemFactory m_fnMakeItem;
    std::vector<std::unique_ptr<NKavalonItemBase>> m_vecItems;
};

/// The items of one kind: those of the installed definitions, then what the kind finds without a definition.
class ItemManager : public NKavalonManager {
public:
    bool Load() override;
    void Clear() override;
    unsigned GetCount() override { return m_oItems.GetCount(); }
    NKavalonItemBase* GetItem(unsigned index) override { return m_oItems.GetItem(index); }
    bool ApplyPendingUpdates() override;

    /// Appends the item of an extension that was staged just now.
    void AddDownloaded(const NKaInfo& definition);

    /// The first item with exactly this name, or null.
    NKavalonItemBase* Find(const std::wstring& productName) const
    {
        return m_oItems.GetItem(m_oItems.IndexOf(productName));
    }

protected:
    ItemManager(ProductKind kind, ItemFactory factory) : m_oItems(factory), m_eKind(kind) {}

    virtual void AddItemsWithoutDefinition() {}

    NKavalonItemList m_oItems;

private:
    ProductKind m_eKind;
    bool m_bLoaded = false;
};

/// The process's manager of plug-ins, skins or styles, as it is.
ItemManager& ManagerOf(ProductKind kind);
ItemManager& LoadedManagerOf(ProductKind kind);

/// The plug-ins that did not come with the host.
std::vector<NPluginItem*> PluginsAddedByUser();

} // namespace norvane
