/*
 * Drives a real window that wears the skin and checks what a user would meet: rectangles, pixels,
 * hit test codes, tooltips and menus. The Frame fixture offers its window's messages to the
 * manager first and handles creation and painting itself when the manager declines. Mouse input
 * arrives through the message queue, so tests wait for a button state or a received message before
 * they look at the outcome. Changes to the host's skin settings are followed by OnSkinChanged, and
 * button positions come from what the skin last logged as drawn. FrameWithoutSkin has no such
 * procedure and calls a manager of its own directly.
 */
#include <norvane/gui/skin/frame_skin_manager.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/registry.h"
#include "support/script.h"

#include <gmock/gmock.h>

#include <shellapi.h>

using namespace support;
namespace Palette = standin::Palette;

namespace {

constexpr NRect kStart(200, 150, 700, 450);
constexpr int kBorder = standin::FrameSkin::kBorder;
constexpr int kCaption = standin::FrameSkin::kCaptionHeight;
// The lParam of this message holds the screen point where the window menu opens, which
// WindowMenuAfter reads back.
constexpr UINT kPopUpWindowMenu = 0x313;
constexpr DWORD kClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;
constexpr COLORREF kIconColor = RGB(0x10, 0x90, 0x40);

NRect Screen()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

/// The test program has no icon resource of its own.
HANDLE WINAPI LoadHostIcon(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT)
{
    const bool isHostIcon = module == GetModuleHandleW(nullptr) && name == MAKEINTRESOURCEW(128) && type == IMAGE_ICON;
    return isHostIcon ? standin::Image(standin::Glyph::Cross, kIconColor).ToIcon() : nullptr;
}

/// A secondary monitor to the right of and below the first, with a taskbar at its top.
BOOL WINAPI OnSecondMonitor(HMONITOR, MONITORINFO* info)
{
    *info = {sizeof(*info), {300, 100, 1100, 700}, {300, 140, 1100, 700}, 0};
    return TRUE;
}

class Frame : public HostTest {
protected:
    Frame()
    {
        // The window exists by now and has been through WM_CREATE, since members are built before
        // this body runs. The short delay brings tooltips up quickly, and the long time keeps them
        // from closing by themselves in the middle of a test.
        host.mainWindow = window;
        NFrameSkinManager::s_dwToolTip_ShowDelayTime = 20;
        NFrameSkinManager::s_dwToolTip_AutoPopTime = 60'000;
    }

    // An empty result means that neither the manager nor the fixture has answered the message. The
    // manager is asked even before WM_CREATE hands it the window, because Windows sends messages
    // such as WM_NCCREATE earlier.
    std::optional<LRESULT> Procedure(HWND hwnd, const Message& message)
    {
        LRESULT result = 0;
        if (manager->WindowProc(hwnd, message.id, message.wParam, message.lParam, standin::FrameDefaultProc, hwnd,
                                &result))
            return result;

        switch (message.id) {
        case WM_CREATE:
            manager->OnWindowCreate(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The fill gives the client area a colour of its own, so that PixelAt can tell it from
            // the frame.
            standin::Fill(BeginPaint(hwnd, &paint), ClientRectOf(hwnd), Palette::Surface);
            EndPaint(hwnd, &paint);
            return 0;
        }
        default:
            return std::nullopt;
        }
    }

    NRect ClientOnScreen() const
    {
        // MapWindowPoints converts the two corners of the rectangle in place, hence the count of
        // 2.
        NRect client = ClientRectOf(window);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }

    COLORREF PixelAt(POINT screenPoint) const
    {
        const NRect rect = ScreenRectOf(window);
        // A window DC has its origin at the window's top left corner and covers the frame too, so
        // the screen point is made relative to the window and not to the client area.
        const HDC dc = GetWindowDC(window);
        const COLORREF color = GetPixel(dc, screenPoint.x - rect.left, screenPoint.y - rect.top);
        ReleaseDC(window, dc);
        return color;
    }

