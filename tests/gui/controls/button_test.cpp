/*
 * Checks owner-drawn buttons by drawing them into pictures, comparing pixels and reading the list
 * of calls that a recording skin keeps. Nearly all tests share a fixture whose owner window passes
 * WM_DRAWITEM back to the button, so real paints and direct calls of DrawItem end in the same
 * drawing code. Whether the button is hot comes from the cursor and a polling timer, not from the
 * item state, so tests bring the hover about first and then ask for a drawing. Tests that run
 * through the tiers switch the host before they draw.
 */
#include <norvane/gui/controls/button.h>
#include <norvane/gui/controls/drop_down_button.h>
#include <norvane/gui/gdi/window_dc.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/tiers.h"

#include <vsstyle.h>

#include <algorithm>

using namespace support;

namespace {

constexpr unsigned kId = 31;
// Has to equal the id that the button gives its own hover timer, since the tests both fake its
// ticks and check whether it is running.
constexpr UINT_PTR kHoverTimerId = 50;
constexpr NSize kSize(120, 30);
constexpr NRect kFace = NRect::At({}, kSize);

/// A colour that no button draws in.
Picture Paper()
{
    return Picture(kSize, RGB(255, 0, 255));
}

/// What the owner erases with.
Picture Background()
{
    return Picture(kSize, GetSysColor(COLOR_BTNFACE));
}

// The class under test is a template parameter, so typed tests reach these members through this->,
// while tests on a fixed class name them directly.
template <class Class>
class ButtonTest : public HostTest {
protected:
    ButtonTest()
    {
        owner.handler = [this](HWND, const Message& message) -> std::optional<LRESULT> {
            if (message.id != WM_DRAWITEM)
                return std::nullopt;
            return button.DrawItem(message.wParam, reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam));
        };
        Create();
    }

    // Places the face at (20, 20) in the owner, so it covers x from 20 to 140 and y from 20 to 50.
    void Create()
    {
        NRect rect = kFace.Moved(20, 20);
        EXPECT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, &rect, owner, kId));
    }

    // Calls DrawItem directly on a sheet of paper, without a paint message. Whatever still has the
    // paper's colour afterwards was left alone by the button, which lets tests measure what it
    // drew. The argument takes ODS_ flags and says nothing about hovering.
    Picture Drawn(UINT itemState = 0)
    {
        const Picture picture = Paper();
        DRAWITEMSTRUCT item{ODT_BUTTON, kId, 0, ODA_DRAWENTIRE, itemState, button.GetHwnd(), picture, kFace, 0};
        EXPECT_TRUE(button.DrawItem(kId, &item));
        return picture;
    }

    // Waits, because the paint may still be due, and tests for a recorded call first, because
    // there may be none yet.
    bool Shows(unsigned state, std::string_view what = "DrawButton")
    {
        return WaitUntil([&] { return host.drawn.Last(what) && host.drawn.Last(what)->state == state; });
    }

    // Moves the real cursor as well as sending messages, and sends the timer tick itself, so that
    // the button is hot on return and a test can draw at once.
    void Hover()
    {
        MoveCursorTo(button.GetHwnd(), kFace.Center());
        button.SendMessageW(WM_MOUSEMOVE, 0, 0);
        button.SendMessageW(WM_TIMER, kHoverTimerId, 0);
    }

    // Goes to a point outside the button's place in the owner. A tick alone has to be enough, as
    // the button learns from its timer that the cursor has gone.
    void Leave()
    {
        MoveCursorTo(owner, {300, 300});
        button.SendMessageW(WM_TIMER, kHoverTimerId, 0);
    }

    // Declared before the button, so the button is destroyed first, while its parent window still
    // exists.
    TestWindow owner;
    Class button;
};

using ButtonClasses = testing::Types<NButton, NButtonEx, NDropDownButton>;
TYPED_TEST_SUITE(ButtonTest, ButtonClasses);

