#include <norvane/gui/menus/owner_draw_menu.h>

#include <norvane/host/services.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"
#include "gui/menus/menu_layout.h"
#include "gui/menus/menu_look.h"
#include "gui/menus/menu_painter.h"
#include "gui/theme/theme_access.h"
#include "host/host_access.h"
#include "text/text_tools.h"

#include <algorithm>
#include <map>

using namespace norvane;

namespace {

using Properties = std::map<UINT, UINT>;

std::map<const NOwnerDrawMenu*, Properties> s_mapProperties;
unsigned s_nOpenPopups = 0;

/// A call of ShowPopupMenuEx() that has not returned. They nest when an item has a context menu of its own.
struct Showing {
    /// Null once the host has destroyed the object, which it may do before the menu has closed.
    NOwnerDrawMenu* menu;
    Showing* outer;
};

Showing* s_pShowing = nullptr;

NOwnerDrawMenu* OrActive(NOwnerDrawMenu* menu)
{
    return menu ? menu : NOwnerDrawMenu::s_pActiveMenu;
}

bool ActiveMenuHas(UINT property, bool withoutActiveMenu)
{
    NOwnerDrawMenu* const active = NOwnerDrawMenu::s_pActiveMenu;
    return active ? active->GetProperty(property, FALSE) != FALSE : withoutActiveMenu;
}

UINT ItemCount(HMENU menu)
{
    return std::max(GetMenuItemCount(menu), 0);
}

/// The fields in `mask`, or zeros when the item cannot be read.
MENUITEMINFOW ReadItem(HMENU menu, UINT position, UINT mask)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = mask;
    GetMenuItemInfoW(menu, position, TRUE, &item);
    return item;
}

void RemoveDisabledItems(HMENU menu)
{
    for (UINT position = ItemCount(menu); position-- > 0;) {
        const MENUITEMINFOW item = ReadItem(menu, position, MIIM_FTYPE | MIIM_STATE);
        if ((item.fState & MFS_DISABLED) && !(item.fType & MFT_SEPARATOR))
            RemoveMenu(menu, position, MF_BYPOSITION);
    }
}

void TrimSeparators(HMENU menu)
{
    std::vector<bool> isSeparator(ItemCount(menu));
    for (UINT position = 0; position < isSeparator.size(); ++position)
        isSeparator[position] = ReadItem(menu, position, MIIM_FTYPE).fType & MFT_SEPARATOR;
    for (const UINT position : SurplusSeparators(isSeparator))
        RemoveMenu(menu, position, MF_BYPOSITION);
}

} // namespace

NOwnerDrawMenu* NOwnerDrawMenu::s_pActiveMenu = nullptr;

NOwnerDrawMenu::NOwnerDrawMenu(HWND owner, HMENU menu, IconCallback iconCallback, void* context)
    : m_hOwner(owner), m_hMenu(menu), m_pContext(context), m_fnIconCallback(iconCallback)
{}

NOwnerDrawMenu::NOwnerDrawMenu(const NOwnerDrawMenu& other)
    : NOwnerDrawMenu(other.m_hOwner, other.m_hMenu, other.m_fnIconCallback, other.m_pContext)
{}

NOwnerDrawMenu& NOwnerDrawMenu::operator=(const NOwnerDrawMenu& other)
{
    m_hOwner = other.m_hOwner;
    m_hMenu = other.m_hMenu;
    m_pContext = other.m_pContext;
    m_fnIconCallback = other.m_fnIconCallback;
    return *this;
}

NOwnerDrawMenu::~NOwnerDrawMenu()
{
    s_mapProperties.erase(this);
    ClearOwnerDrawItems(m_vecItems);
    for (Showing* showing = s_pShowing; showing; showing = showing->outer) {
        if (showing->menu == this)
            showing->menu = nullptr;
    }
    if (s_pActiveMenu == this) {
        s_pActiveMenu = nullptr;
        s_nOpenPopups = 0;
    }
}

bool NOwnerDrawMenu::IsColorMenu()
{
    return Themes().IsLoaded();
}

int NOwnerDrawMenu::ShowPopupMenu(UINT flags, NPoint screenPoint)
{
    const auto wantsIcons = [] {
        const auto options = HostService<NIOptionService>();
        return !options || options->GetOption(HostOption::PopupMenuIcons) != 0;
    };
    return ShowPopupMenuEx(flags, screenPoint, wantsIcons());
}