    LRESULT HitAt(POINT point) const { return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)); }

    /// Where the user sees the button that the skin logs under `name`.
    NRect Button(std::string_view name)
    {
        // Repainting first makes the last log entry describe the present layout, not one from
        // before a move or a skin change.
        Repaint(window);
        const NRect rect = ScreenRectOf(window);
        // A maximized window hides its borders, so what the skin draws appears kBorder further
        // left and up than it is logged.
        const int hidden = IsZoomed(window) ? kBorder : 0;
        // A button that has not been drawn makes value() throw, which fails the test. A maximized
        // window, for instance, has a restore button in place of the maximize one.
        return host.drawn.Last(name).value().rect.Moved(rect.left - hidden, rect.top - hidden);
    }

    bool WaitForState(std::string_view button, unsigned state)
    {
        return WaitUntil([&] { return host.drawn.Last(button).value().state == state; });
    }

    void Click(std::string_view button)
    {
        const NPoint center = Button(button).Center();
        SendMouse(center);
        // The button has to turn hot before the press, so that the manager already tracks the
        // cursor when both halves of the click arrive together. A failed assertion only leaves
        // this helper; the calling test goes on.
        ASSERT_TRUE(WaitForState(button, SkinState::Hot));
        SendMouse(center, kClick);
    }

    void Drag(NPoint from, int dx, int dy)
    {
        // Messages kept from an earlier drag would make the script release the button at once.
        window.ForgetReceived();
        Script script;
        // The press starts the system's modal move or size loop, which holds the thread until the
        // button comes up. The release must therefore come from the script, once WM_ENTERSIZEMOVE
        // shows that the loop is running.
        script.When([&] { return !window.Received(WM_ENTERSIZEMOVE).empty(); },
                    [&] {
                        SendMouse({from.x + dx, from.y + dy}, MOUSEEVENTF_LEFTUP);
                    });
        SendMouse(from, MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(WaitUntil([&] { return !window.Received(WM_EXITSIZEMOVE).empty(); }));
    }

    /// Where the window menu opens after these mouse events.
    NPoint WindowMenuAfter(NPoint point, DWORD events)
    {
        window.ForgetReceived();
        Script script;
        // An open menu also runs a modal loop, so the script closes it as soon as it appears;
        // otherwise the wait below would not end with the menu gone.
        script.When([] { return OpenPopupMenus() == 1; }, EndMenu);
        SendMouse(point, events);
        EXPECT_TRUE(WaitUntil([&] { return script.IsDone(); }));
        // With no menu message received, at(0) throws instead of returning a made-up point.
        return NPoint::FromLParam(window.Received(kPopUpWindowMenu).at(0).lParam);
    }

    /// Empty while none is shown.
    std::wstring ToolTip() const
    {
        for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr));) {
            // Other windows may own tooltips as well, and a hidden one may still hold its last
            // text, so both the owner and the visibility count.
            if (GetWindow(tip, GW_OWNER) != window || !IsWindowVisible(tip))
                continue;
            wchar_t text[MAX_PATH] = {};
            // The tool is looked up by its window and the id 1; if either differed from what the
            // manager registers, the text would stay empty.
            NToolInfo tool(0, window, 1, nullptr, nullptr, text);
            SendMessageW(tip, TTM_GETTEXTW, std::size(text), tool);
            return text;
        }
        return {};
    }

    // Checks the whole way from hovering to the text shown. It can be called for one button after
    // another, since it makes both moves afresh each time.
    void ExpectToolTip(std::string_view button, std::wstring_view text)
    {
        const NPoint center = Button(button).Center();
        // The first move is a non-client one and takes the capture; only the next starts the tooltip.
        SendMouse({center.x - 1, center.y});
        ASSERT_TRUE(WaitForState(button, SkinState::Hot));
        SendMouse(center);
        EXPECT_TRUE(WaitUntil([&] { return ToolTip() == text; })) << button;
    }

    void SwitchSkin(bool on)
    {
        host.frameSkin.enabled = on;
        manager->OnSkinChanged();
    }

    bool HasRegion() const
    {
        RECT box;
        // GetWindowRgnBox reports ERROR for a window that has no region set.
        return GetWindowRgnBox(window, &box) != ERROR;
    }

    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // plain border alone would pass a test for nonzero.
    bool HasSystemCaption() const { return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

    // The order of these members matters: creating the window runs Procedure, which already needs
    // the manager, and the icon hook and the skin's description have to be in place before that.
    // Destruction goes the other way, so the window ends first.
    const ImportHook iconHook{"LoadImageW", LoadHostIcon};
    const fs::path skinFile = WriteBytes(host.folders[HostFolder::Skin] / L"skin.ini", "[Controls]\nOther=1\n");
    NFrameSkinManager* manager = NfxGetFrameSkinManager();
    TestWindow window{kStart, WS_OVERLAPPEDWINDOW, std::bind_front(&Frame::Procedure, this)};
};

using JapaneseFrame = Frame;

