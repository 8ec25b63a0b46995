#include <norvane/gui/controls/edit.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/tiers.h"

#include <vsstyle.h>

using namespace support;

namespace {

constexpr unsigned kId = 12;
constexpr UINT_PTR kHoverTimerId = 50;
constexpr NRect kFrame(0, 0, 100, 24);

class Edit : public HostTest {
protected:
    Edit()
    {
        NRect rect = kFrame;
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, &rect, owner, kId));
    }

    NRect InnerRect()
    {
        NRect rect = ScreenRectOf(edit.GetEditHwnd());
        edit.ScreenToClient(&rect);
        return rect;
    }

    Picture Erased()
    {
        const Picture picture(kFrame.Size(), RGB(255, 0, 255));
        EXPECT_EQ(edit.SendMessageW(WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.GetHdc()), 0), 1);
        return picture;
    }

    bool Shows(unsigned state)
    {
        return WaitUntil([&] {
            const auto frame = host.drawn.Last("DrawEditFrame");
            return frame && frame->state == state;
        });
    }

    TestWindow owner;
    NEdit edit;
};

TEST_F(Edit, KeepsTheTextBoxInsideItsBorder)
{
    EXPECT_EQ(InnerRect(), NRect::At({3, 3}, {94, 18}));
    edit.MoveWindow(10, 10, 200, 30, true);
    EXPECT_EQ(InnerRect(), NRect::At({3, 3}, {194, 24}));

    SendMessageW(edit.GetEditHwnd(), WM_CHAR, L'x', 0);
    EXPECT_EQ(TextOf(edit.GetEditHwnd()), L"x");
    EXPECT_TRUE(owner.Received(WM_COMMAND).empty());
}

TEST_F(Edit, GetsItsBorderInAWindowThatIsShownAlready)
{
    UpdateWindow(edit.GetHwnd());
    EXPECT_EQ(PixelOf(edit.GetHwnd(), {kFrame.Center().x, 0}), standin::Palette::Border);
}

TEST_F(Edit, StaysHotInsideTheTextBoxOnceTheCursorHasCrossedTheBorder)
{
    edit.SendMessageW(WM_TIMER, kHoverTimerId, 0);
    EXPECT_FALSE(edit.KillTimer(kHoverTimerId));

    edit.SendMessageW(WM_MOUSEMOVE, 0, 0);
    for (int visit = 0; visit < 2; ++visit) {
        MoveCursorTo(edit.GetHwnd(), kFrame.Center());
        EXPECT_TRUE(Shows(SkinState::Hot));
        MoveCursorTo(owner, {300, 300});
        EXPECT_TRUE(Shows(SkinState::Normal));
    }
}

TEST_F(Edit, DrawsTheThemedAndTheClassicBorder)
{
    UseTier(host, Tier::Theme);
    const Picture themed(kFrame.Size(), GetSysColor(COLOR_BTNFACE));
    const HTHEME theme = OpenThemeData(nullptr, L"Edit");
    DrawThemeBackground(theme, themed, EP_EDITTEXT, ETS_NORMAL, &kFrame, nullptr);
    CloseThemeData(theme);
    EXPECT_EQ(Erased().DifferenceFrom(themed), NRect());

    UseTier(host, Tier::NoServices);
    const Picture classic = Erased();
    EXPECT_EQ(classic.GetPixel(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(classic.GetPixel(2, 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(Edit, LeaksNothingInAnyTier)
{
    for (const Tier tier : kAllTiers) {
        UseTier(host, tier);
        EXPECT_EQ(GdiObjectsLeakedBy([this] { Repaint(edit.GetHwnd()); }), 0) << tier;
    }
}

TEST_F(Edit, OwnsItsWindowsAlone)
{
    EXPECT_FALSE(edit.Install(owner) || edit.Uninstall());
    EXPECT_FALSE(NEdit(edit).DestroyWindow());
    EXPECT_TRUE(IsWindow(edit.GetEditHwnd()));

    DestroyWindow(owner);
    EXPECT_EQ(edit.GetEditHwnd(), nullptr);
}

TEST_F(Edit, ForgetsATextBoxThatItsCallerDestroyed)
{
    DestroyWindow(edit.GetEditHwnd());
    EXPECT_EQ(edit.GetEditHwnd(), nullptr);
}

HWND WINAPI CreateNoTextBox(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* data)
{
    if (lstrcmpiW(className, WC_EDITW) == 0)
        return nullptr;
    return CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menu, instance, data);
}

TEST_F(Edit, LeavesNoFrameWhenTheTextBoxCannotBeMade)
{
    EXPECT_TRUE(edit.DestroyWindow());
    const ImportHook hook("CreateWindowExW", CreateNoTextBox);
    NRect rect = kFrame;
    EXPECT_FALSE(edit.Create(WS_CHILD, &rect, owner, kId));
    EXPECT_EQ(GetDlgItem(owner, kId), nullptr);
}

} // namespace