int NOwnerDrawMenu::ShowPopupMenuEx(UINT flags, NPoint screenPoint, bool icons)
{
    if (ItemCount(m_hMenu) == 0)
        return 0;
    SetProperty(MenuProperty::Icons, icons);

    Showing showing{this, s_pShowing};
    const ScopeExit resumeOuterMenu([outer = showing.outer, open = s_nOpenPopups] {
        s_pShowing = outer;
        s_pActiveMenu = outer ? outer->menu : nullptr;
        s_nOpenPopups = s_pActiveMenu ? open : 0;
    });
    s_pShowing = &showing;
    s_pActiveMenu = this;

    // Without the calls before and after it, a menu does not close at a click outside it.
    const HWND owner = m_hOwner;
    SetForegroundWindow(owner);
    const int command = TrackPopupMenu(m_hMenu, flags | TPM_RETURNCMD, screenPoint.x, screenPoint.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    return command;
}

bool NOwnerDrawMenu::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NOwnerDrawMenu* const active = s_pActiveMenu;
    if (!active)
        return false;

    const auto answerIf = [&](bool handled, LRESULT answer) {
        if (handled && result)
            *result = answer;
        return handled;
    };
    const auto menuInWParam = reinterpret_cast<HMENU>(wParam);
    const auto menuInLParam = reinterpret_cast<HMENU>(lParam);

    switch (message) {
    case WM_DRAWITEM:
        return answerIf(active->OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)), TRUE);
    case WM_MEASUREITEM:
        return answerIf(active->OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)), TRUE);
    case WM_INITMENUPOPUP:
        return answerIf(active->OnInitMenuPopup(menuInWParam, HIWORD(lParam), LOWORD(lParam) != 0), 0);
    case WM_UNINITMENUPOPUP:
        return active->OnUninitMenuPopup(menuInWParam, HIWORD(lParam));
    case WM_MENUCHAR:
        return active->OnMenuChar(LOWORD(wParam), HIWORD(wParam), menuInLParam, result);
    case WM_MENURBUTTONUP:
        return active->OnMenuRButtonUp(NPoint::FromLParam(wParam), menuInLParam, result);
    case WM_MENUDRAG:
        return active->OnMenuDrag(NPoint::FromLParam(wParam), menuInLParam, result);
    case WM_MENUGETOBJECT:
        return active->OnMenuGetObject(reinterpret_cast<MENUGETOBJECTINFO*>(lParam), result);
    case WM_MENUCOMMAND:
        return active->OnMenuCommand(wParam, menuInLParam, result);
    default:
        return false;
    }
}

bool NOwnerDrawMenu::IsShowMenu()
{
    return s_nOpenPopups != 0;
}

void NOwnerDrawMenu::OnSkinChanged()
{
    RebuildMenuFont();
}

bool NOwnerDrawMenu::OnInitMenuPopup(HMENU menu, unsigned short, bool)
{
    if (!s_pActiveMenu)
        return false;
    ++s_nOpenPopups;
    if (ItemCount(menu) == 0)
        return false;

    if (ActiveMenuHas(MenuProperty::RemoveDisabledItems, false))
        RemoveDisabledItems(menu);
    if (ActiveMenuHas(MenuProperty::TrimSeparators, false)) {
        NoThrow([&] { TrimSeparators(menu); });
        if (ItemCount(menu) == 0)
            return false;
    }
    s_pActiveMenu->ConvertItems(menu);
    return true;
}

void NOwnerDrawMenu::ConvertItems(HMENU menu)
{
    const bool icons = m_fnIconCallback && GetProperty(MenuProperty::Icons, TRUE);
    UINT row = 0;
    for (UINT position = 0, count = ItemCount(menu); position < count; ++position) {
        const MENUITEMINFOW item = ReadItem(menu, position, MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU);
        wchar_t text[MAX_PATH] = {};
        GetMenuStringW(menu, position, text, std::size(text), MF_BYPOSITION);

        HICON offered = nullptr;
        const bool hasIcon = icons && m_fnIconCallback(item.wID, &offered, m_pContext, menu, position);
        const UniqueIcon icon(hasIcon ? offered : nullptr);

        UINT data = 0;
        if (item.fType & MFT_SEPARATOR)
            data = AddOwnerDrawSeparator(this, item.fState, row);
        else if (item.hSubMenu)
            data = AddOwnerDrawSubMenu(this, item.hSubMenu, text, icon.get(), item.fState, ++row);
        else
            data = AddOwnerDrawText(this, item.wID, text, icon.get(), item.fState, ++row);

        if (data) {
            m_vecItems.back()->m_oFlags.radioCheck = item.fType & MFT_RADIOCHECK;
            SetMenuItemData(menu, data, position, true);
        }
    }
}

