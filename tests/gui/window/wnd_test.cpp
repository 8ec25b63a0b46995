/*
 * Checks how NWnd objects bind to windows, release them and take part in the pre-translate chain,
 * and how the holder window and the wait cursor behave. Named is the probe: it answers kAsk with
 * its letter, so Ask tells which object, if any, receives a window's messages. The Wnd fixture
 * supplies a parent window, and PreTranslateChain adds three Named children that have joined the
 * chain in order. A walk through the chain writes each asked object's letter into a string carried
 * by the message.
 */
#include <norvane/gui/controls/combo_box.h>
#include <norvane/gui/controls/edit.h>
#include <norvane/gui/controls/progress_bar.h>
#include <norvane/gui/controls/static.h>
#include <norvane/gui/theme/theme_manager.h>
#include <norvane/gui/window/gui_manager.h>
#include <norvane/gui/window/hold_wnd.h>
#include <norvane/gui/window/wait_cursor.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/tiers.h"

#include <memory>

using namespace support;

namespace {

// A private message, to which an unbound test window answers 0, so it cannot be mistaken for a
// letter.
constexpr UINT kAsk = WM_APP;
constexpr unsigned kId = 77;

/// Answers kAsk with its name.
class Named : public NWnd {
public:
    explicit Named(char name = 'a') : m_chName(name) {}

    using NWnd::EnablePreTranslateMessage;
    using NWnd::OpenThemeData;

    // Gives a child of 100 by 30 pixels at (10, 20) in the parent, found there under kId.
    // Registering the class on each call has to be harmless, since several objects are created
    // this way.
    bool CreateIn(HWND parent)
    {
        NRect rect(10, 20, 110, 50);
        RegisterCustomClass(L"Named", 0);
        return Create(L"Named", L"Title", WS_CHILD | WS_VISIBLE, &rect, parent, kId);
    }

    // Returns true to take the message. While it is empty, the object lets messages pass.
    std::function<bool()> onPreTranslate;
    // Only for objects made with new, because WndProc then deletes them.
    bool deletesItself = false;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = message == kAsk ? m_chName : NWnd::WndProc(window, message, wParam, lParam);
        // Deletes only after NWnd has handled the window's last message, since that still uses the
        // object. From here on just the local `result` may be touched.
        if (message == WM_NCDESTROY && deletesItself)
            delete this;
        return result;
    }

    // Expects the message that Walk builds, whose lParam is the address of a string. A message
    // with any other lParam must not come here.
    bool PreTranslateMessage(MSG* message) override
    {
        *reinterpret_cast<std::string*>(message->lParam) += m_chName;
        return onPreTranslate && onPreTranslate();
    }

private:
    char m_chName;
};

LRESULT Ask(HWND window)
{
    return SendMessageW(window, kAsk, 0, 0);
}

class Wnd : public HostTest {
protected:
    TestWindow parent;
};

TEST_F(Wnd, CreatesAWindowAndReceivesItsMessages)
{
    Named object;
    // A failed creation has to leave the object usable, because the next line creates with the
    // same one.
    EXPECT_FALSE(object.Create(L"NoSuchClass", L"", WS_CHILD, nullptr, parent, kId));
    ASSERT_TRUE(object.CreateIn(parent));
    EXPECT_EQ(GetDlgItem(parent, kId), object.GetHwnd());
    EXPECT_EQ(Ask(object.GetHwnd()), 'a');
    EXPECT_EQ(object.GetWindowTextW(), L"Title");

    NRect rect;
    object.GetClientRect(&rect);
    object.ClientToScreen(&rect);
    // The parent's client area starts at (100, 100) on the screen, so the child at (10, 20) begins
    // at (110, 120) and ends 100 by 30 pixels further on.
    EXPECT_EQ(rect, NRect(110, 120, 210, 150));

    EXPECT_TRUE(object.DestroyWindow());
    EXPECT_EQ(GetDlgItem(parent, kId), nullptr);
    EXPECT_FALSE(object.DestroyWindow());
}