TEST_F(Frame, ANewWindowWearsTheSkinAroundItsClientArea)
{
    EXPECT_FALSE(HasSystemCaption());
    EXPECT_TRUE(HasRegion());
    // The borders take 4 pixels at the left, right and bottom, as in 200 + 4 = 204 and 450 - 4 =
    // 446, while the caption height counts from the window's top edge.
    EXPECT_EQ(ClientOnScreen(), NRect(204, 150 + kCaption, 696, 446));

    Repaint(window);
    // Right and bottom are exclusive, so 699 and 449 are the last column and row of the window.
    for (const NPoint edge : {NPoint(450, 150), NPoint(699, 300), NPoint(450, 449), NPoint(200, 300), NPoint(699, 449)})
        EXPECT_EQ(PixelAt(edge), Palette::Accent) << edge.x << ", " << edge.y;
    EXPECT_EQ(PixelAt({450, 170}), Palette::Hot);
    EXPECT_EQ(PixelAt({220, 169}), kIconColor);
    EXPECT_EQ(PixelAt({204, 440}), Palette::Surface);
}

TEST_F(Frame, IsMovedByItsCaptionAndSizedFromEveryEdgeAndCorner)
{
    // Each grip is dragged by (30, 20), and only the sides it holds may move. The point (698, 160)
    // lies on the right border but beside the caption, so it acts as the top right corner: top 150
    // + 20 = 170, right 700 + 30 = 730.
    const struct {
        NPoint grip;
        NRect result;
    } cases[] = {
        {{450, 170}, {230, 170, 730, 470}}, {{450, 151}, {200, 170, 700, 450}}, {{698, 160}, {200, 170, 730, 450}},
        {{698, 300}, {200, 150, 730, 450}}, {{690, 448}, {200, 150, 730, 470}}, {{450, 448}, {200, 150, 700, 470}},
        {{210, 448}, {230, 150, 700, 470}}, {{201, 300}, {230, 150, 700, 450}}, {{210, 151}, {230, 170, 700, 450}},
    };
    for (const auto& [grip, result] : cases) {
        MoveWindow(window, kStart.left, kStart.top, kStart.Width(), kStart.Height(), TRUE);
        Drag(grip, 30, 20);
        EXPECT_EQ(ScreenRectOf(window), result);

        NRect outline;
        GetWindowRgnBox(window, &outline);
        // The region must follow each change of size, or it would cut off the part of the window
        // that was added.
        EXPECT_EQ(outline.Size(), result.Size());
        EXPECT_EQ(HitAt(Button("DrawCloseButton").Center()), SysButtonType::Close);
    }

    // The last case left the window at (230, 170, 700, 450), so this point still grips its bottom
    // right corner. The drag is longer than the window's 470 by 280, so the minimum size must stop
    // it.
    Drag({698, 448}, -600, -400);
    EXPECT_EQ(ScreenRectOf(window).Size(), NSize(172, kCaption + kBorder));
}

TEST_F(Frame, ItsButtonsMaximizeRestoreMinimizeAndClose)
{
    Click("DrawMaximizeButton");
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(window); }));
    EXPECT_EQ(ScreenRectOf(window), Screen());
    // The top border is hidden as well, so the client area starts kBorder higher than the caption
    // height alone would put it.
    EXPECT_EQ(ClientOnScreen(), NRect(0, kCaption - kBorder, Screen().right, Screen().bottom));
    EXPECT_FALSE(HasRegion());

    Click("DrawRestoreButton");
    ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(window); }));
    EXPECT_EQ(ScreenRectOf(window), kStart);
    EXPECT_TRUE(HasRegion());

    Click("DrawMinimizeButton");
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window); }));
    // The cursor leaves the place where the minimize button comes back, so the restored window
    // does not appear beneath it.
    SendMouse({0, 0});
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(ScreenRectOf(window), kStart);

    Click("DrawCloseButton");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
}