bool NOwnerDrawMenu::OnUninitMenuPopup(HMENU, UINT)
{
    if (s_nOpenPopups > 0 && --s_nOpenPopups == 0)
        ClearMenuItemInfo(nullptr);
    return true;
}

bool NOwnerDrawMenu::OnMenuChar(UINT character, UINT, HMENU menu, LRESULT* result)
{
    if (!result)
        return false;

    *result = NoThrow([&] {
        std::vector<std::wstring_view> texts(ItemCount(menu));
        for (UINT position = 0; position < texts.size(); ++position) {
            if (const NOwnerDrawItem* const record = FindRecord(ReadItem(menu, position, MIIM_DATA).dwItemData))
                texts[position] = View(record->GetText());
        }
        return MenuCharResult(character, texts);
    });
    return true;
}

bool NOwnerDrawMenu::OnMenuRButtonUp(NPoint, HMENU, LRESULT*)
{
    return false;
}

bool NOwnerDrawMenu::OnMenuDrag(NPoint, HMENU, LRESULT*)
{
    return false;
}

bool NOwnerDrawMenu::OnMenuGetObject(MENUGETOBJECTINFO*, LRESULT*)
{
    return false;
}

bool NOwnerDrawMenu::OnMenuCommand(UINT, HMENU, LRESULT*)
{
    return false;
}

bool NOwnerDrawMenu::OnMeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_MENU)
        return false;

    const NOwnerDrawItem* const record = FindRecord(item->itemData);
    const NSize size = NoThrow([&] {
        const std::wstring text = TextToMeasure(record ? View(record->GetText()) : L"",
                                                ActiveMenuHas(MenuProperty::Accelerators, true), IsColorMenu());
        return MenuItemSize(MeasureMenuText(m_hOwner, text, FW_NORMAL), record && record->IsSeparator());
    });
    item->itemWidth = size.cx;
    item->itemHeight = size.cy;
    return true;
}

bool NOwnerDrawMenu::OnDrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_MENU)
        return false;

    const MenuPaintOptions options{
        .owner = m_hOwner,
        .accelerators = ActiveMenuHas(MenuProperty::Accelerators, true),
        .colorDisabledIcons = ActiveMenuHas(MenuProperty::ColorDisabledIcons, false),
    };
    NoThrow([&] { PaintMenuItem(*item, FindRecord(item->itemData), options); });
    return true;
}

NOwnerDrawItem* NOwnerDrawMenu::FindRecord(ULONG_PTR data) const
{
    auto* const record = reinterpret_cast<NOwnerDrawItem*>(data);
    const auto owns = [record](const NOwnerDrawMenu* menu) {
        return menu && std::ranges::find(menu->m_vecItems, record) != menu->m_vecItems.end();
    };
    if (owns(this) || owns(s_pActiveMenu))
        return record;

    // The items of a menu are still painted while a context menu is open above it.
    for (const Showing* showing = s_pShowing; showing; showing = showing->outer) {
        if (owns(showing->menu))
            return record;
    }
    return nullptr;
}

NOwnerDrawItem* NOwnerDrawMenu::AddRecord(NOwnerDrawMenu* menu, UINT id, const wchar_t* text, HICON icon, HMENU subMenu,
                                          UINT state, UINT param)
{
    menu = OrActive(menu);
    if (!menu)
        return nullptr;

    // When the allocation fails, the icon is not copied either.
    std::unique_ptr<NOwnerDrawItem> record(
        new NOwnerDrawItem(id, text, icon ? CopyIcon(icon) : nullptr, subMenu, param));
    if (!record)
        return nullptr;
    record->m_oFlags.checked = state & MFS_CHECKED;
    record->m_oFlags.disabled = state & MFS_DISABLED;
    record->m_oFlags.isDefault = state & MFS_DEFAULT;

    return NoThrow([&] {
        menu->m_vecItems.push_back(record.get());
        return record.release();
    });
}