// The first WM_ERASEBKGND of a window created visible does not reach the object's WndProc, while
// its WM_PAINT arrives exactly once.
TEST_F(Wnd, LeavesTheFirstErasingToTheWindowsClass)
{
    struct Counting : Named {
        LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Each comparison adds 1 or 0, and the message then takes its normal way.
            erased += message == WM_ERASEBKGND;
            painted += message == WM_PAINT;
            return Named::WndProc(window, message, wParam, lParam);
        }

        int erased = 0;
        int painted = 0;
    } object;
    ASSERT_TRUE(object.CreateIn(parent));
    PumpMessages();
    EXPECT_EQ(object.erased, 0);
    EXPECT_EQ(object.painted, 1);
}

/// Every pixel of the client area.
std::vector<COLORREF> PixelsOf(HWND window)
{
    std::vector<COLORREF> pixels;
    const NRect client = ClientRectOf(window);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(PixelOf(window, {x, y}));
    }
    return pixels;
}

// Hides that each control's Create has its own parameter list. Arguments are taken by value, so
// the rectangle goes in as a pointer and has to outlive the call.
template <class Control, class... Arguments>
std::unique_ptr<NWnd> Created(Arguments... arguments)
{
    auto control = std::make_unique<Control>();
    control->Create(arguments...);
    return control;
}

// The counterpart of the test on first erasing: a control that paints in its erase handler must
// look the same right after creation as after a full repaint.
TEST_F(Wnd, LetsTheControlsThatDrawWhileErasingDoSoWhenCreatedVisible)
{
    constexpr unsigned kStyle = WS_CHILD | WS_VISIBLE;
    NRect rect(10, 10, 110, 34);
    const HWND owner = parent;
    const std::pair<const char*, std::function<std::unique_ptr<NWnd>()>> controls[] = {
        {"edit", [&] { return Created<NEdit>(kStyle, &rect, owner, kId); }},
        {"combo box", [&] { return Created<NComboBox>(kStyle, &rect, owner, kId); }},
        {"static", [&] { return Created<NStatic>(L"", kStyle, &rect, owner, kId, NStatic::NDS_NORMAL); }},
        {"progress bar", [&] { return Created<NProgressBar>(kStyle, &rect, owner, kId); }},
        {"holder", [&] { return Created<NHoldWnd>(L"Holder", kStyle, &rect, owner, kId); }},
    };
    for (const auto& [name, create] : controls) {
        // Restores the parent's pixels, so that no remains of the previous control can show
        // through in this one.
        Repaint(parent);
        const std::unique_ptr<NWnd> control = create();
        const HWND window = control->GetHwnd();
        PumpMessages();
        const std::vector<COLORREF> created = PixelsOf(window);
        Repaint(window);
        EXPECT_TRUE(created == PixelsOf(window)) << name;
        control->DestroyWindow();
    }
}

// Uninstalling and destroying the object must both restore the window procedure and close the
// window's themes.
TEST_F(Wnd, GivesTheWindowBackAsItWas)
{
    const LONG procedure = GetWindowLongW(parent, GWL_WNDPROC);
    for (const bool uninstall : {true, false}) {
        auto object = std::make_unique<Named>();
        object->Install(parent);
        object->OpenThemeData(L"Button");
        // Makes a copy of the bound object and destroys it at once. The copy must not take the
        // binding along, so the original still answers afterwards.
        std::make_unique<Named>(*object).reset();
        EXPECT_EQ(Ask(parent), 'a');

        if (uninstall)
            object->Uninstall();
        else
            object.reset();
        EXPECT_EQ(GetWindowLongW(parent, GWL_WNDPROC), procedure);
        EXPECT_EQ(NfxGetThemeManager()->GetThemeCount(parent), 0u);
    }
}