TEST_F(Frame, AButtonReleasedElsewhereDoesNothing)
{
    const NPoint maximize = Button("DrawMaximizeButton").Center();
    // One place is outside the window and the other is a different button, which must not take the
    // release as a click of its own.
    for (const NPoint elsewhere : {NPoint(50, 50), Button("DrawCloseButton").Center()}) {
        SendMouse(maximize);
        ASSERT_TRUE(WaitForState("DrawMaximizeButton", SkinState::Hot));
        SendMouse(maximize, MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(WaitForState("DrawMaximizeButton", SkinState::Pressed));
        SendMouse(elsewhere);
        ASSERT_TRUE(WaitForState("DrawMaximizeButton", SkinState::Normal));
        // Leaving the pressed button only changes its look; the capture stays, so the release
        // still reaches the window.
        EXPECT_EQ(GetCapture(), window);

        window.ForgetReceived();
        SendMouse(elsewhere, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(WaitUntil([&] { return !window.Received(WM_LBUTTONUP).empty(); }));
        SendMouse({50, 50});
        ASSERT_TRUE(WaitUntil([] { return !GetCapture(); }));
        // Maximizing and closing would both go through WM_SYSCOMMAND, so its absence shows that
        // neither button acted.
        EXPECT_THAT(window.Received(WM_SYSCOMMAND), testing::IsEmpty());

        // Or the next press would be the second of a double click.
        SendMouse({450, 300}, kClick);
        // The count starts at the ForgetReceived above: the first release was the one elsewhere,
        // the second belongs to this click.
        ASSERT_TRUE(WaitUntil([&] { return window.Received(WM_LBUTTONUP).size() == 2; }));
    }
}

TEST_F(Frame, AButtonAnswersAndLightsUpExactlyWhereItIsDrawn)
{
    host.frameSkin.titleAlignment = SkinAlignment::None;
    for (const int alignment : {SkinAlignment::Right, SkinAlignment::Left}) {
        // Restoring comes after maximizing, so each alignment is checked with hidden borders and
        // with visible ones.
        for (const int show : {SW_MAXIMIZE, SW_RESTORE}) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", show " << show);
            host.frameSkin.buttonAlignment = alignment;
            manager->OnSkinChanged();
            ShowWindow(window, show);

            const NRect close = Button("DrawCloseButton");
            EXPECT_EQ(HitAt(close.TopLeft()), SysButtonType::Close);
            // The right and bottom edges are exclusive, so the last pixel of the button is one
            // less in both directions.
            EXPECT_EQ(HitAt({close.right - 1, close.bottom - 1}), SysButtonType::Close);

            SendMouse(close.Center());
            ASSERT_TRUE(WaitForState("DrawCloseButton", SkinState::Hot));
            for (const int x : {close.left, close.right - 1})
                EXPECT_EQ(PixelAt({x, close.Center().y}), Palette::Danger);
            SendMouse({450, 300});
            ASSERT_TRUE(WaitForState("DrawCloseButton", SkinState::Normal));
        }
    }
}

TEST_F(Frame, TheToolTipFollowsTheCursorFromButtonToButton)
{
    ExpectToolTip("DrawCloseButton", L"Close");
    ExpectToolTip("DrawMaximizeButton", L"Maximize");
    ExpectToolTip("DrawMinimizeButton", L"Minimize");
    SendMouse({450, 300});
    EXPECT_TRUE(WaitUntil([&] { return ToolTip().empty(); }));

    // The point is in client coordinates. No tool may be found there, or the tooltip could appear
    // over the window's content.
    TTHITTESTINFOW overClientArea{window, {100, 100}, NToolInfo(0, nullptr, 0, nullptr, nullptr, nullptr)};
    EXPECT_FALSE(SendMessageW(FindWindowW(TOOLTIPS_CLASSW, nullptr), TTM_HITTESTW, 0, LPARAM(&overClientArea)));

    ShowWindow(window, SW_MAXIMIZE);
    ExpectToolTip("DrawRestoreButton", L"Restore Down");
}

// The alias of the fixture gives this test a suite name of its own, by which it can be picked
// where the system's texts are Japanese.
TEST_F(JapaneseFrame, ToolTipsAreInTheSystemsLanguage)
{
    ExpectToolTip("DrawCloseButton", L"閉じる");
    ExpectToolTip("DrawMaximizeButton", L"最大化");
    ExpectToolTip("DrawMinimizeButton", L"最小化");
    SendMouse({450, 300});
    ASSERT_TRUE(WaitUntil([&] { return ToolTip().empty(); }));
    ShowWindow(window, SW_MAXIMIZE);
    ExpectToolTip("DrawRestoreButton", L"元に戻す (縮小)");
}

