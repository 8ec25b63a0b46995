/*
 * Shows the destinations as a tree in two groups and keeps its selection and the host's address in
 * step. A selection by the user opens the address, while ShowAddress selects the item without
 * opening it again; m_bFollowing tells the two apart. The splitter reports drags as messages,
 * which become limits for the host and a new width for the parent window. The tree's background
 * and selection colours depend on the host's look.
 */
#include "sidebar.h"

#include "pages.h"

namespace demo {
namespace {

constexpr int kRowHeight = 24;
constexpr int kMargin = 6;
constexpr int kNarrowestPage = 200;

/// The skin has no part in a tree, whose selection would be lost on the sidebar's grey.
LRESULT ColorSelection(NMTVCUSTOMDRAW& draw)
{
    // Asks for a notification per item; without this answer the tree would not send the item stage
    // handled below.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.uItemState & CDIS_SELECTED) {
        // With these bits set the tree would paint its own highlight and ignore the two colours.
        draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
        draw.clrText = standin::Palette::Text;
        draw.clrTextBk = standin::Palette::Pressed;
    }
    return CDRF_DODEFAULT;
}

} // namespace

void Sidebar::CreateControls()
{
    constexpr unsigned kStyle = kChildStyle | WS_TABSTOP | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                                TVS_FULLROWSELECT | TVS_NOHSCROLL;
    m_oTree.Create(kStyle, nullptr, m_hWnd, Control::Tree);
    m_oTree.SetFont(m_oHost.UiFont(), false);
    m_oTree.SetImageList(m_oHost.glyphs.Handle(), TVSIL_NORMAL);
    TreeView_SetItemHeight(m_oTree.GetHwnd(), kRowHeight);

    // A tree leaves no room between an image and its text, so each text begins with a space.
    const HTREEITEM own = m_oTree.InsertItem(L" Brisvel", standin::Glyph::Folder, standin::Glyph::Folder);
    const HTREEITEM bookmarks = m_oTree.InsertItem(L" Bookmarks", standin::Glyph::Star, standin::Glyph::Star);
    for (const auto& [address, title, glyph] : kDestinations) {
        // The glyph decides the group: destinations with the globe go under the bookmarks, the
        // others under the first item.
        const bool onTheWeb = glyph == standin::Glyph::Globe;
        m_mapItems[address] =
            m_oTree.InsertItem((L" " + std::wstring(title)).c_str(), glyph, glyph, onTheWeb ? bookmarks : own);
    }
    // An item without children cannot expand, so this waits until the loop has filled both groups.
    m_oTree.ExpandAll(own);
    m_oTree.ExpandAll(bookmarks);

    m_oSplitter.Create(m_hWnd);
    OnLookChanged();
}

void Sidebar::LayOut(NSize size)
{
    m_oSplitter.OnSizeChange(size.cx, size.cy);
    // The last two numbers are the right and bottom edges, not a size. With a panel 240 wide and a
    // splitter of 4, the tree spans 6 to 236.
    Place(m_oTree, {kMargin, kMargin, size.cx - ScreenRectOf(m_oSplitter.GetHwnd()).Width(), size.cy});
}

LRESULT Sidebar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW && m_oHost.GetLook() == Look::Skin)
            return ColorSelection(*reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        if (reinterpret_cast<NMHDR*>(lParam)->code == TVN_SELCHANGEDW)
            OnSelectionChanged(*reinterpret_cast<NMTREEVIEWW*>(lParam));
        // In the other looks custom drawing ends here too, and 0 is CDRF_DODEFAULT, which leaves
        // the drawing to the tree.
        return 0;
    case SpliterMessage::DragStart:
        m_oHost.splitterLimits = ToScreen(GetParent(), ClientRectOf(GetParent()));
        // The limits are the parent's client area in screen coordinates, less 200 pixels at the
        // right that stay for the page.
        m_oHost.splitterLimits.right -= kNarrowestPage;
        return 0;
    case SpliterMessage::DropPosition:
        // The position is a screen coordinate, and the distance from this window's left edge is
        // the new width: dropped at 540 with the edge at 300, it is 240.
        return ::SendMessageW(GetParent(), AppMessage::SidebarWidth, wParam - ScreenRectOf(window).left, 0);
    default:
        return Panel::WndProc(window, message, wParam, lParam);
    }
}

void Sidebar::OnSelectionChanged(const NMTREEVIEWW& change)
{
    for (const auto& [address, item] : m_mapItems) {
        // The two group items are not in the map, so selecting one opens nothing.
        if (item == change.itemNew.hItem && !m_bFollowing)
            m_oHost.Open(address);
    }
}

void Sidebar::ShowAddress(const std::wstring& address)
{
    // SelectItem() sends TVN_SELCHANGED before it returns, so the flag has to be up around the
    // call; otherwise showing an address would open it once more. An address without an item
    // clears the selection.
    m_bFollowing = true;
    m_oTree.SelectItem(m_mapItems.contains(address) ? m_mapItems.at(address) : nullptr);
    m_bFollowing = false;
}

COLORREF Sidebar::Background() const
{
    return m_oHost.GetLook() == Look::Skin ? m_oHost.ChromeColor() : GetSysColor(COLOR_WINDOW);
}

void Sidebar::PaintBackground(HDC dc, const NRect& client)
{
    standin::Fill(dc, client, Background());
}

void Sidebar::OnLookChanged()
{
    TreeView_SetBkColor(m_oTree.GetHwnd(), Background());
}

} // namespace demo