// Installing on a second window lets go of the first one, and installing on the same window again
// changes nothing.
TEST_F(Wnd, BindsOneObjectToOneWindow)
{
    const TestWindow elsewhere;
    Named first('a'), second('b');
    first.Install(elsewhere);
    first.Install(parent);
    first.Install(parent);
    EXPECT_EQ(Ask(elsewhere), 0);
    // Reading the text goes through the original window procedure. Had the repeated Install saved
    // its own procedure as the original, this call would never end.
    EXPECT_EQ(first.GetWindowTextW(), L"Test");

    second.Install(parent);
    EXPECT_EQ(first.GetHwnd(), nullptr);
    // `first` has already lost the window to `second`, so this must not remove the binding of
    // `second`.
    first.Uninstall();
    EXPECT_EQ(Ask(parent), 'b');
    EXPECT_EQ(second.GetWindowTextW(), L"Test");
}

TEST_F(Wnd, IsNotFoundThroughALaterSubclassOnceUninstalled)
{
    Named object;
    object.Install(parent);
    // Puts another procedure on top and keeps the library's, as later subclassing code would.
    const LONG ours = SetWindowLongW(parent, GWL_WNDPROC, reinterpret_cast<LONG>(DefWindowProcW));
    object.Uninstall();
    // Brings the library's procedure back after the object has left. It must not find the object
    // any more, and the window answers 0.
    SetWindowLongW(parent, GWL_WNDPROC, ours);
    EXPECT_EQ(Ask(parent), 0);
}

TEST_F(Wnd, ForgetsAWindowThatIsGone)
{
    Named object;
    object.CreateIn(parent);
    object.OpenThemeData(L"Button");
    // Kept for the theme count, because the object forgets its handle when the window goes.
    const HWND window = object.GetHwnd();
    // Destroys the child along with its parent, without a call to the object.
    DestroyWindow(parent);

    EXPECT_EQ(object.GetHwnd(), nullptr);
    EXPECT_EQ(NfxGetThemeManager()->GetThemeCount(window), 0u);
    EXPECT_FALSE(object.SetTimer(1, 10, nullptr) || object.PostMessageW(kAsk, 0, 0) || object.Invalidate(true));
}

// DestroyWindow still has to return true although the object is deleted while it runs, so it may
// not use members after that point.
TEST_F(Wnd, MayDeleteItselfWithItsWindow)
{
    auto* const object = new Named;
    object->deletesItself = true;
    object->CreateIn(parent);
    object->EnablePreTranslateMessage();
    EXPECT_TRUE(object->DestroyWindow());
    // The pointer is dangling and serves only for comparison. False means that the object had
    // already left the chain.
    EXPECT_FALSE(NfxGetGuiManager()->RemovePreTransChain(object));
}

// With no host running, theme and chain requests do nothing, but the binding itself works.
TEST(WndWithoutHost, WorksWithoutThemesOrChain)
{
    const TestWindow window;
    Named object;
    object.Install(window);
    object.EnablePreTranslateMessage();
    EXPECT_FALSE(object.OpenThemeData(L"Button"));
    EXPECT_EQ(Ask(window), 'a');
    EXPECT_TRUE(object.DestroyWindow());
}

class PreTranslateChain : public Wnd {
protected:
    PreTranslateChain()
    {
        // Counts up with each object, so a, b and c carry their own letters and join in that
        // order.
        char name = 'a';
        for (auto* const object : {&a, &b, &c}) {
            *object = std::make_unique<Named>(name++);
            (*object)->CreateIn(parent);
            (*object)->EnablePreTranslateMessage();
        }
    }

    /// Who saw a message, and "!" when one of them took it.
    static std::string Walk()
    {
        std::string seen;
        MSG message{};
        message.lParam = reinterpret_cast<LPARAM>(&seen);
        return NfxGetGuiManager()->PreTranslateMessage(&message) ? seen + '!' : seen;
    }

    std::unique_ptr<Named> a, b, c;
};

TEST_F(PreTranslateChain, AsksInTheOrderOfJoiningUntilOneTakesTheMessage)
{
    // Joining a second time this way gives `a` neither a second place nor a later one.
    a->EnablePreTranslateMessage();
    EXPECT_EQ(Walk(), "abc");
    // Both would take the message, but the walk ends at `b` and `c` is not asked.
    b->onPreTranslate = c->onPreTranslate = [] { return true; };
    EXPECT_EQ(Walk(), "ab!");
}

