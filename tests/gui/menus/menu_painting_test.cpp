#include <norvane/gui/gdi/mem_dc.h>
#include <norvane/gui/menus/menu_bar.h>
#include <norvane/gui/menus/owner_draw_menu.h>
#include <norvane/gui/theme/theme_manager.h>

#include "support/desktop.h"
#include "support/host_test.h"

#include <gmock/gmock.h>

using namespace support;
namespace Palette = standin::Palette;

namespace {

// Fills the bitmap before each painting, so a pixel that still has this colour was not painted.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kGreen = RGB(0, 0xC0, 0);

/// Paints single items into a bitmap.
class Painting : public HostTest {
protected:
    static constexpr NRect kCanvas{0, 0, 260, 40};
    // Leaves a margin on each side of the canvas, so painting outside the item shows up when the
    // whole canvas is searched.
    static constexpr NRect kItem{20, 4, 240, 26};

    Painting() { canvas.Create(kCanvas.right, kCanvas.bottom); }

    // Clears the log along with the pixels, so that both describe the next painting only.
    void Wipe()
    {
        standin::Fill(canvas.GetHdc(), kCanvas, kUntouched);
        host.drawn.Clear();
    }

    COLORREF Pixel(int x, int y) { return GetPixel(canvas.GetHdc(), x, y); }

    /// The box around the pixels of that colour in `area`.
    NRect Inked(COLORREF color, const NRect& area = kCanvas)
    {
        // GDI may hold drawing calls back in a batch, which has to be carried out before the
        // pixels are read.
        GdiFlush();
        // UnionRect ignores an empty rectangle, so the box starts with the first hit and stays
        // empty if there is none. Right and bottom are exclusive: a single pixel at (5, 6) gives
        // (5, 6, 6, 7). A box says how far the colour reaches, not that it has no holes.
        NRect box;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const NRect pixel = NRect::At({x, y}, {1, 1});
                if (canvas.GetPixel(x, y) == color)
                    UnionRect(&box, &box, &pixel);
            }
        }
        return box;
    }

    NMemDC canvas;
};

class MenuItem : public Painting {
protected:
    static constexpr int kGutterRight = kItem.left + standin::MenuSkin::kIconAreaWidth + 4;
    static constexpr NRect kGutter{kItem.left, kItem.top, kGutterRight, kItem.bottom};

    // RelayEvent and the record functions called with nullptr work on the active menu. No menu is
    // shown here, so the fixture has to name it itself.
    MenuItem() { NOwnerDrawMenu::s_pActiveMenu = &menu; }
    // The records hold their own duplicate of the icon, so this handle is still the fixture's to
    // destroy.
    ~MenuItem() override { DestroyIcon(icon); }

    // The state given here takes MFS_ flags and is kept in the record, whereas Paint takes the
    // ODS_ flags of one drawing request.
    UINT Text(const wchar_t* text, UINT row = 1, UINT state = 0)
    {
        return NOwnerDrawMenu::AddOwnerDrawText(nullptr, 1, text, nullptr, state, row);
    }
    UINT WithIcon() { return NOwnerDrawMenu::AddOwnerDrawText(nullptr, 1, L"", icon, 0, 1); }
    UINT Separator() { return NOwnerDrawMenu::AddOwnerDrawSeparator(nullptr, 0, 1); }

    /// Answers the parts that the skin drew.
    std::vector<unsigned> Paint(UINT data, UINT state = 0, const NRect& rect = kItem)
    {
        Wipe();
        DRAWITEMSTRUCT item{ODT_MENU, 0, 1, ODA_DRAWENTIRE, state, nullptr, canvas.GetHdc(), rect, data};
        LRESULT result = 0;
        EXPECT_TRUE(NOwnerDrawMenu::RelayEvent(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item), &result));
        EXPECT_EQ(result, TRUE);

        std::vector<unsigned> parts;
        for (const standin::Drawing& drawing : host.drawn.All())
            parts.push_back(drawing.state);
        return parts;
    }

    // Asks the menu object directly, so unlike Paint it does not depend on which menu is active.
    NSize Measure(UINT data)
    {
        MEASUREITEMSTRUCT item{ODT_MENU, 0, 1, 0, 0, data};
        EXPECT_TRUE(menu.OnMeasureItem(&item));
        return NSize(item.itemWidth, item.itemHeight);
    }

    // Both switches are needed: with only the menu skin disabled, the gradation look takes over.
    void UseFlatLook()
    {
        host.menuSkin.enabled = false;
        host.frameSkin.menuGradation = false;
    }

    std::map<int, COLORREF>& colors = host.menuColors.colors;
    const HICON icon = standin::Image(standin::Glyph::Cross, kGreen).ToIcon();
    NOwnerDrawMenu menu{nullptr, nullptr};
};