TEST_F(Frame, AToolTipThatHasHadItsTimeStaysAwayUntilAnotherButtonIsReached)
{
    const UINT autoPopTimer = NFrameSkinManager::s_uToolTip_InitAutoPopTimerId;
    // Waiting for two real ticks gives the manager time to act wrongly, without relying on a fixed
    // sleep.
    const auto twoTicksPass = [&] {
        window.ForgetReceived();
        return WaitUntil([&] { return window.Received(WM_TIMER).size() >= 2; });
    };
    ExpectToolTip("DrawCloseButton", L"Close");
    // KillTimer succeeds only for a timer that exists, so it both proves that the timer was
    // running and removes it. Ticks still arrive afterwards, from another timer of the manager,
    // and they must not start this one again.
    EXPECT_TRUE(KillTimer(window, autoPopTimer));
    ASSERT_TRUE(twoTicksPass());
    EXPECT_FALSE(KillTimer(window, autoPopTimer)) << "its time began anew";

    // The end of the display time is simulated by sending the timer's message by hand, as the real
    // one would take a minute.
    SendMessageW(window, WM_TIMER, autoPopTimer, 0);
    EXPECT_EQ(ToolTip(), L"");
    // This move stays on the same button, so it must not bring the tooltip back.
    SendMouse(Button("DrawCloseButton").TopLeft());
    ASSERT_TRUE(twoTicksPass());
    EXPECT_EQ(ToolTip(), L"");

    ExpectToolTip("DrawMinimizeButton", L"Minimize");
}

TEST_F(Frame, TakingTheSkinOffOrChangingItEndsTheToolTipItsTimersAndTheCapture)
{
    // The skin is on at the start, so the first round only changes it and the second takes it off.
    // The order matters, as no skin button could show a tooltip after the second.
    for (const bool on : {true, false}) {
        ExpectToolTip("DrawCloseButton", L"Close");
        SwitchSkin(on);
        EXPECT_EQ(ToolTip(), L"");
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(KillTimer(window, NFrameSkinManager::s_uToolTip_InitShowDelayTimerId));
        EXPECT_FALSE(KillTimer(window, NFrameSkinManager::s_uToolTip_InitAutoPopTimerId));
    }
}

TEST_F(Frame, ACopyOfTheManagerTakesNothingFromTheOriginal)
{
    ExpectToolTip("DrawCloseButton", L"Close");
    {
        NFrameSkinManager copy = *manager;
        // Both copies end with this block. If either of them owned the tooltip, the timers or the
        // icon of the original, the checks after it would fail.
        NFrameSkinManager assigned;
        assigned = copy;

        const NPoint close = Button("DrawCloseButton").Center();
        LRESULT hit = 0;
        // The default procedure is null here, so the manager has to answer for its button without
        // passing the message on.
        EXPECT_TRUE(assigned.WindowProc(window, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y), nullptr, nullptr, &hit));
        EXPECT_EQ(hit, SysButtonType::Close);
    }
    EXPECT_EQ(ToolTip(), L"Close");
    ExpectToolTip("DrawMinimizeButton", L"Minimize");
    EXPECT_EQ(PixelAt({220, 169}), kIconColor);
}

TEST_F(Frame, TheSkinComesOffAndGoesOnAgain)
{
    const NRect skinnedClient = ClientOnScreen();

    SwitchSkin(false);
    EXPECT_TRUE(HasSystemCaption());
    EXPECT_FALSE(HasRegion());
    NRect framed = ClientOnScreen();
    // Adding the standard frame to the client area must give the old window rectangle: the
    // system's frame is back and the window has not moved.
    AdjustWindowRect(&framed, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(framed, kStart);
    EXPECT_EQ(HitAt({688, 163}), HTCLOSE);
    host.drawn.Clear();
    Repaint(window);
    EXPECT_THAT(host.drawn.All(), testing::IsEmpty());

    SwitchSkin(true);
    EXPECT_FALSE(HasSystemCaption());
    EXPECT_TRUE(HasRegion());
    EXPECT_EQ(ClientOnScreen(), skinnedClient);
    EXPECT_EQ(PixelAt({450, 170}), Palette::Hot);
}

TEST_F(Frame, ASkinWithoutAnOutlineOrADescriptionStillWorks)
{
    host.folders.erase(HostFolder::Skin);
    host.frameSkin.rounded = false;
    manager->OnSkinChanged();
    EXPECT_FALSE(HasRegion());
    EXPECT_EQ(HitAt(Button("DrawCloseButton").Center()), SysButtonType::Close);
}

TEST_F(Frame, AMaximizedWindowFillsItsMonitorsWorkAreaWithAndWithoutTheSkin)
{
    ShowWindow(window, SW_MAXIMIZE);
    // The window is already maximized when the other monitor comes in, so switching the skin has
    // to place it anew.
    const ImportHook monitor("GetMonitorInfoW", OnSecondMonitor);
    const NRect work(300, 140, 1100, 700);

    SwitchSkin(false);
    // With the system's frame a maximized window reaches past the work area by its sizing border
    // on every side, which is taken off before comparing. With the skin it matches the work area
    // exactly.
    EXPECT_EQ(ScreenRectOf(window).Shrunk(GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)), work);
    SwitchSkin(true);
    EXPECT_EQ(ScreenRectOf(window), work);
}

