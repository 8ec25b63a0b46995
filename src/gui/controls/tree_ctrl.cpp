#include <norvane/gui/controls/tree_ctrl.h>

#include "gui/controls/send_message.h"
#include "gui/window/window_tools.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr int kItemTextSize = 2048;
constexpr UINT kBothImages = TVIF_IMAGE | TVIF_SELECTEDIMAGE;

TVITEMW Fields(HTREEITEM item, UINT mask)
{
    TVITEMW fields = {};
    fields.hItem = item;
    fields.mask = mask;
    return fields;
}

void PutText(TVITEMW& fields, const wchar_t* text)
{
    if (text == LPSTR_TEXTCALLBACKW) {
        fields.pszText = LPSTR_TEXTCALLBACKW;
        return;
    }
    fields.pszText = const_cast<wchar_t*>(View(text).data());
    fields.cchTextMax = static_cast<int>(View(text).size());
}

} // namespace

bool NTreeCtrl::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return NWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM NTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    return Send<HTREEITEM>(m_hWnd, TVM_GETNEXTITEM, code, item);
}

HTREEITEM NTreeCtrl::GetChildItem(HTREEITEM item) const
{
    return item ? GetNextItem(item, TVGN_CHILD) : nullptr;
}

HTREEITEM NTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_NEXT);
}

HTREEITEM NTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_PREVIOUS);
}

HTREEITEM NTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_PARENT);
}

HTREEITEM NTreeCtrl::GetRootItem() const
{
    return GetNextItem(nullptr, TVGN_ROOT);
}

HTREEITEM NTreeCtrl::GetSelectedItem() const
{
    return GetNextItem(nullptr, TVGN_CARET);
}

bool NTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return GetChildItem(item) != nullptr;
}

bool NTreeCtrl::GetItem(TVITEMW* item) const
{
    return Send<bool>(m_hWnd, TVM_GETITEMW, 0, item);
}

bool NTreeCtrl::SetItem(TVITEMW* item)
{
    return Send<bool>(m_hWnd, TVM_SETITEMW, 0, item);
}

LPARAM NTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW fields = Fields(item, TVIF_PARAM);
    GetItem(&fields);
    return fields.lParam;
}

bool NTreeCtrl::SetItemData(HTREEITEM item, LPARAM data)
{
    TVITEMW fields = Fields(item, TVIF_PARAM);
    fields.lParam = data;
    SetItem(&fields);
    return true;
}

bool NTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW fields = Fields(item, kBothImages);
    GetItem(&fields);
    image = fields.iImage;
    selectedImage = fields.iSelectedImage;
    return true;
}

bool NTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMW fields = Fields(item, kBothImages);
    fields.iImage = image;
    fields.iSelectedImage = selectedImage;
    return SetItem(&fields);
}

UINT NTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const
{
    TVITEMW fields = Fields(item, TVIF_STATE);
    fields.stateMask = stateMask;
    GetItem(&fields);
    return fields.state;
}

bool NTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT stateMask)
{
    TVITEMW fields = Fields(item, TVIF_STATE);
    fields.state = state;
    fields.stateMask = stateMask;
    return SetItem(&fields);
}

NString NTreeCtrl::GetItemText(HTREEITEM item) const
{
    wchar_t text[kItemTextSize] = {};
    TVITEMW fields = Fields(item, TVIF_TEXT);
    fields.pszText = text;
    fields.cchTextMax = kItemTextSize;
    // The tree view may answer with a buffer of its own.
    return GetItem(&fields) && fields.pszText != LPSTR_TEXTCALLBACKW ? fields.pszText : L"";
}

bool NTreeCtrl::SetItemText(HTREEITEM item, const wchar_t* text)
{
    TVITEMW fields = Fields(item, TVIF_TEXT);
    PutText(fields, text);
    return SetItem(&fields);
}

bool NTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const
{
    if (!rect)
        return false;
    // The message finds its item at the start of the rectangle.
    rect->left = MessageParameter(item);
    return Send<bool>(m_hWnd, TVM_GETITEMRECT, textOnly, rect);
}

HTREEITEM NTreeCtrl::InsertItem(TVINSERTSTRUCTW* insertion)
{
    return Send<HTREEITEM>(m_hWnd, TVM_INSERTITEMW, 0, insertion);
}

HTREEITEM NTreeCtrl::InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM insertAfter)
{
    TVINSERTSTRUCTW insertion = {};
    insertion.hParent = parent;
    insertion.hInsertAfter = insertAfter;
    insertion.item.mask = mask;
    insertion.item.iImage = image;
    insertion.item.iSelectedImage = selectedImage;
    insertion.item.state = state;
    insertion.item.stateMask = stateMask;
    insertion.item.lParam = data;
    PutText(insertion.item, text);
    return InsertItem(&insertion);
}

HTREEITEM NTreeCtrl::InsertItem(const wchar_t* text, HTREEITEM parent, HTREEITEM insertAfter)
{
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, insertAfter);
}

HTREEITEM NTreeCtrl::InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM insertAfter)
{
    return InsertItem(TVIF_TEXT | kBothImages, text, image, selectedImage, 0, 0, 0, parent, insertAfter);
}

bool NTreeCtrl::DeleteItem(HTREEITEM item)
{
    return Send<bool>(m_hWnd, TVM_DELETEITEM, 0, item);
}

bool NTreeCtrl::DeleteAllItems()
{
    return DeleteItem(TVI_ROOT);
}

bool NTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    return Send<bool>(m_hWnd, TVM_EXPAND, code, item);
}

bool NTreeCtrl::Expand(HTREEITEM item)
{
    return Expand(item, TVE_EXPAND);
}

bool NTreeCtrl::Collapse(HTREEITEM item)
{
    return Expand(item, TVE_COLLAPSE);
}

bool NTreeCtrl::Toggle(HTREEITEM item)
{
    return Expand(item, TVE_TOGGLE);
}

bool NTreeCtrl::ExpandAll(HTREEITEM item)
{
    Expand(item);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        ExpandAll(child);
    return true;
}

bool NTreeCtrl::SelectItem(HTREEITEM item)
{
    return Send<bool>(m_hWnd, TVM_SELECTITEM, TVGN_CARET, item);
}

HTREEITEM NTreeCtrl::HitTest(POINT point, UINT* flags) const
{
    TVHITTESTINFO test = {point, 0, nullptr};
    const auto item = Send<HTREEITEM>(m_hWnd, TVM_HITTEST, 0, &test);
    if (flags)
        *flags = test.flags;
    return item;
}

bool NTreeCtrl::SetInsertMark(HTREEITEM item, bool after)
{
    return Send<bool>(m_hWnd, TVM_SETINSERTMARK, after, item);
}

HIMAGELIST NTreeCtrl::SetImageList(HIMAGELIST list, int type)
{
    return Send<HIMAGELIST>(m_hWnd, TVM_SETIMAGELIST, type, list);
}

void NTreeCtrlEx2::DisableDoubleBuffer(bool disable)
{
    m_bDoubleBufferDisabled = disable;
}

LRESULT NTreeCtrlEx2::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto answer = m_bDoubleBufferDisabled ? std::nullopt : PaintThroughBackBuffer(*this, message, lParam);
    return answer ? *answer : NTreeCtrl::WndProc(window, message, wParam, lParam);
}