TEST_F(MenuItem, TheSkinIsAskedForThePartsOfEachState)
{
    using namespace MenuPart;
    // Item data that is not a record of the menu must not be read as one. It is painted like a
    // separator.
    constexpr UINT kHostsOwnData = 0x1234;
    const struct {
        UINT data, state;
        std::vector<unsigned> parts;
    } cases[] = {
        {Text(L"a", 1), 0, {Gutter, OddRow}},
        {Text(L"a", 2), ODS_CHECKED, {Gutter, EvenRow, CheckMark}},
        {Text(L"a"), ODS_SELECTED | ODS_CHECKED, {Gutter, SelectedItem, SelectedCheckMark}},
        {Text(L"a"), ODS_SELECTED | ODS_GRAYED, {Gutter, SelectedDisabledItem}},
        {WithIcon(), ODS_CHECKED, {Gutter, OddRow, CheckedIconFrame}},
        {this->Separator(), ODS_SELECTED, {Gutter, MenuPart::Separator}},
        {kHostsOwnData, 0, {Gutter, MenuPart::Separator}},
    };
    for (const auto& [data, state, parts] : cases)
        EXPECT_EQ(Paint(data, state), parts);

    // After the clearing, the old address must be treated like foreign data, in painting and in
    // measuring alike.
    const UINT freed = Text(L"a");
    NOwnerDrawMenu::ClearMenuItemInfo(nullptr);
    EXPECT_THAT(Paint(freed), testing::ElementsAre(Gutter, MenuPart::Separator));
    EXPECT_EQ(Measure(freed), Measure(kHostsOwnData));

    DRAWITEMSTRUCT ofButton{};
    ofButton.CtlType = ODT_BUTTON;
    EXPECT_FALSE(menu.OnDrawItem(&ofButton));
}

TEST_F(MenuItem, TheFlatLookFillsWithTheHostsColours)
{
    UseFlatLook();
    colors[MenuColor::OddRowBackground] = kGreen;
    // A row whose background equals its text colour would be unreadable, so the second case
    // expects a different fill, 0xE1EDEF.
    colors[MenuColor::EvenRowBackground] = colors[MenuColor::EvenRowText];
    const struct {
        UINT row, state;
        COLORREF fill;
    } cases[] = {
        {1, 0, kGreen},
        {2, 0, 0xE1EDEF},
        {1, ODS_SELECTED, Palette::Pressed},
        {1, ODS_SELECTED | ODS_DISABLED, kUntouched},
    };
    for (const auto& [row, state, fill] : cases) {
        Paint(Text(L"", row), state);
        // The texts are empty, so no glyphs mix with the fill. For the selected and disabled row
        // the untouched colour must still reach all four edges.
        EXPECT_EQ(Inked(fill, kItem), kItem) << row << ", " << state;
    }

    colors[MenuColor::SeparatorLower] = kRed;
    Paint(Separator());
    // The line lies at half the height, 4 + 22 / 2 = 15, and is one pixel thick. The lower line
    // follows directly at 16.
    const NRect line(kItem.left + standin::MenuSkin::kSeparatorIndent, 15, kItem.right, 16);
    EXPECT_EQ(Inked(Palette::Border), line);
    EXPECT_EQ(Inked(kRed), line.Moved(0, 1));

    colors[MenuColor::SelectedText] = kRed;
    Paint(Text(L""), ODS_SELECTED | ODS_CHECKED);
    // With an empty text the check mark is the only thing drawn in the selected text colour, so
    // the box is that of the mark.
    EXPECT_TRUE(kGutter.Contains(Inked(kRed).Center()));
}