TEST_F(Frame, InFullScreenThereIsOnlyTheClientArea)
{
    EXPECT_TRUE(manager->OnClientFullScreenStateChanged(true));
    EXPECT_EQ(ClientOnScreen(), Screen());
    EXPECT_FALSE(HasRegion());
    // These points would otherwise belong to the corner, the caption and the right border.
    for (const NPoint point : {NPoint(0, 0), NPoint(400, 10), NPoint(Screen().right - 1, 400)})
        EXPECT_EQ(HitAt(point), HTCLIENT);
    host.drawn.Clear();
    // A wParam of 1 asks for the whole frame to be painted.
    SendMessageW(window, WM_NCPAINT, 1, 0);
    EXPECT_THAT(host.drawn.All(), testing::IsEmpty());

    // Switching the skin during full screen must neither bring back a frame nor move the window.
    SwitchSkin(false);
    EXPECT_FALSE(HasSystemCaption());
    EXPECT_EQ(ScreenRectOf(window), Screen());
    SwitchSkin(true);
    EXPECT_EQ(ClientOnScreen(), Screen());

    manager->OnClientFullScreenStateChanged(false);
    MoveWindow(window, kStart.left, kStart.top, kStart.Width(), kStart.Height(), TRUE);
    EXPECT_EQ(ClientOnScreen().top, kStart.top + kCaption);
    EXPECT_TRUE(HasRegion());
}

TEST_F(Frame, LooksInactiveWhileAnotherWindowIsActive)
{
    {
        // The other window has to live through the checks, because its end could make the tested
        // window active again.
        const TestWindow other({800, 100, 900, 200});
        ASSERT_TRUE(WaitUntil([&] { return !manager->IsWindowActive(); }));
        // No repaint is requested here, so the manager must have redrawn the frame by itself when
        // the activation changed.
        EXPECT_EQ(PixelAt({450, 170}), Palette::Chrome);
        EXPECT_EQ(PixelAt({200, 300}), Palette::Border);
        EXPECT_EQ(host.drawn.Last("DrawCloseButton")->state, SkinState::Inactive);
        SetForegroundWindow(window);
    }
    ASSERT_TRUE(WaitUntil([&] { return manager->IsWindowActive(); }));
    EXPECT_EQ(PixelAt({450, 170}), Palette::Hot);
}

TEST_F(Frame, TheTitleHasTheSkinsColourAlignmentAndSizeAndStopsAtTheButtons)
{
    constexpr COLORREF kInk = RGB(0xFF, 0, 0);
    host.skinColors.colors[SkinColor::ActiveCaptionText] = kInk;
    // Returns the box around the title's ink in window coordinates. It is empty if no title is
    // drawn.
    const auto inked = [&](const std::wstring& title) {
        SetWindowTextW(window, title.c_str());
        manager->OnSkinChanged();
        const HDC dc = GetWindowDC(window);
        NRect box;
        // Every second row is enough to find the letters' extent and halves the slow GetPixel
        // calls.
        for (int y = 0; y < kCaption; y += 2) {
            for (int x = 0; x < kStart.Width(); ++x) {
                const COLORREF color = GetPixel(dc, x, y);
                const NRect pixel = NRect::At({x, y}, {1, 1});
                // The limits also accept the nearly red pixels of smoothed letter edges. UnionRect
                // ignores an empty rectangle, so the first match simply becomes the box.
                if (GetRValue(color) > 0xE8 && GetGValue(color) < 0xA0)
                    UnionRect(&box, &box, &pixel);
            }
        }
        ReleaseDC(window, dc);
        return box;
    };

    const NRect normal = inked(L"HHHH");
    EXPECT_NEAR(normal.left, host.frameSkin.titleMargins.left, 3);
    // Two hundred letters are far too wide for the caption. The ink must end between 0 and 20
    // pixels before the minimize button, whose screen position is made relative to the window
    // first.
    EXPECT_NEAR(inked(std::wstring(200, L'H')).right, Button("DrawMinimizeButton").left - kStart.left - 10, 10);

    host.folders[HostFolder::Skin] = root / L"large";
    WriteBytes(root / L"large/skin.ini", "[Controls]\nTitleBarTextHeight=18\n");
    host.frameSkin.titleAlignment = SkinAlignment::Center;
    const NRect large = inked(L"HHHH");
    EXPECT_GT(large.Width(), normal.Width() * 3 / 2);
    // The title is centred at 206 and not at 250, the middle of the 500 pixel wide window.
    EXPECT_NEAR(large.Center().x, 206, 3);

    host.frameSkin.titleAlignment = SkinAlignment::Right;
    EXPECT_TRUE(inked(L"HHHH").IsEmpty());
}

