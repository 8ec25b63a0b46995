#pragma once

#include <norvane/gui/menus/owner_draw_item.h>

#include <vector>

/// The properties that NOwnerDrawMenu reads; 0 means off. All but Icons are off until they are set.
namespace MenuProperty {
enum : UINT {
    /// Asks the icon callback for icons.
    Icons = 1,
    /// Removes leading, trailing and repeated separators from the menu.
    TrimSeparators,
    /// Removes disabled items from the menu.
    RemoveDisabledItems,
    /// Makes room for the text after an item's tab, and draws it.
    Accelerators,
    /// Draws the icons of disabled items in colour.
    ColorDisabledIcons,
};
}

/// Shows a popup menu in the look of the host's menu skin.
///
/// The owner window's procedure offers its messages to RelayEvent(). As each popup opens, its items become owner-drawn
/// and their data is replaced by the address of an NOwnerDrawItem; the records are destroyed when the last popup has
/// closed. Belongs to the thread of the owner window.
class NORVANE_API NOwnerDrawMenu : public NObject {
public:
    /// Answers true with an icon in `*icon`, which the menu then destroys.
    using IconCallback = bool (*)(UINT command, HICON* icon, void* context, HMENU menu, UINT position);

    /// The menu that is being shown, or null.
    static NOwnerDrawMenu* s_pActiveMenu;

    /// `menu` stays the caller's.
    NOwnerDrawMenu(HWND owner, HMENU menu, IconCallback iconCallback = nullptr, void* context = nullptr);
    /// Records and properties are not copied.
    NOwnerDrawMenu(const NOwnerDrawMenu& other);
    NOwnerDrawMenu& operator=(const NOwnerDrawMenu& other);
    ~NOwnerDrawMenu() override;

    /// Whether visual styles are in use.
    virtual bool IsColorMenu();

    /// ShowPopupMenuEx() with icons, unless the host's options turn them off.
    virtual int ShowPopupMenu(UINT flags, NPoint screenPoint);

    virtual bool OnInitMenuPopup(HMENU menu, unsigned short windowMenu, bool notFirst);
    virtual bool OnUninitMenuPopup(HMENU menu, UINT flags);
    virtual bool OnMenuChar(UINT character, UINT flags, HMENU menu, LRESULT* result);
    /// These four are for derived menus, and answer false.
    virtual bool OnMenuRButtonUp(NPoint point, HMENU menu, LRESULT* result);
    virtual bool OnMenuDrag(NPoint point, HMENU menu, LRESULT* result);
    virtual bool OnMenuGetObject(MENUGETOBJECTINFO* info, LRESULT* result);
    virtual bool OnMenuCommand(UINT position, HMENU menu, LRESULT* result);
    virtual bool OnMeasureItem(MEASUREITEMSTRUCT* item);
    virtual bool OnDrawItem(DRAWITEMSTRUCT* item);

    /// Returns when the menu has closed, with the chosen command or 0. `flags` are those of TrackPopupMenu(). A menu
    /// that was open already is the active one again afterwards.
    virtual int ShowPopupMenuEx(UINT flags, NPoint screenPoint, bool icons);

    /// `key` is a MenuProperty, or one of the caller's own.
    virtual UINT GetProperty(UINT key, UINT defaultValue);
    /// Answers the previous value, or 0 for a new key; but the first property of a menu answers `value`.
    virtual UINT SetProperty(UINT key, UINT value);
    /// Answers the value removed, or 0.
    virtual UINT RemoveProperty(UINT key);
    virtual void RemoveAllProperty();

    /// Hands a message of the owner window to the active menu. True when it is dealt with.
    static bool RelayEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// Whether a popup is open.
    static bool IsShowMenu();
    /// The host calls this after it has changed its skin.
    static void OnSkinChanged();

    /// These add a record to `menu`, or for null to the active menu, and answer its address, or 0. `state` holds MFS
    /// flags. `icon` is copied.
    static UINT AddOwnerDrawText(NOwnerDrawMenu* menu, UINT id, const wchar_t* text, HICON icon, UINT state,
                                 UINT param);
    static UINT AddOwnerDrawSubMenu(NOwnerDrawMenu* menu, HMENU subMenu, const wchar_t* text, HICON icon, UINT state,
                                    UINT param);
    static UINT AddOwnerDrawSeparator(NOwnerDrawMenu* menu, UINT state, UINT param);

    /// The position that stands for the last item in SetMenuItemData().
    static constexpr UINT kLastItem = 0xFFFFFFFF;

    /// An item that becomes owner-drawn keeps its text.
    static void SetMenuItemData(HMENU menu, UINT data, UINT position, bool ownerDraw);
    /// `*data` is 0 when the item cannot be read.
    static void GetMenuItemData(HMENU menu, UINT position, UINT* data);

    /// Destroys the records of `menu`, or for null those of the active menu, and counts all popups as closed.
    static void ClearMenuItemInfo(NOwnerDrawMenu* menu);
    static void ClearOwnerDrawItems(std::vector<NOwnerDrawItem*>& items);

    /// The line between the icons and the texts in the gradation look.
    static void DrawMenuItemVerticalBorder(HDC dc, int x, int top, int bottom);
    /// The highlight of the gradation look, through which that line shows at `x`.
    static void DrawMenuItemVerticalGradation(HDC dc, const NRect& rect, int radius, int x);
    /// DrawText() in the skin's menu font, if it has one.
    static int DrawTextImpl(HDC dc, const NString& text, RECT* rect, UINT format);
    /// With `mono`, the icon's shape is filled with `brush`.
    static void DrawIconImpl(HDC dc, HBRUSH brush, HICON icon, NPoint point, int width, int height, bool mono);

protected:
    enum PropertyMethod { PROPERTY_GET, PROPERTY_SET, PROPERTY_REMOVE, PROPERTY_REMOVE_ALL };

    virtual UINT PropertyImpl(PropertyMethod method, UINT key, UINT value);

private:
    static NOwnerDrawItem* AddRecord(NOwnerDrawMenu* menu, UINT id, const wchar_t* text, HICON icon, HMENU subMenu,
                                     UINT state, UINT param);

    /// Null unless `data` is the address of a live record: it may as well be a value of the host's, or out of date.
    NOwnerDrawItem* FindRecord(ULONG_PTR data) const;
    void ConvertItems(HMENU menu);

    HWND m_hOwner;
    HMENU m_hMenu;
    std::vector<NOwnerDrawItem*> m_vecItems;
    void* m_pContext;
    IconCallback m_fnIconCallback;
};