TEST_F(PreTranslateChain, SkipsUnboundObjectsAndDropsDestroyedOnes)
{
    // An uninstalled object keeps its place and is passed over, whereas destroying the window
    // removes `b` from the chain.
    a->Uninstall();
    b->DestroyWindow();
    EXPECT_EQ(Walk(), "c");
    EXPECT_FALSE(NfxGetGuiManager()->RemovePreTransChain(b.get()));

    // Bound again, `a` is asked from its old place at the front.
    a->Install(parent);
    // Added directly, an object may be in the chain twice; destroying it has to remove both
    // entries.
    NfxGetGuiManager()->AddPreTransChain(c.get());
    EXPECT_EQ(Walk(), "acc");
    c.reset();
    EXPECT_EQ(Walk(), "a");
}

TEST_F(PreTranslateChain, MissesNobodyWhenWindowsLeaveDuringTheWalk)
{
    // Removes the current entry and the one before it in mid-walk. A plain index into the chain
    // would then step over `c`. Returns false if both windows were destroyed, so that the walk
    // goes on.
    b->onPreTranslate = [&] { return !(a->DestroyWindow() && b->DestroyWindow()); };
    EXPECT_EQ(Walk(), "abc");
}

TEST_F(PreTranslateChain, NeverAsksAWindowThatWasDestroyedDuringTheWalk)
{
    a->onPreTranslate = [&] {
        // Deletes the object that would be asked next, so the walk must not hold on to a pointer
        // fetched beforehand.
        b.reset();
        return false;
    };
    EXPECT_EQ(Walk(), "ac");
}

using HoldWnd = Wnd;

TEST_F(HoldWnd, KeepsTheHeldWindowAsLargeAsItself)
{
    NHoldWnd holder;
    NRect rect(10, 10, 90, 70);
    ASSERT_TRUE(holder.Create(L"Holder", WS_CHILD | WS_VISIBLE, &rect, parent, kId));
    Named held;
    held.CreateIn(holder.GetHwnd());

    holder.Hold(held.GetHwnd());
    EXPECT_EQ(ScreenRectOf(held.GetHwnd()), ScreenRectOf(holder.GetHwnd()));
    // The held child has no border, so its client area has to take on the holder's full 200 by
    // 120.
    holder.MoveWindow(0, 0, 200, 120, true);
    EXPECT_EQ(ClientRectOf(held.GetHwnd()), NRect(0, 0, 200, 120));
    holder.OnSetFocus(nullptr);
    EXPECT_EQ(GetFocus(), held.GetHwnd());

    holder.DestroyWindow();
    EXPECT_EQ(holder.GetHoldHwnd(), nullptr);
}

TEST_F(HoldWnd, ShowsItsParentsBackground)
{
    constexpr COLORREF kMark = RGB(200, 0, 0);
    // Marks one pixel at (13, 25) in the parent. The holder sits at (10, 20), so the pixel has to
    // appear at (3, 5) in its background, which requires a shifted origin.
    parent.handler = [](HWND, const Message& message) -> std::optional<LRESULT> {
        if (message.id != WM_ERASEBKGND)
            return std::nullopt;
        return SetPixelV(reinterpret_cast<HDC>(message.wParam), 13, 25, kMark);
    };
    NHoldWnd holder;
    NRect rect(10, 20, 30, 40);
    holder.Create(L"Holder", WS_CHILD, &rect, parent, kId);

    const Picture picture(rect.Size());
    EXPECT_EQ(holder.SendMessageW(WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.GetHdc()), 0), 1);
    EXPECT_EQ(GetPixel(picture, 3, 5), kMark);
}

TEST(WaitCursor, PutsThePreviousCursorBack)
{
    // A cursor different from both the arrow and the wait cursor, so only a true restoration
    // passes.
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    {
        const NWaitCursor waiting;
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
}

} // namespace