TEST_F(Frame, TheWindowMenuOpensFromTheCaptionAndTheIcon)
{
    constexpr DWORD kRightClick = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP;
    Repaint(window);
    EXPECT_EQ(HitAt({220, 169}), HTSYSMENU);
    // A release alone opens the menu. From the icon it opens at the client area's corner, from the
    // caption at the cursor.
    EXPECT_EQ(WindowMenuAfter({220, 169}, MOUSEEVENTF_LEFTUP), ClientOnScreen().TopLeft());
    EXPECT_EQ(WindowMenuAfter({450, 170}, MOUSEEVENTF_RIGHTUP), NPoint(450, 170));

    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(WindowMenuAfter({450, 10}, kRightClick), NPoint(450, 10));

    host.frameSkin.iconAlignment = SkinAlignment::Right;
    host.frameSkin.buttonAlignment = SkinAlignment::Left;
    ShowWindow(window, SW_RESTORE);
    manager->OnSkinChanged();
    // This point mirrors the earlier one: 20 pixels from the right edge, as 220 was from the left.
    EXPECT_EQ(PixelAt({680, 169}), kIconColor);
    EXPECT_EQ(HitAt({680, 169}), HTSYSMENU);
}

TEST_F(Frame, AMaximizedCaptionCanBeDraggedOnlyWhereWindowsSnap)
{
    const PrivateRegistry user(HKEY_CURRENT_USER);
    const auto hitWith = [&](const auto& value) {
        user.Set(L"Control Panel\\Desktop", L"WindowArrangementActive", value);
        // The message makes the manager read the setting again; the changed value alone would not
        // reach it.
        SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
        return HitAt({450, 10});
    };
    ShowWindow(window, SW_MAXIMIZE);

    // A number changes nothing, even one that reads as a text.
    EXPECT_EQ(hitWith(L"1"), HTCAPTION);
    // The expected answer is the one the text before it left behind, which shows that the number
    // was ignored.
    EXPECT_EQ(hitWith(DWORD{L'0'}), HTCAPTION);
    // The text must be exactly "1"; starting with it is not enough.
    EXPECT_EQ(hitWith(L"10"), HTCLIENT);
    EXPECT_EQ(hitWith(DWORD{L'1'}), HTCLIENT);

    SendMouse({450, 10}, kClick);
    // Two quick clicks at one spot make a double click. The caption answers as client area by now,
    // so restoring is up to the manager and not to the system's caption handling.
    SendMouse({450, 10}, kClick);
    EXPECT_TRUE(WaitUntil([&] { return !IsZoomed(window); }));
}

TEST_F(Frame, AMaximizedWindowKeepsAHiddenTaskbarWithinReach)
{
    const ImportHook taskbar(
        "SHAppBarMessage", +[](DWORD message, APPBARDATA* bar) WINAPI {
            // Any window handle stands for a hidden taskbar, so only the bottom edge reports one.
            return UINT_PTR(message == ABM_GETAUTOHIDEBAR && bar->uEdge == ABE_BOTTOM ? GetDesktopWindow() : nullptr);
        });
    SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(ScreenRectOf(window), NRect(0, 0, Screen().right, Screen().bottom - 2));
}

