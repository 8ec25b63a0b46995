/*
 * Builds a native menu item by item, shows it through the library's owner-drawn menu, and returns
 * the chosen command. Icons are kept beside the menu in a map by command, from which CreateIcon
 * serves the library while the menu is up. For that the owner window has to pass its messages to
 * RelayEvent, which also draws the submenu arrows.
 */
#include "popup_menu.h"

#include "commands.h"
#include "host/images.h"

namespace demo {
namespace {

/// Wine would put its arrow in a box of the system's highlight colour, whatever the colour of the item is.
void DrawSubMenuArrow(const DRAWITEMSTRUCT& item)
{
    // Draws a triangle pointing right from four one-pixel columns with heights 7, 5, 3 and 1. For
    // an item whose right edge is 200, the room is 182 to 200, its centre 191, and the columns
    // stand at 187 to 190.
    constexpr int kRoom = 18;
    constexpr int kColumns = 4;
    const NRect room(item.rcItem.right - kRoom, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    for (int column = 0; column < kColumns; ++column) {
        const int reach = kColumns - 1 - column;
        const NPoint top(room.Center().x - kColumns + column, room.Center().y - reach);
        standin::Fill(item.hDC, NRect::At(top, {1, 2 * reach + 1}), standin::Palette::Text);
    }
    // Takes the room out of the clipping region, so that the arrow drawn by the system after this
    // message cannot cover ours.
    ExcludeClipRect(item.hDC, room.left, room.top, room.right, room.bottom);
}

} // namespace

void PopupMenu::Add(UINT command, const wchar_t* text, CommandState state, HICON icon)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
    item.wID = command;
    item.dwTypeData = const_cast<wchar_t*>(text);
    item.fType = state.radio ? MFT_RADIOCHECK : 0;
    item.fState =
        (state.enabled ? 0 : MFS_DISABLED) | (state.checked ? MFS_CHECKED : 0) | (state.isDefault ? MFS_DEFAULT : 0);
    // The count of items serves as the position, which appends the new one.
    InsertMenuItemW(m_hMenu, GetMenuItemCount(m_hMenu), TRUE, &item);
    if (icon)
        m_mapIcons[command] = icon;
}

void PopupMenu::AddSeparator()
{
    AppendMenuW(m_hMenu, MF_SEPARATOR, 0, nullptr);
}

void PopupMenu::AddSubMenu(const wchar_t* text, PopupMenu& subMenu)
{
    // The handle moves into this menu, and DestroyMenu() destroys submenus with their parent.
    // Clearing it in `subMenu` keeps its destructor from destroying the same menu again.
    AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(std::exchange(subMenu.m_hMenu, nullptr)), text);
    // For a command that both maps hold, merge() keeps this menu's icon.
    m_mapIcons.merge(subMenu.m_mapIcons);
}

UINT PopupMenu::Show(HWND owner, NPoint screenPoint)
{
    NOwnerDrawMenu menu(owner, m_hMenu, CreateIcon, this);
    menu.SetProperty(MenuProperty::Accelerators, TRUE);
    menu.SetProperty(MenuProperty::TrimSeparators, TRUE);
    // Wine answers a negative number for a menu that is left after a letter has opened its submenu.
    return std::max(menu.ShowPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, screenPoint), 0);
}

bool PopupMenu::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!NOwnerDrawMenu::RelayEvent(message, wParam, lParam, result))
        return false;
    const auto* const item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // lParam points to a DRAWITEMSTRUCT for WM_DRAWITEM alone, so the message is tested before the
    // item is read.
    if (message == WM_DRAWITEM && NOwnerDrawItem(item->itemData).GetMenuHandle())
        DrawSubMenuArrow(*item);
    return true;
}

bool PopupMenu::CreateIcon(UINT command, HICON* icon, void* self, HMENU, UINT)
{
    const std::map<UINT, HICON>& icons = static_cast<PopupMenu*>(self)->m_mapIcons;
    const CommandInfo* const info = FindCommand(command);
    // An icon passed to Add() goes before the command's glyph. It is handed out as a copy, which
    // leaves the caller's own icon with the caller.
    if (icons.contains(command))
        *icon = CopyIcon(icons.at(command));
    else if (info && info->glyph)
        *icon = standin::Image(*info->glyph).ToIcon();
    else
        return false;
    return true;
}

} // namespace demo
