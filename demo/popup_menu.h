#pragma once

#include <norvane/norvane.h>

#include <map>

namespace demo {

/// How a command is offered.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    bool isDefault = false;
};

/// A menu that is built for one showing, which the library draws.
class PopupMenu {
public:
    PopupMenu() = default;
    PopupMenu(const PopupMenu&) = delete;
    ~PopupMenu() { DestroyMenu(m_hMenu); }

    /// `icon` stays the caller's. Without one, a fixed command has its glyph.
    void Add(UINT command, const wchar_t* text, CommandState state = {}, HICON icon = nullptr);
    void AddSeparator();
    /// Takes the items of `subMenu` over.
    void AddSubMenu(const wchar_t* text, PopupMenu& subMenu);

    HMENU Handle() const { return m_hMenu; }

    /// The chosen command, or 0. The owner's procedure must call RelayEvent().
    UINT Show(HWND owner, NPoint screenPoint);

    /// As NOwnerDrawMenu::RelayEvent().
    static bool RelayEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    static bool CreateIcon(UINT command, HICON* icon, void* self, HMENU, UINT);

    HMENU m_hMenu = CreatePopupMenu();
    std::map<UINT, HICON> m_mapIcons;
};

} // namespace demo