TEST_F(Frame, MessagesAreAnsweredOrPassedOnAndReachTheDefaultProcessingAsNeeded)
{
    // A message can reach the default processing and still be reported as not handled, as WM_SIZE
    // does, so that the window's own code sees it too. The high word of WM_INITMENUPOPUP's lParam
    // marks the window menu, and only that one is taken. The desktop window stands for any window
    // that is not the manager's.
    const struct {
        HWND to;
        Message message;
        bool handled, processedByDefault;
    } cases[] = {
        {window, {WM_SIZE, SIZE_RESTORED, 0}, false, true},
        {window, {WM_SIZE, SIZE_MINIMIZED, 0}, false, false},
        {window, {WM_ACTIVATE, WA_CLICKACTIVE, 0}, true, true},
        {window, {WM_NCACTIVATE, TRUE, 0}, true, true},
        {window, {WM_INITMENUPOPUP, 0, MAKELPARAM(0, TRUE)}, true, true},
        {window, {WM_INITMENUPOPUP, 0, MAKELPARAM(1, FALSE)}, false, false},
        {window, {WM_ERASEBKGND, 0, 0}, true, false},
        {window, {WM_NCHITTEST, 0, MAKELPARAM(450, 300)}, false, false},
        {window, {WM_TIMER, 0, 0}, false, false},
        {window, {WM_TIMER, NFrameSkinManager::s_uToolTip_InitShowDelayTimerId, 0}, false, false},
        {GetDesktopWindow(), {WM_ERASEBKGND, 0, 0}, false, false},
    };
    const auto note = [](void* processed, UINT, WPARAM, LPARAM, LRESULT*) {
        // The assignment records the call and also yields true, which tells the manager that the
        // message was processed.
        return *static_cast<bool*>(processed) = true;
    };
    for (const auto& [to, message, handled, processedByDefault] : cases) {
        SCOPED_TRACE(message.id);
        bool processed = false;
        EXPECT_EQ(manager->WindowProc(to, message.id, message.wParam, message.lParam, note, &processed, nullptr),
                  handled);
        EXPECT_EQ(processed, processedByDefault);
    }

    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(manager->WindowProc(window, WM_NCACTIVATE, TRUE, 0, standin::FrameDefaultProc, window, nullptr));
}

TEST_F(Frame, RepaintingAndChangingTheSkinLeakNoGdiObjects)
{
    EXPECT_EQ(GdiObjectsLeakedBy([&] { SendMessageW(window, WM_NCPAINT, 1, 0); }), 0);
    // Each call flips the skin, so repeated calls cover both taking it off and putting it on.
    EXPECT_EQ(GdiObjectsLeakedBy([&] { SwitchSkin(!host.frameSkin.enabled); }, 20), 0);
}

class FrameWithoutSkin : public HostTest {
protected:
    // The using declarations make inherited members public, so that the tests can call them
    // directly.
    struct Manager : NFrameSkinManager {
        using NFrameSkinManager::DrawNcCaption;
        using NFrameSkinManager::DrawNcFrame;
        using NFrameSkinManager::GetCaptionRect;
        using NFrameSkinManager::GetFrameRect;
        using NFrameSkinManager::IsSystemMenuEnabled;
        using NFrameSkinManager::OnSetWindowRegion;
    };

    TestWindow window{kStart, WS_OVERLAPPEDWINDOW};
    Manager manager;
};

TEST_F(FrameWithoutSkin, TheWindowIsLeftToWindows)
{
    host.offers.WithholdAll();
    manager.OnWindowCreate(window);
    manager.OnSkinChanged();
    EXPECT_TRUE(manager.OnClientFullScreenStateChanged(true));
    // Neither a default procedure nor a place for the result is given, so the manager has to
    // decline without using them.
    EXPECT_FALSE(manager.WindowProc(window, WM_NCPAINT, 1, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(ScreenRectOf(window), kStart);

    EXPECT_EQ(manager.GetFrameRect(), NRect());
    // Without a skin the caption still gets a height of 16, across the full width of the window.
    EXPECT_EQ(manager.GetCaptionRect(), NRect(0, 0, kStart.Width(), 16));
    EXPECT_FALSE(manager.OnSetWindowRegion(kStart.Size()));
    const HDC dc = GetWindowDC(window);
    // Nothing is expected of the two drawing calls except that they return when there is no skin
    // to draw with.
    manager.DrawNcCaption(dc, manager.GetCaptionRect(), WS_MAXIMIZE);
    manager.DrawNcFrame(dc, kStart);
    ReleaseDC(window, dc);

    host.offers.WithholdAll(false);
    // The same manager finds the skin once the host offers it again, so an earlier refusal is not
    // remembered.
    EXPECT_TRUE(manager.IsFrameSkinEnabled());
}

TEST_F(FrameWithoutSkin, ADerivedManagerCanAskForTheWindowMenusStates)
{
    manager.OnWindowCreate(window);
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED);
    EXPECT_FALSE(manager.IsSystemMenuEnabled(SC_CLOSE));
    EXPECT_TRUE(manager.IsSystemMenuEnabled(SC_MOVE));
    // The window menu has no such item, and a missing item counts as not enabled.
    EXPECT_FALSE(manager.IsSystemMenuEnabled(SC_MONITORPOWER));
}

} // namespace