TEST_F(MenuItem, TheGradationLookNeedsVisualStylesAndCopesWithAnyHeight)
{
    constexpr COLORREF kOutline = 0xEBD8A8;
    // The gradation of the frame skin stays on, and that is what separates this look from the flat
    // one.
    host.menuSkin.enabled = false;
    Paint(Text(L""));
    EXPECT_EQ(Inked(0xE3E1E1), NRect(kGutterRight, kItem.top, kGutterRight + 1, kItem.bottom));
    Paint(Text(L""), ODS_CHECKED);
    EXPECT_EQ(Inked(0xD6CFCC), NRect(kItem.left, kItem.top, kGutterRight - 2, kItem.bottom));

    const struct {
        int height;
        COLORREF lastRow;
    } cases[] = {{22, 0xF4ECDB}, {24, 0xF5F0E4}, {30, 0xF3F1EC}, {10, 0xF4F0E5}, {3, 0xF5F2EC}};
    for (const auto& [height, lastRow] : cases) {
        Paint(Text(L""), ODS_SELECTED, NRect::At(kItem.TopLeft(), {kItem.Width(), height}));
        EXPECT_EQ(Pixel(100, kItem.top), kOutline);
        // The last row inside the outline is at height - 2: for a height of 22 the item covers
        // rows 4 to 25 and the row looked at is 24. With a height of 3 it is row 5, the only one
        // between the two edges.
        EXPECT_EQ(Pixel(100, kItem.top + height - 2), lastRow) << height;
    }
    // These heights leave no row between the edges. An item of height 2 covers rows 10 and 11, so
    // row 12 is the first that must stay untouched; a negative height must not paint there either.
    for (const int height : {2, 1, 0, -5}) {
        Paint(Text(L""), ODS_SELECTED, NRect::At({20, 10}, {kItem.Width(), height}));
        EXPECT_EQ(Pixel(100, 12), kUntouched) << height;
    }

    // Nothing else has changed since the loop, so the flat fill that follows is due to the missing
    // theme manager alone.
    NfxGetThemeManager()->Finalize();
    Paint(Text(L""), ODS_SELECTED);
    EXPECT_EQ(Inked(Palette::Pressed), kItem);
}

TEST_F(MenuItem, TheLabelIsAtTheLeftAndTheAcceleratorAtTheRightWhenItIsWanted)
{
    colors[MenuColor::OddRowText] = kRed;
    const UINT item = Text(L"Home\tIII");
    const NSize withoutAccelerator = Measure(item);
    Paint(item);
    const NRect label = Inked(kRed);
    EXPECT_NEAR(label.left, kItem.left + standin::MenuSkin::kTextIndent, 3);
    EXPECT_NEAR(label.Center().y, kItem.Center().y, 2);
    // The accelerator would be drawn in the same red, so a box that ends before the middle also
    // shows that it was left out.
    EXPECT_LT(label.right, kItem.Center().x);

    // A default item is set in a wider, bolder face. The flag goes into the record and not into
    // the drawing request.
    Paint(Text(L"Home", 1, MFS_DEFAULT));
    EXPECT_GT(Inked(kRed).Width(), label.Width());

    // The record made above is used again: the property is looked up while painting and measuring,
    // not when the record is made.
    menu.SetProperty(MenuProperty::Accelerators, TRUE);
    Paint(item);
    EXPECT_NEAR(Inked(kRed).right, kItem.right - 16, 8);
    EXPECT_GT(Measure(item).cx, withoutAccelerator.cx);
}

TEST_F(MenuItem, TheFontChangesWhenTheHostSaysThatItsSkinHas)
{
    const UINT item = Text(L"Some text");
    const NSize before = Measure(item);
    host.skinEx.menuFontHeight = -30;
    // The font is kept between requests, so a change in the skin has no effect until OnSkinChanged
    // drops it.
    EXPECT_EQ(Measure(item), before);
    NOwnerDrawMenu::OnSkinChanged();
    // A negative font height counts the characters without their internal leading, so the full
    // line comes out higher than 30.
    EXPECT_GT(Measure(item).cy, 30);

    NRect needed;
    EXPECT_GT(NOwnerDrawMenu::DrawTextImpl(canvas.GetHdc(), L"a", &needed, DT_CALCRECT), 30);

    // Without a font name the row falls back to the fixed height of the skin.
    host.skinEx.menuFontName.clear();
    NOwnerDrawMenu::OnSkinChanged();
    EXPECT_EQ(Measure(item).cy, standin::MenuSkin::kRowHeight);
    EXPECT_EQ(Measure(Separator()).cy, standin::MenuSkin::kSeparatorHeight);
}

