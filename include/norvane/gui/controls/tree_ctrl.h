#pragma once

#include <norvane/gui/window/wnd.h>

#include <commctrl.h>

/// The system's tree view.
class NORVANE_API NTreeCtrl : public NWnd {
public:
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

    /// `code` is a TVGN_ value.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    /// Null for a null item: see GetRootItem().
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetSelectedItem() const;
    bool ItemHasChildren(HTREEITEM item) const;

    bool GetItem(TVITEMW* item) const;
    bool SetItem(TVITEMW* item);
    LPARAM GetItemData(HTREEITEM item) const;
    /// Always true.
    bool SetItemData(HTREEITEM item, LPARAM data);
    /// Always true.
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    /// May have bits set beyond `stateMask`.
    UINT GetItemState(HTREEITEM item, UINT stateMask) const;
    bool SetItemState(HTREEITEM item, UINT state, UINT stateMask);
    /// At most 2,047 characters.
    NString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const wchar_t* text);
    bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const;

    HTREEITEM InsertItem(TVINSERTSTRUCTW* insertion);
    HTREEITEM InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM data, HTREEITEM parent, HTREEITEM insertAfter);
    HTREEITEM InsertItem(const wchar_t* text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();

    /// `code` is a TVE_ value.
    bool Expand(HTREEITEM item, UINT code);
    bool Expand(HTREEITEM item);
    bool Collapse(HTREEITEM item);
    bool Toggle(HTREEITEM item);
    /// Expands the item and everything below it, parents first. Always true.
    bool ExpandAll(HTREEITEM item);

    bool SelectItem(HTREEITEM item);
    /// `flags`, which may be null, receives TVHT_ bits.
    HTREEITEM HitTest(POINT point, UINT* flags) const;
    bool SetInsertMark(HTREEITEM item, bool after);
    /// Answers the previous list. The caller keeps both.
    HIMAGELIST SetImageList(HIMAGELIST list, int type);

    // The members from here on do nothing but give the answer shown; plug-ins link against them. Send the tree view's
    // own message instead.

    UINT GetCount() const { return 0; }
    UINT GetIndent() const { return 0; }
    short GetItemHeight() const { return 0; }
    UINT GetScrollTime() const { return 0; }
    UINT GetVisibleCount() const { return 0; }
    COLORREF GetBkColor() const { return 0; }
    COLORREF GetTextColor() const { return 0; }
    COLORREF GetLineColor() const { return 0; }
    COLORREF GetInsertMarkColor() const { return 0; }
    HWND GetToolTips() const { return nullptr; }
    HWND GetEditControl() const { return nullptr; }
    HTREEITEM GetDropHilightItem() const { return nullptr; }
    HTREEITEM GetFirstVisibleItem() const { return nullptr; }
    HIMAGELIST GetImageList(int) const { return nullptr; }
    HTREEITEM GetNextVisibleItem(HTREEITEM) const { return nullptr; }
    HTREEITEM GetPrevVisibleItem(HTREEITEM) const { return nullptr; }
    HTREEITEM HitTest(TVHITTESTINFO*) const { return nullptr; }
    short SetItemHeight(short) { return 0; }
    UINT SetScrollTime(UINT) { return 0; }
    COLORREF SetBkColor(COLORREF) { return 0; }
    COLORREF SetTextColor(COLORREF) { return 0; }
    COLORREF SetLineColor(COLORREF) { return 0; }
    HWND SetToolTips(HWND) { return nullptr; }
    HWND EditLabel(HTREEITEM) { return nullptr; }
    HIMAGELIST CreateDragImage(HTREEITEM) { return nullptr; }

    bool EnsureVisible(HTREEITEM) { return true; }
    bool GetCheck(HTREEITEM) const { return true; }
    bool SetCheck(HTREEITEM, bool) { return true; }
    bool Select(HTREEITEM, UINT) { return true; }
    bool SelectDropTarget(HTREEITEM) { return true; }
    bool SelectSetFirstVisible(HTREEITEM) { return true; }
    bool SortChildren(HTREEITEM) { return true; }
    bool SortChildrenCB(TVSORTCB*) { return true; }
    bool SetItem(HTREEITEM, UINT, const wchar_t*, int, int, UINT, UINT, LPARAM) { return true; }

    COLORREF SetInsertMarkColor(COLORREF) { return 1; }
    void SetIndent(UINT) {}
};

/// A tree view that paints through an off-screen bitmap, so that it does not flicker.
class NORVANE_API NTreeCtrlEx2 : public NTreeCtrl {
public:
    virtual void DisableDoubleBuffer(bool disable);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bDoubleBufferDisabled = false;
};