UINT NOwnerDrawMenu::AddOwnerDrawText(NOwnerDrawMenu* menu, UINT id, const wchar_t* text, HICON icon, UINT state,
                                      UINT param)
{
    return reinterpret_cast<UINT>(AddRecord(menu, id, text, icon, nullptr, state, param));
}

UINT NOwnerDrawMenu::AddOwnerDrawSubMenu(NOwnerDrawMenu* menu, HMENU subMenu, const wchar_t* text, HICON icon,
                                         UINT state, UINT param)
{
    return reinterpret_cast<UINT>(AddRecord(menu, reinterpret_cast<UINT>(subMenu), text, icon, subMenu, state, param));
}

UINT NOwnerDrawMenu::AddOwnerDrawSeparator(NOwnerDrawMenu* menu, UINT state, UINT param)
{
    NOwnerDrawItem* const record =
        AddRecord(menu, NOwnerDrawItem::kSeparatorId, nullptr, nullptr, nullptr, state | MFS_DISABLED, param);
    if (record)
        record->m_oFlags.separator = true;
    return reinterpret_cast<UINT>(record);
}

void NOwnerDrawMenu::SetMenuItemData(HMENU menu, UINT data, UINT position, bool ownerDraw)
{
    if (position == kLastItem) {
        if (ItemCount(menu) == 0)
            return;
        position = ItemCount(menu) - 1;
    }

    // MIIM_TYPE would drop the item's text, which the next showing of the menu needs.
    MENUITEMINFOW item = ReadItem(menu, position, ownerDraw ? MIIM_DATA | MIIM_FTYPE : MIIM_DATA);
    item.fType |= MFT_OWNERDRAW;
    item.dwItemData = data;
    SetMenuItemInfoW(menu, position, TRUE, &item);
}

void NOwnerDrawMenu::GetMenuItemData(HMENU menu, UINT position, UINT* data)
{
    if (data)
        *data = ReadItem(menu, position, MIIM_DATA).dwItemData;
}

void NOwnerDrawMenu::ClearMenuItemInfo(NOwnerDrawMenu* menu)
{
    menu = OrActive(menu);
    if (!menu)
        return;
    ClearOwnerDrawItems(menu->m_vecItems);
    s_nOpenPopups = 0;
}

void NOwnerDrawMenu::ClearOwnerDrawItems(std::vector<NOwnerDrawItem*>& items)
{
    for (NOwnerDrawItem* const record : items)
        delete record;
    items.clear();
}

UINT NOwnerDrawMenu::GetProperty(UINT key, UINT defaultValue)
{
    return PropertyImpl(PROPERTY_GET, key, defaultValue);
}

UINT NOwnerDrawMenu::SetProperty(UINT key, UINT value)
{
    return PropertyImpl(PROPERTY_SET, key, value);
}

UINT NOwnerDrawMenu::RemoveProperty(UINT key)
{
    return PropertyImpl(PROPERTY_REMOVE, key, 0);
}

void NOwnerDrawMenu::RemoveAllProperty()
{
    PropertyImpl(PROPERTY_REMOVE_ALL, 0, 0);
}

UINT NOwnerDrawMenu::PropertyImpl(PropertyMethod method, UINT key, UINT value)
{
    const auto table = s_mapProperties.find(this);
    if (table == s_mapProperties.end()) {
        if (method == PROPERTY_SET)
            return NoThrow([&] { return s_mapProperties[this][key] = value; });
        return method == PROPERTY_GET ? value : 0;
    }

    Properties& properties = table->second;
    switch (method) {
    case PROPERTY_GET:
        return properties.contains(key) ? properties.at(key) : value;
    case PROPERTY_SET:
        return NoThrow([&] { return std::exchange(properties[key], value); });
    case PROPERTY_REMOVE: {
        const auto removed = properties.extract(key);
        return removed ? removed.mapped() : 0;
    }
    case PROPERTY_REMOVE_ALL:
        s_mapProperties.erase(table);
        break;
    }
    return 0;
}