// Sends no tick, so the button's own timer must notice that the cursor has left. KillTimer then
// fails because the button has already stopped that timer.
TYPED_TEST(ButtonTest, IsHotWhileTheCursorIsOverItAndPollsNoLonger)
{
    MoveCursorTo(this->button.GetHwnd(), kFace.Center());
    this->button.SendMessageW(WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(this->Shows(SkinState::Hot));

    MoveCursorTo(this->owner, {300, 300});
    EXPECT_TRUE(this->Shows(SkinState::Normal));
    EXPECT_FALSE(this->button.KillTimer(kHoverTimerId));
}

// The difference from the paper is a rectangle, so equality with the face shows that the drawing
// reaches all four edges in both styles.
TYPED_TEST(ButtonTest, DrawsInEveryTierWithoutLeaking)
{
    const HICON icon = standin::Image(standin::Glyph::Star).ToIcon();
    this->button.SetIcon(icon);
    this->button.SetWindowTextW(L"Bookmark");
    this->Hover();
    for (const Tier tier : kAllTiers) {
        UseTier(this->host, tier);
        for (const bool flat : {false, true}) {
            this->button.SetFlatStyle(flat);
            EXPECT_EQ(this->Drawn().DifferenceFrom(Paper()), kFace) << tier;
        }
        const auto repaint = [this] {
            this->button.SetFlatStyle(!this->button.IsFlatStyle());
            Repaint(this->button.GetHwnd());
        };
        // An uncounted first run, so that objects created once and kept are not taken for leaks.
        // As the loop above ends flat, this run switches to the raised style and the next one
        // back.
        repaint();
        EXPECT_EQ(GdiObjectsLeakedBy(repaint), 0) << tier;
    }
    DestroyIcon(icon);
}

using Button = ButtonTest<NButtonEx>;

// The rows fix the order of precedence: pressed beats disabled, disabled beats hot, hot beats
// focused.
TEST_F(Button, TellsTheSkinItsStrongestState)
{
    const struct {
        bool hot;
        UINT item;
        unsigned skin;
    } cases[] = {
        {false, 0, SkinState::Normal},
        {false, ODS_FOCUS, SkinState::Focused},
        {true, ODS_FOCUS, SkinState::Hot},
        {true, ODS_DISABLED, SkinState::Disabled},
        {true, ODS_SELECTED | ODS_DISABLED, SkinState::Pressed},
    };
    for (const auto& [hot, item, skin] : cases) {
        hot ? Hover() : Leave();
        Drawn(item);
        EXPECT_EQ(host.drawn.Last("DrawButton")->state, skin);
    }
}

TEST_F(Button, DrawsTheThemesPartForItsState)
{
    // The raised row with focus adds ODS_NOFOCUSRECT, so that a focus rectangle cannot spoil the
    // comparison with the bare theme part.
    const struct {
        bool flat, hot;
        UINT item;
        const wchar_t* classList;
        int state;
    } cases[] = {
        {false, false, 0, L"Button", PBS_NORMAL},
        {false, false, ODS_FOCUS | ODS_NOFOCUSRECT, L"Button", PBS_DEFAULTED},
        {false, true, 0, L"Button", PBS_HOT},
        {false, true, ODS_SELECTED, L"Button", PBS_PRESSED},
        {true, true, ODS_FOCUS, L"ToolBar", TS_HOT},
        {true, true, ODS_SELECTED, L"ToolBar", TS_PRESSED},
    };
    UseTier(host, Tier::Theme);
    for (const auto& [flat, hot, item, classList, state] : cases) {
        const Picture expected = Background();
        const HTHEME theme = OpenThemeData(nullptr, classList);
        // BP_PUSHBUTTON also serves for the toolbar rows, because TP_BUTTON has the same value, 1.
        DrawThemeBackground(theme, expected, BP_PUSHBUTTON, state, &kFace, nullptr);
        CloseThemeData(theme);

        button.SetFlatStyle(flat);
        hot ? Hover() : Leave();
        // Drawn starts on paper but the expected picture on the owner's background, so an exact
        // match also shows that the button fills the parts that the theme leaves transparent.
        EXPECT_EQ(Drawn(item).DifferenceFrom(expected), NRect()) << classList << state;
    }
}

TEST_F(Button, DrawsClassicEdges)
{
    UseTier(host, Tier::NoServices);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    // A raised button that is pressed and focused has a black outer frame, with the shadow colour
    // one pixel further in.
    const Picture pressed = Drawn(ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(pressed.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pressed.GetPixel(1, 1), dark);

    button.SetFlatStyle(true);
    Hover();
    for (const bool sunken : {false, true}) {
        const Picture picture = Drawn(sunken ? ODS_SELECTED : 0);
        EXPECT_EQ(picture.GetPixel(0, 0), sunken ? dark : light);
        // Only the top left pixel belongs to the first colour. The other three corners, (119, 0),
        // (0, 29) and (119, 29), take the second, and pressing swaps the two.
        for (const POINT corner : {POINT{kSize.cx - 1, 0}, {0, kSize.cy - 1}, {kSize.cx - 1, kSize.cy - 1}})
            EXPECT_EQ(picture.GetPixel(corner.x, corner.y), sunken ? light : dark);
    }
}

TEST_F(Button, ShowsTheFocusRectangleUnlessSkinOrFlatStyleDecline)
{
    // Two drawings that differ only in ODS_NOFOCUSRECT cancel out everything but the focus
    // rectangle.
    const auto focusRect = [this] { return Drawn(ODS_FOCUS).DifferenceFrom(Drawn(ODS_FOCUS | ODS_NOFOCUSRECT)); };
    EXPECT_EQ(focusRect(), NRect());
    host.skin.wantsFocusRect = true;
    EXPECT_EQ(focusRect(), kFace.Shrunk(3, 3));
    button.SetFlatStyle(true);
    // A flat button that is not hot and has neither title nor glyph paints nothing at all, so the
    // paper stays as it was.
    EXPECT_EQ(Drawn(ODS_FOCUS).DifferenceFrom(Paper()), NRect());
}

TEST_F(Button, PlacesItsGlyph)
{
    button.SetImageListEx(&host.glyphs, standin::Glyph::Home);
    // Clears the record first, so an earlier drawing cannot be mistaken for this one. If no glyph
    // is drawn, the result is (0, 0).
    const auto place = [this](UINT itemState = 0) {
        host.drawn.Clear();
        Drawn(itemState);
        return host.drawn.Last("DrawListImage").value_or(standin::Drawing()).rect.TopLeft();
    };
    // A glyph of 16 by 16 is centred: (120 - 16) / 2 = 52 and (30 - 16) / 2 = 7. Pressing shifts
    // it by one pixel each way, and a title sends it to the left edge.
    EXPECT_EQ(place(), NPoint(52, 7));
    EXPECT_EQ(place(ODS_SELECTED), NPoint(53, 8));
    button.SetWindowTextW(L"Home");
    EXPECT_EQ(place(), NPoint(6, 7));

    host.buttonSkin.showsGlyphBesideText = false;
    EXPECT_EQ(place(), NPoint());
    button.SetWindowTextW(L"");
    EXPECT_EQ(place(), NPoint(52, 7));
    host.offers.Withhold(NIButtonSkin::kIid);
    EXPECT_EQ(place(), NPoint());
}

TEST_F(Button, CentresItsTitleInWhatEachKindOfGlyphLeaves)
{
    const Picture bare = Drawn();
    button.SetWindowTextW(L"HH");
    button.SetIcon(nullptr);
    const NRect title = Drawn().DifferenceFrom(bare);
    EXPECT_NEAR(title.Center().x, kFace.Center().x, 1);

    button.SetImageListEx(&host.glyphs, standin::Glyph::Home);
    const NRect both = Drawn().DifferenceFrom(bare);
    // The glyph takes 6 + 16 = 22 pixels on the left. The title is centred in the rest, so its
    // middle moves by half of that, from 60 to 71.
    EXPECT_EQ(both.right, title.right + 11);

    button.SetImageList(host.glyphs.Handle(), standin::Glyph::Home);
    EXPECT_EQ(Drawn().DifferenceFrom(bare), both);
    const HICON icon = standin::Image(standin::Glyph::Home).ToIcon();
    button.SetIcon(icon);
    EXPECT_EQ(Drawn().DifferenceFrom(bare), both);
    DestroyIcon(icon);
}

TEST_F(Button, LooksDisabledInEveryTier)
{
    button.SetWindowTextW(L"Apply");
    button.SetFlatStyle(true);
    // A flat button that is not hot draws no face, so the title alone has to show the difference.
    for (const Tier tier : kAllTiers) {
        UseTier(host, tier);
        EXPECT_FALSE(Drawn(ODS_DISABLED).DifferenceFrom(Drawn()).IsEmpty()) << tier;
    }
}

TEST_F(Button, SharesTheHostsImageListWithItsCopies)
{
    button.SetImageListEx(&host.glyphs, 0);
    // Choosing another image of the same list must not add a reference; the copy below accounts
    // for the second one.
    button.SetImageListEx(&host.glyphs, 1);
    {
        const NButtonEx copy(button);
        EXPECT_EQ(ReferencesTo(&host.glyphs), 2);
    }
    button.SetImageListEx(nullptr, 0);
    EXPECT_EQ(ReferencesTo(&host.glyphs), 0);
    Drawn();
    EXPECT_EQ(host.drawn.Count("DrawListImage"), 0);
}

TEST_F(Button, StaysHotUntilAPressEnds)
{
    Hover();
    button.SetCapture();
    // The tick comes with the cursor outside, but the capture stands for a press in progress and
    // must keep the button hot. Once it is released, the button cools without a tick from the
    // test.
    Leave();
    Drawn();
    EXPECT_EQ(host.drawn.Last("DrawButton")->state, SkinState::Hot);
    ReleaseCapture();
    EXPECT_TRUE(Shows(SkinState::Normal));
}

TEST_F(Button, CountsADoubleClickAsTwoClicks)
{
    const LPARAM inside = MAKELPARAM(5, 5);
    MoveCursorTo(button.GetHwnd(), {5, 5});
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        button.SendMessageW(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, inside);
        // Delivers button-down messages posted to the button before the next button-up is sent, so
        // that the second click has both its halves.
        for (MSG posted; PeekMessageW(&posted, button.GetHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);)
            DispatchMessageW(&posted);
    }
    EXPECT_EQ(std::ranges::count(owner.Received(WM_COMMAND), MAKEWPARAM(kId, BN_CLICKED), &Message::wParam), 2);
}

TEST_F(Button, LosesItsFlatFaceWhenAKeyReleasesIt)
{
    button.SetFlatStyle(true);
    Repaint(owner);
    // Presses as the keyboard does, without the mouse, so the button is not hot when it is
    // released. A flat button then has no face, and the owner's colour must show through again.
    button.SendMessageW(BM_SETSTATE, TRUE, 0);
    UpdateWindow(button.GetHwnd());
    EXPECT_EQ(PixelOf(button.GetHwnd(), kFace.Center()), standin::Palette::Pressed);
    button.SendMessageW(BM_SETSTATE, FALSE, 0);
    UpdateWindow(button.GetHwnd());
    EXPECT_EQ(PixelOf(button.GetHwnd(), kFace.Center()), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Button, KeepsNothingOfItsEmbossedTitleWhenFlatAndEnabledAgain)
{
    // Reads the screen instead of calling Drawn, because only the real window can keep pixels from
    // an earlier paint. UpdateWindow carries out any paint that is due.
    const auto shown = [this] {
        UpdateWindow(button.GetHwnd());
        const Picture picture(kSize);
        BitBlt(picture, 0, 0, kSize.cx, kSize.cy, NClientDC(button.GetHwnd()), 0, 0, SRCCOPY);
        return picture;
    };
    button.SetWindowTextW(L"Apply");
    button.SetFlatStyle(true);
    Repaint(owner);
    const Picture enabled = shown();
    button.EnableWindow(false);
    EXPECT_NE(shown().DifferenceFrom(enabled), NRect());
    button.EnableWindow(true);
    EXPECT_EQ(shown().DifferenceFrom(enabled), NRect());
}

TEST_F(Button, StartsAfreshOnAnotherWindow)
{
    Hover();
    button.DestroyWindow();
    const HWND plain =
        CreateWindowW(WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE, 200, 20, 120, 30, owner, nullptr, nullptr, nullptr);
    DRAWITEMSTRUCT item{};
    item.hwndItem = plain;
    EXPECT_FALSE(button.DrawItem(0, &item));

    // The second call must succeed without registering the themes again, so the count stays at 2.
    EXPECT_TRUE(button.Install(plain) && button.Install(plain));
    EXPECT_EQ(NfxGetThemeManager()->GetThemeCount(plain), 2u);
    Repaint(plain);
    // The button was hot when its first window was destroyed, and that must not carry over.
    EXPECT_TRUE(Shows(SkinState::Normal));

    Hover();
    EXPECT_TRUE(button.KillTimer(kHoverTimerId));
    // The check above has removed the timer, so another takes its place to show that Uninstall
    // stops it.
    button.SetTimer(kHoverTimerId, 10, nullptr);
    button.Uninstall();
    EXPECT_FALSE(KillTimer(plain, kHoverTimerId));
}

using DropDownButton = ButtonTest<NDropDownButton>;

TEST_F(DropDownButton, ShowsAnArrowAndCanDoWithoutTheSkin)
{
    button.SetFlatStyle(true);
    // Flat, not hot and without a title, the button draws just its arrow, so the difference is the
    // arrow's own rectangle. It is wider than high and centred near (110, 15).
    const NRect arrow = Drawn().DifferenceFrom(Paper());
    EXPECT_GT(arrow.Width(), arrow.Height());
    EXPECT_NEAR(arrow.Center().x, kSize.cx - 10, 2);
    EXPECT_NEAR(arrow.Center().y, kFace.Center().y, 2);

    button.EnableSkin(false);
    host.drawn.Clear();
    Drawn(ODS_SELECTED);
    button.SetFlatStyle(false);
    Drawn();
    // With the skin disabled, neither the pressed flat button nor the raised one may call it.
    EXPECT_TRUE(host.drawn.All().empty());
}

} // namespace
