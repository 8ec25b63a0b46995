/*
 * Drives a live tree control through its wrapper and checks what the control reports back. The
 * fixture builds a small tree, top holding first and second, and second holding leaf, and the
 * tests share those handles. The branches start collapsed, so leaf has no rectangle until its
 * parents are expanded. The tests walk and delete items, change single fields of an item, and read
 * pixels painted with and without the buffer.
 */
#include <norvane/gui/controls/tree_ctrl.h>

#include "support/desktop.h"
#include "support/host_test.h"

using namespace support;

namespace {

class TreeCtrl : public HostTest {
protected:
    TreeCtrl()
    {
        NRect rect(0, 0, 200, 200);
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, &rect, owner, 1));
        top = tree.InsertItem(L"top");
        second = tree.InsertItem(L"second", 3, 4, top);
        // The mask has no image flag, so the two zeros are ignored. TVI_FIRST puts this item
        // before second, although second was inserted earlier.
        first = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, L"first", 0, 0, TVIS_BOLD, TVIS_BOLD, 77, top,
                                TVI_FIRST);
        leaf = tree.InsertItem(L"leaf", second);
    }

    bool Has(HTREEITEM item, UINT state) const { return tree.GetItemState(item, state) & state; }

    TestWindow owner;
    NTreeCtrlEx2 tree;
    HTREEITEM top, first, second, leaf;
};

TEST_F(TreeCtrl, WalksExpandsAndDeletesItems)
{
    EXPECT_EQ(tree.GetRootItem(), top);
    EXPECT_EQ(tree.GetChildItem(top), first);
    EXPECT_EQ(tree.GetChildItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetNextSiblingItem(first), second);
    EXPECT_EQ(tree.GetPrevSiblingItem(second), first);
    EXPECT_EQ(tree.GetParentItem(leaf), second);
    EXPECT_FALSE(tree.ItemHasChildren(leaf));

    NRect rect;
    EXPECT_FALSE(tree.GetItemRect(leaf, &rect, true));
    EXPECT_TRUE(tree.ExpandAll(top));
    ASSERT_TRUE(tree.GetItemRect(leaf, &rect, true));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(rect.Center(), &flags), leaf);
    // The rectangle was asked for the label alone, so its centre must hit the label and not the
    // icon or the button.
    EXPECT_EQ(flags, UINT{TVHT_ONITEMLABEL});

    tree.Collapse(second);
    EXPECT_FALSE(Has(second, TVIS_EXPANDED));
    tree.Toggle(second);
    EXPECT_TRUE(Has(second, TVIS_EXPANDED));

    EXPECT_TRUE(tree.DeleteItem(leaf));
    EXPECT_FALSE(tree.ItemHasChildren(second));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeCtrl, ReadsAndChangesOneFieldOfAnItemAtATime)
{
    const auto imagesOf = [&](HTREEITEM item) {
        int image = -1, selected = -1;
        tree.GetItemImage(item, image, selected);
        return NPoint(image, selected);
    };
    EXPECT_EQ(imagesOf(second), NPoint(3, 4));
    EXPECT_EQ(tree.GetItemData(first), 77);

    // Each setter must leave the other fields as they are. The state mask is TVIS_CUT alone, so
    // the bold bit from the constructor survives.
    tree.SetItemData(first, 88);
    tree.SetItemImage(first, 5, 6);
    tree.SetItemState(first, TVIS_CUT, TVIS_CUT);
    EXPECT_EQ(tree.GetItemText(first), L"first");
    tree.SetItemText(first, std::wstring(3000, L'x').c_str());

    // Of the 3000 characters that were set, reading gives back the first 2047.
    EXPECT_EQ(tree.GetItemText(first), std::wstring(2047, L'x').c_str());
    EXPECT_EQ(tree.GetItemData(first), 88);
    EXPECT_EQ(imagesOf(first), NPoint(5, 6));
    EXPECT_TRUE(Has(first, TVIS_BOLD) && Has(first, TVIS_CUT));
}

TEST_F(TreeCtrl, PaintsTheSameThroughItsBufferAndErasesOnlyWithoutIt)
{
    // Selecting leaf opens its collapsed parents, which is why its rectangle can be read below
    // without ExpandAll.
    tree.SelectItem(leaf);
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    NRect label;
    tree.GetItemRect(leaf, &label, true);
    const HWND window = tree.GetHwnd();
    // The first point lies in a corner of the label, on its background; the second lies below the
    // four items.
    const POINT onLabel = {label.right - 2, label.top + 1}, blank = {150, 150};

    for (const bool direct : {false, true}) {
        tree.DisableDoubleBuffer(direct);
        const HDC dc = GetDC(window);
        // Black goes in first, so that an erase shows. With the buffer the erase message leaves it
        // black, and without the buffer it fills in the window colour.
        PatBlt(dc, 0, 0, 200, 200, BLACKNESS);
        tree.SendMessageW(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(window, dc);
        EXPECT_EQ(PixelOf(window, blank), direct ? GetSysColor(COLOR_WINDOW) : 0);

        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
        EXPECT_EQ(PixelOf(window, blank), GetSysColor(COLOR_WINDOW));
        // The window lacks the focus, and TVS_SHOWSELALWAYS then shows the selection in the button
        // face colour.
        EXPECT_EQ(PixelOf(window, onLabel), GetSysColor(COLOR_BTNFACE));
    }
}

} // namespace