TEST_F(MenuItem, DisabledTextIsEmbossedOnlyInAnUnthemedUnselectedRow)
{
    host.skinEx.menuFontHeight = -20;
    colors[MenuColor::SeparatorLower] = kRed;
    // Each of the last three cases differs from the first in one condition, and each alone is
    // enough to stop the embossing. The dim text has to appear in all four; the red of
    // SeparatorLower shows the embossed copy.
    const struct {
        bool embosses, themed;
        UINT state;
        bool embossed;
    } cases[] = {
        {true, false, ODS_GRAYED, true},
        {false, false, ODS_GRAYED, false},
        {true, true, ODS_GRAYED, false},
        {true, false, ODS_GRAYED | ODS_SELECTED, false},
    };
    for (const auto& [embosses, themed, state, embossed] : cases) {
        host.menuColors.embossesDisabledText = embosses;
        host.menuColors.menuWindowThemed = themed;
        Paint(Text(L"HIT"), state);
        EXPECT_FALSE(Inked(Palette::DimText).IsEmpty());
        EXPECT_EQ(!Inked(kRed).IsEmpty(), embossed);
    }
}

TEST_F(MenuItem, ADisabledIconIsGreyUnlessTheMenuWantsItInColour)
{
    const NPoint center = kGutter.Center();
    Paint(WithIcon());
    EXPECT_EQ(Pixel(center.x, center.y), kGreen);
    Paint(WithIcon(), ODS_GRAYED);
    // The three channels are equal, so the green of the icon is gone and only its brightness is
    // left.
    EXPECT_EQ(Pixel(center.x, center.y), 0xCACACAu);
    menu.SetProperty(MenuProperty::ColorDisabledIcons, TRUE);
    Paint(WithIcon(), ODS_GRAYED);
    EXPECT_EQ(Pixel(center.x, center.y), kGreen);
}

TEST_F(MenuItem, WithoutTheHostsSkinItHasTheSystemsMeasuresAndColours)
{
    host.offers.WithholdAll();
    NfxGetThemeManager()->Finalize();
    const UINT item = Text(L"Some text");
    // The system's font and metrics vary between machines, so the sizes are only compared with
    // each other or with a lower bound.
    EXPECT_GE(Measure(item).cy, 16);
    EXPECT_GT(Measure(item).cx, Measure(Text(L"S")).cx);
    EXPECT_LT(Measure(Separator()).cy, Measure(item).cy);

    Paint(item);
    EXPECT_EQ(Inked(GetSysColor(COLOR_MENU), kItem), kItem);
    Paint(item, ODS_SELECTED);
    EXPECT_EQ(Inked(GetSysColor(COLOR_HIGHLIGHT)), kItem);
}

class MenuBar : public Painting {
protected:
    MenuBar()
    {
        // A tool bar made with CreateWindow has to be told the size of TBBUTTON before buttons are
        // added.
        SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        bar.Install(toolBar);
        host.skinColors.colors = {{SkinColor::MenuBarText, kRed},
                                  {SkinColor::MenuBarHighlightText, kGreen},
                                  {SkinColor::MenuBarHighlight, Palette::Accent}};
    }

    void AddButton(int command, const std::wstring& text)
    {
        TBBUTTON button{I_IMAGENONE, command, TBSTATE_ENABLED, BTNS_AUTOSIZE, {}, 0, INT_PTR(text.c_str())};
        SendMessageW(toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }

    // Plays the notification of the tool bar for one button. The command has to be that of a
    // button added before. True means that the bar took the drawing over and told the tool bar to
    // skip its own.
    bool Paint(UINT state, int command = 1)
    {
        Wipe();
        NMTBCUSTOMDRAW draw{};
        draw.nmcd = {
            {toolBar, 0, UINT(NM_CUSTOMDRAW)}, CDDS_ITEMPREPAINT, canvas.GetHdc(), kItem, DWORD(command), state, 0};
        draw.nStringBkMode = TRANSPARENT;
        LRESULT result = 0;
        return bar.CustomDraw(0, reinterpret_cast<LPARAM>(&draw), &result) && result == CDRF_SKIPDEFAULT;
    }

    // The order of these members matters: the tool bar needs the window as its parent, and the bar
    // goes first on destruction, while both windows still exist.
    TestWindow window;
    const HWND toolBar = CreateWindowW(TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST, 0,
                                       0, 300, 30, window, nullptr, nullptr, nullptr);
    NMenuBar bar;
};

TEST_F(MenuBar, ARealToolBarIsPaintedThroughTheSkinUntilItIsUninstalled)
{
    // The tool bar sends its custom draw notifications to the parent, which has to pass them on to
    // the bar. An empty answer leaves the message to the window's usual handling.
    window.handler = [&](HWND, const Message& message) {
        LRESULT result = 0;
        const bool handled = message.id == WM_NOTIFY && bar.CustomDraw(message.wParam, message.lParam, &result);
        return handled ? std::optional(result) : std::nullopt;
    };
    AddButton(1, L"&File");
    AddButton(2, L"&View");
    SendMessageW(toolBar, TB_PRESSBUTTON, 2, TRUE);
    NRect pressed;
    SendMessageW(toolBar, TB_GETRECT, 2, reinterpret_cast<LPARAM>(&pressed));

    // Pressing a button may already have caused a painting, which must not be counted.
    host.drawn.Clear();
    Repaint(toolBar);
    // Both buttons are painted, but only the pressed one asks the skin for a background.
    ASSERT_EQ(host.drawn.Count("DrawMenuBarItem"), 1);
    EXPECT_EQ(host.drawn.Last("DrawMenuBarItem")->rect, pressed.Shrunk(0, 1));

    // The handler still forwards the notifications, so the count stays at 1 only because the bar
    // no longer acts on them.
    bar.Uninstall();
    Repaint(toolBar);
    EXPECT_EQ(host.drawn.Count("DrawMenuBarItem"), 1);
}

TEST_F(MenuBar, OnlyPressedCheckedAndHotButtonsHaveABackground)
{
    // The stock system font is a bitmap font, so its strokes have the pure text colour that Inked
    // searches for.
    SendMessageW(toolBar, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
    AddButton(1, L"File");
    // Pressed wins over checked and checked over hot, while a disabled button gets no background
    // even when hot. The text colour follows the background: green with one, red without.
    const struct {
        UINT item;
        std::optional<unsigned> drawn;
    } cases[] = {
        {CDIS_SELECTED | CDIS_CHECKED | CDIS_HOT, SkinState::Pressed},
        {CDIS_CHECKED | CDIS_HOT, SkinState::Checked},
        {CDIS_HOT, SkinState::Hot},
        {CDIS_HOT | CDIS_DISABLED, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& [item, drawn] : cases) {
        EXPECT_TRUE(Paint(item));
        const auto last = host.drawn.Last("DrawMenuBarItem");
        EXPECT_EQ(last ? std::optional(last->state) : std::nullopt, drawn);
        EXPECT_NEAR(Inked(drawn ? kGreen : kRed).Center().x, kItem.Center().x, 2);
    }
}

TEST_F(MenuBar, WithoutTheSkinItIsFilledOrInTheClassicLookFramed)
{
    host.skin.enabled = false;
    Paint(CDIS_HOT);
    EXPECT_EQ(Inked(Palette::Accent), kItem.Shrunk(0, 1));

    NfxGetThemeManager()->Finalize();
    Paint(CDIS_HOT);
    // The classic frame runs along the full item and not the shrunk one. Otherwise both corners
    // would still have the untouched colour and the comparison would fail.
    const COLORREF light = Pixel(kItem.left, kItem.top);
    const COLORREF dark = Pixel(kItem.right - 1, kItem.bottom - 1);
    EXPECT_GT(GetGValue(light), GetGValue(dark));
    Paint(CDIS_SELECTED);
    // A pressed button swaps the edges, so the dark one is now at the top left.
    EXPECT_EQ(Pixel(kItem.left, kItem.top), dark);

    host.menuBar3D = false;
    host.offers.WithholdAll();
    Paint(CDIS_HOT);
    EXPECT_EQ(Inked(GetSysColor(COLOR_HIGHLIGHT)), kItem.Shrunk(0, 1));
}

TEST_F(MenuBar, ATextOfAnyLengthIsDrawn)
{
    SendMessageW(toolBar, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
    AddButton(1, std::wstring(2000, L'H'));
    EXPECT_TRUE(Paint(0));
    // The whole canvas is searched, 20 pixels wider than the item on each side, so text that ran
    // past the item would make the box too wide.
    EXPECT_NEAR(Inked(kRed).Width(), kItem.Width(), 6);
}

} // namespace
