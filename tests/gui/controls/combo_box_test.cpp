/*
 * Drives a combo box built from a window, an edit and a drop-down list, and checks its items,
 * layout, drawing and notifications. Messages go in by three routes: sent straight to a window,
 * offered first to the GUI manager as the host's loop does, or as real mouse input. The owner logs
 * each notification as a number and replies with whatever the test has put in answer, so a test
 * can check order, consume a key or delete the control midway. Key states come from a hooked
 * GetAsyncKeyState that reads a shared set.
 */
#include <norvane/gui/controls/combo_box.h>
#include <norvane/gui/theme/theme_manager.h>
#include <norvane/gui/window/gui_manager.h>
#include <norvane/text/string_id_manager.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/tiers.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr unsigned kId = 42;
// Slot n is reported as this number plus n, from which Hear works the slot out again.
constexpr unsigned kSlotMessages = WM_APP + 100;
// Both points assume the size of 200 by 24 that Make gives. The drop button covers x from 175 to
// 200 there.
constexpr NPoint kOnDropButton(190, 12);
constexpr NPoint kOnIcon(10, 10);

/// A WM_COMMAND among the slots that an owner has heard.
constexpr unsigned kChosenCommand = 100 + ComboCommand::Chosen;
// The 100 is what Hear adds to the code of a WM_COMMAND.
constexpr unsigned kClosedCommand = 100 + ComboCommand::Closed;

// Static because the hook is a plain function without a context. It outlives a test, so the
// fixture clears it at the start of each one.
std::set<int> s_setHeldKeys;

SHORT WINAPI HeldKeyState(int key)
{
    // SHRT_MIN sets just the top bit, the one that says a key is down.
    return s_setHeldKeys.contains(key) ? SHRT_MIN : 0;
}

// Sends the message straight to the window, so it has been handled on return and the GUI manager
// does not see it beforehand. Negative coordinates survive as 16-bit values.
void Mouse(HWND window, UINT message, POINT point)
{
    SendMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void Click(HWND window, POINT point)
{
    Mouse(window, WM_LBUTTONDOWN, point);
    Mouse(window, WM_LBUTTONUP, point);
}

/// What the host's loop does first with a message. True when it was consumed.
bool Offer(HWND window, UINT id, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Carries no cursor position, so tests that depend on where a press happens move the real
    // cursor first.
    MSG message = {window, id, wParam, lParam, 0, {}};
    return NfxGetGuiManager()->PreTranslateMessage(&message);
}

// Packs start and end as x and y, so (0, 4) means that the first four characters are selected and
// (5, 5) is a bare caret behind the fifth.
NPoint SelectionOf(HWND edit)
{
    return NPoint::FromLParam(SendMessageW(edit, EM_GETSEL, 0, 0));
}

// Measures from the corner of the parent's whole window, not of its client area.
NRect PlaceInParent(HWND window)
{
    const NRect parent = ScreenRectOf(GetParent(window));
    return ScreenRectOf(window).Moved(-parent.left, -parent.top);
}

class ComboBox : public HostTest {
protected:
    ComboBox()
    {
        s_setHeldKeys.clear();
        // Set before the control is made, so that messages sent during creation are heard too.
        owner.handler = [this](HWND, const Message& message) { return Hear(message); };
        Remake();
    }

    // Destroying the combo box may still notify the owner. By then the test body has ended, and an
    // answer that refers to its local variables must not run any more.
    ~ComboBox() override { owner.handler = nullptr; }

    // Creates the control at one size and then moves it to another, so its parts must follow a
    // resize before any test starts. The caller owns the result.
    std::unique_ptr<NComboBox> Make(int top)
    {
        auto made = std::make_unique<NComboBox>();
        NRect rect(10, top, 110, top + 20);
        EXPECT_TRUE(made->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, &rect, owner, kId));
        made->MoveWindow(10, top, 200, 24, true);
        return made;
    }

    // Replaces the control and all the raw handles with it. Call it again after a test has deleted
    // the combo box, since the old handles then name dead windows.
    void Remake()
    {
        combo = Make(10);
        window = combo->GetHwnd();
        edit = combo->GetEditHwnd();
        list = combo->GetListBoxHwnd();
        for (const wchar_t* item : {L"alpha", L"beta", L"gamma"})
            combo->SetItem(-1, item);
    }

    void Listen(std::initializer_list<unsigned> slots)
    {
        for (const unsigned slot : slots)
            combo->SetNotifyMessage(slot, kSlotMessages + slot);
    }

    // Empties the log, so each call returns what has arrived since the one before.
    std::vector<unsigned> TakeHeard() { return std::exchange(m_vecHeard, {}); }

    POINT OnItem(int index) const
    {
        NRect rect;
        SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        return rect.Center();
    }

    // Gets the number as logged, a slot or 100 plus a command code, and its result goes back to
    // the sender of the notification. For key slots, nonzero means consumed.
    std::function<LRESULT(unsigned event)> answer = [](unsigned) { return 0; };

private:
    std::optional<LRESULT> Hear(const Message& message)
    {
        if (message.id == WM_COMMAND) {
            // This control puts its id in the high word and the code in the low word, the reverse
            // of what the system's own controls do.
            EXPECT_EQ(HIWORD(message.wParam), kId);
            m_vecHeard.push_back(100 + LOWORD(message.wParam));
        } else if (message.id >= kSlotMessages && message.id < kSlotMessages + ComboSlot::Count) {
            m_vecHeard.push_back(message.id - kSlotMessages);
        } else {
            return std::nullopt;
        }
        // The event is logged before the answer runs, so the log is complete even if the answer
        // deletes the combo box.
        return answer(m_vecHeard.back());
    }

    std::vector<unsigned> m_vecHeard;
    // Declared ahead of the owner and the combo box, so the hook is in place before they are made
    // and until they are gone.
    ImportHook m_oKeys{"GetAsyncKeyState", HeldKeyState};

protected:
    TestWindow owner;
    std::unique_ptr<NComboBox> combo;
    HWND window, edit, list;
};

TEST_F(ComboBox, KeepsItemsAndIgnoresIndexesThatNameNone)
{
    Listen({ComboSlot::Choosing, ComboSlot::Chosen});
    combo->SetNotifyMessage(ComboSlot::Count, 200);
    // Inserts before beta. Without alpha the list is then second, beta, gamma, so index 1 names
    // beta below.
    EXPECT_TRUE(combo->SetItem(1, L"second"));
    EXPECT_FALSE(combo->SetItem(9, L"too far"));
    EXPECT_TRUE(combo->DeleteItem(0));
    EXPECT_FALSE(combo->DeleteItem(3));
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetEditText(), L"");

    EXPECT_EQ(combo->SetCurSel(1), 1u);
    // The count itself is the first index past the end, and -1 is the value that stands for no
    // selection. Both must leave selection and text alone.
    for (const unsigned none : {3u, -1u}) {
        EXPECT_EQ(combo->SetCurSel(none), -1u);
        EXPECT_EQ(combo->GetCurSel(), 1u);
        EXPECT_EQ(combo->GetEditText(), L"beta");
    }
    EXPECT_THAT(TakeHeard(), IsEmpty());

    combo->MoveWindow(10, 10, 300, 24, true);
    // The left edge is the icon's width plus 6, so 22 means the default of 16 still holds. A width
    // of 200 would have pushed the edit far to the right.
    EXPECT_EQ(PlaceInParent(edit).left, 22) << "the slot past the end must not reach the icon's width";
}

TEST_F(ComboBox, LaysTheEditOutForTheSystemAndTheTheme)
{
    const auto editAt = [&](int height) {
        combo->MoveWindow(10, 10, 250, height, true);
        return PlaceInParent(edit);
    };
    combo->SetIconWidth(20);
    // The left edge is 20 + 6 and the right one 250 - 21. With the theme the edit is 6 pixels
    // lower than the control, and without it 8. At an odd height the margins shift: 3 and 3 become
    // 4 and 2, while 3 and 5 become 5 and 3.
    EXPECT_EQ(editAt(24), NRect(26, 3, 229, 21));
    EXPECT_EQ(editAt(25), NRect(26, 4, 229, 23));
    NfxGetThemeManager()->Finalize();
    EXPECT_EQ(editAt(24), NRect(26, 3, 229, 19));
    EXPECT_EQ(editAt(25), NRect(26, 5, 229, 22));
}

TEST(ComboBoxLayout, FollowsOlderAndNewerWindows)
{
    // The band is the edit's top and bottom in a control 30 high. The body captures nothing, so
    // the expected text reaches it through BodyArgument.
    for (const auto& [version, band] : {std::pair{L"winxp", L"7 27"}, {L"win8", L"5 27"}}) {
        Installation installation;
        installation.PoseAs(version);
        EXPECT_TRUE(installation.Run(
            [] {
                TestWindow owner;
                NComboBox combo;
                combo.Create(WS_CHILD, nullptr, owner, kId);
                combo.MoveWindow(0, 0, 200, 30, false);
                const NRect edit = PlaceInParent(combo.GetEditHwnd());
                EXPECT_EQ(std::to_wstring(edit.top) + L" " + std::to_wstring(edit.bottom), BodyArgument());
            },
            band));
    }
}

TEST_F(ComboBox, DropsBelowDownToHalfTheScreenAndAboveFromThere)
{
    const int half = GetSystemMetrics(SM_CYSCREEN) / 2;
    // Returns the height that was set before, here the default.
    EXPECT_EQ(combo->SetComboHeight(120), 350);
    // A control whose top is exactly at half the screen still opens downwards, right under its 24
    // pixels. One pixel lower, the list opens upwards and ends where the control begins.
    for (const auto& [comboTop, listTop] : {std::pair{half, half + 24}, {half + 1, half + 1 - 120}}) {
        combo->MoveWindow(10, comboTop - ScreenRectOf(owner).top, 200, 24, true);
        Click(window, kOnDropButton);
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_EQ(ScreenRectOf(list), NRect(110, listTop, 310, listTop + 120));
        Click(window, kOnDropButton);
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ComboBox, CopiesAClickedItemBetweenItsTwoNotifications)
{
    combo->SetEditText(L"typed");
    Listen({ComboSlot::Choosing, ComboSlot::Chosen});
    std::vector<std::wstring> texts;
    // Records the edit's text at the moment of each notification and then returns 0, by way of the
    // comma operator.
    answer = [&](unsigned) { return texts.push_back(TextOf(edit)), 0; };

    Click(window, kOnDropButton);
    Mouse(list, WM_MOUSEMOVE, OnItem(2));
    // Leaving the list keeps the last item under the cursor selected, so index 2 remains until the
    // click picks item 1.
    Mouse(list, WM_MOUSEMOVE, {-5, -5});
    EXPECT_EQ(combo->GetCurSel(), 2u);
    Click(list, OnItem(1));

    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_THAT(TakeHeard(), ElementsAre(kClosedCommand, ComboSlot::Choosing, ComboSlot::Chosen, kChosenCommand));
    // One text for each event above: the edit still says typed at Closed and Choosing, and beta
    // from Chosen on.
    EXPECT_THAT(texts, ElementsAre(L"typed", L"typed", L"beta", L"beta"));
    EXPECT_EQ(owner.Received(WM_COMMAND).back().lParam, reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(SelectionOf(edit), NPoint(0, 4));
}

TEST_F(ComboBox, RealClicksOpenTheDropDownAndChooseFromIt)
{
    // This input goes through the system's queue and the message loop, unlike that of Mouse. The
    // waits for the capture to end make sure that one click is over before the next begins.
    const auto click = [](HWND over, POINT point) {
        MoveCursorTo(over, point);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    };
    click(window, kOnDropButton);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) && !GetCapture(); }));
    click(list, OnItem(2));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == L"gamma" && !GetCapture(); }));
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(ComboBox, AnOpenDropDownTakesTheKeysOfEveryWindow)
{
    const struct {
        std::vector<WPARAM> keys;
        const wchar_t* text;
        unsigned command;
    } cases[] = {
        {{VK_RETURN}, L"typed", kChosenCommand},
        {{VK_HOME, VK_DOWN, VK_RETURN}, L"beta", kChosenCommand},
        {{VK_END, VK_ESCAPE}, L"typed", kClosedCommand},
        {{VK_END, VK_F4}, L"typed", kClosedCommand},
    };
    for (const auto& [keys, text, command] : cases) {
        combo->SetEditText(L"typed");
        EXPECT_TRUE(Offer(edit, WM_KEYDOWN, VK_F4));
        ASSERT_TRUE(IsWindowVisible(list));
        // The owner is given these messages, yet the open list takes them. Once it is closed,
        // Return is left to the owner again.
        EXPECT_TRUE(Offer(owner, WM_MOUSEWHEEL));
        for (const WPARAM key : keys)
            EXPECT_TRUE(Offer(owner, WM_KEYDOWN, key));

        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(combo->GetEditText(), text);
        EXPECT_EQ(TakeHeard().back(), command);
        EXPECT_FALSE(Offer(owner, WM_KEYDOWN, VK_RETURN));
    }
}

TEST_F(ComboBox, APressElsewhereClosesTheDropDownSilently)
{
    SendMessageW(edit, WM_KEYDOWN, VK_F4, 0);
    for (const HWND inside : {window, list}) {
        MoveCursorTo(inside, {5, 5});
        // The result is false even for a press that closes the list, so the press still reaches
        // the window it was meant for.
        EXPECT_FALSE(Offer(inside, WM_LBUTTONDOWN));
        EXPECT_TRUE(IsWindowVisible(list));
    }
    // A point outside both the control and its list. Moving there changes nothing; only the press
    // closes the list, even one outside the client area.
    MoveCursorTo(owner, {500, 5});
    EXPECT_FALSE(Offer(owner, WM_MOUSEMOVE));
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_FALSE(Offer(owner, WM_NCRBUTTONDOWN));
    EXPECT_FALSE(IsWindowVisible(list));
    // Unlike Escape, F4 or a loss of focus in list mode, a press elsewhere sends no Closed
    // command.
    EXPECT_THAT(TakeHeard(), IsEmpty());
}

TEST_F(ComboBox, OnlyOneDropDownIsOpenAndANewComboBoxLeavesItAlone)
{
    Click(window, kOnDropButton);
    const auto other = Make(50);
    EXPECT_EQ(NComboBox::m_pActiveComboBox, combo.get());
    EXPECT_TRUE(Offer(owner, WM_KEYDOWN, VK_END));

    Click(other->GetHwnd(), kOnDropButton);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(NComboBox::m_pActiveComboBox, other.get());
    // Offered to the edit of the first combo box while the second one is open, so the key has to
    // close the second.
    EXPECT_TRUE(Offer(edit, WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(NComboBox::m_pActiveComboBox, nullptr) << "the first combo box must leave the key to the open one";

    Click(other->GetHwnd(), kOnDropButton);
    // Destroyed while its list is open, so both static pointers must be cleared, or later messages
    // would go to a deleted object.
    other->DestroyWindow();
    EXPECT_EQ(NComboBox::m_pActiveComboBox, nullptr);
    EXPECT_EQ(NComboBox::m_pActiveDropDown, nullptr);
}

TEST_F(ComboBox, InListModeTheWholeControlAndTheFocusOpenTheDropDown)
{
    Click(window, {100, 12});
    EXPECT_FALSE(IsWindowVisible(list));

    combo->SetEditMode(false);
    // The system passes mouse input over a disabled child to its parent, which is how a click on
    // the text comes to open the list.
    EXPECT_FALSE(IsWindowEnabled(edit));
    Click(window, {100, 12});
    EXPECT_TRUE(IsWindowVisible(list));
    SetFocus(owner);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_THAT(TakeHeard(), ElementsAre(kClosedCommand));
    SetFocus(window);
    EXPECT_TRUE(IsWindowVisible(list));

    while (combo->DeleteItem(0))
        continue;
    // In list mode, the first item of an empty list becomes the text. A later item put in front of
    // it must not replace it.
    combo->SetItem(-1, L"only");
    combo->SetItem(0, L"another");
    EXPECT_EQ(combo->GetEditText(), L"only");
}

TEST_F(ComboBox, KeysOfTheEditReachTheirSlots)
{
    const struct {
        std::set<int> held;
        WPARAM key;
        unsigned slot;
    } cases[] = {
        {{}, VK_DOWN, ComboSlot::KeyDown},
        {{VK_CONTROL}, VK_UP, ComboSlot::KeyUp},
        {{VK_MENU}, VK_DOWN, ComboSlot::OtherKey},
        {{VK_SHIFT}, VK_F4, ComboSlot::OtherKey},
        {{VK_CONTROL, VK_SHIFT}, 'Z', ComboSlot::OtherKey},
        {{}, 'A', ComboSlot::OtherKey},
    };
    // With no slot set, Down is left to the edit, but Return is consumed all the same.
    EXPECT_FALSE(Offer(edit, WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(Offer(edit, WM_KEYDOWN, VK_RETURN));

    Listen({ComboSlot::Enter, ComboSlot::KeyDown, ComboSlot::KeyUp, ComboSlot::OtherKey});
    for (const auto& [held, key, slot] : cases) {
        s_setHeldKeys = held;
        for (const bool consume : {false, true}) {
            // The owner's answer decides whether the key is consumed, so each case runs with both
            // answers.
            answer = [consume](unsigned) { return consume; };
            EXPECT_EQ(Offer(edit, WM_KEYDOWN, key, 0x1234), consume) << key;
            EXPECT_THAT(TakeHeard(), ElementsAre(slot)) << key;
        }
    }
    // The slot's message hands on both parameters of the key message unchanged.
    const Message last = owner.Received(kSlotMessages + ComboSlot::OtherKey).back();
    EXPECT_EQ(NPoint(last.wParam, last.lParam), NPoint('A', 0x1234));

    EXPECT_TRUE(Offer(edit, WM_KEYDOWN, VK_RETURN));
    // Enter is posted, not sent, so the owner hears of it only after messages have been pumped.
    EXPECT_THAT(TakeHeard(), IsEmpty());
    PumpMessages();
    EXPECT_THAT(TakeHeard(), ElementsAre(ComboSlot::Enter));
}

TEST_F(ComboBox, ShortcutsEditTheTextAndAPasteLeavesTheCaretBehindIt)
{
    s_setHeldKeys = {VK_CONTROL};
    const auto press = [&](WPARAM key) {
        EXPECT_TRUE(Offer(edit, WM_KEYDOWN, key));
        PumpMessages();
        return TextOf(edit);
    };
    combo->SetEditText(L"abcd");
    press('A');
    press('C');
    SendMessageW(edit, EM_SETSEL, 1, 3);
    // The clipboard holds abcd, which replaces the selected bc: a + abcd + d. The caret ends up at
    // 1 + 4 = 5.
    EXPECT_EQ(press('V'), L"aabcdd");
    EXPECT_EQ(SelectionOf(edit), NPoint(5, 5));
    press('A');
    EXPECT_EQ(press('X'), L"");
    EXPECT_EQ(press('Z'), L"aabcdd");
}

TEST_F(ComboBox, TheEditSelectsAllOnFocusDoubleClickAndRightClick)
{
    const NPoint all(0, 4);
    combo->SetEditText(L"text");
    // While the right button is held, gaining the focus selects nothing. The first right press
    // then selects all, and a later one leaves the caret where it is.
    s_setHeldKeys = {VK_RBUTTON};
    SetFocus(edit);
    PumpMessages();
    EXPECT_EQ(SelectionOf(edit), NPoint());
    SendMessageW(edit, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(SelectionOf(edit), all);

    SendMessageW(edit, EM_SETSEL, 1, 1);
    SendMessageW(edit, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(SelectionOf(edit), NPoint(1, 1));
    Mouse(edit, WM_LBUTTONDBLCLK, {3, 3});
    PumpMessages();
    EXPECT_EQ(SelectionOf(edit), all);

    // Takes the focus away so that the coming press is the one that brings it back. The move of 9
    // pixels before the release would otherwise select only part of the text.
    SetFocus(owner);
    s_setHeldKeys = {VK_LBUTTON};
    MoveCursorTo(edit, {3, 3});
    Mouse(edit, WM_LBUTTONDOWN, {3, 3});
    PumpMessages();
    Mouse(edit, WM_MOUSEMOVE, {12, 3});
    Mouse(edit, WM_LBUTTONUP, {12, 3});
    EXPECT_EQ(SelectionOf(edit), all) << "a shaky click must not undo the selection";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBox, TheNotifyWindowGetsAllButTheFocusSlots)
{
    TestWindow other({800, 100, 900, 200});
    combo->SetNotifyWnd(other);
    Listen({ComboSlot::TextUpdated, ComboSlot::EditFocused, ComboSlot::EditUnfocused});

    SetFocus(edit);
    SendMessageW(edit, WM_CHAR, 'x', 0);
    SetFocus(owner);
    // An exact match, so it also shows that the owner did not get TextUpdated, which went to the
    // other window.
    EXPECT_THAT(TakeHeard(), ElementsAre(ComboSlot::EditFocused, ComboSlot::EditUnfocused));
    EXPECT_THAT(other.Received(kSlotMessages + ComboSlot::TextUpdated), testing::Not(IsEmpty()));
}

TEST_F(ComboBox, TheIconReportsPressesDoubleClicksAndDrags)
{
    Listen({ComboSlot::IconPressed, ComboSlot::IconDragged, ComboSlot::IconDoubleClicked});
    // The points test the edges of the icon's area: (3, 4) and (19, 19) are still inside, and one
    // step left, right or down from these is not.
    const std::pair<NPoint, size_t> presses[] = {{{3, 4}, 1}, {{19, 19}, 1}, {{2, 4}, 0}, {{20, 19}, 0}, {{19, 20}, 0}};
    for (const auto& [point, count] : presses) {
        Click(window, point);
        EXPECT_EQ(TakeHeard(), std::vector<unsigned>(count, ComboSlot::IconPressed)) << point.x << ' ' << point.y;
    }

    // Without an icon a double click reports nothing, even on the right spot.
    Mouse(window, WM_LBUTTONDBLCLK, kOnIcon);
    EXPECT_THAT(TakeHeard(), IsEmpty());
    combo->SetIcon(LoadIconW(nullptr, IDI_INFORMATION));
    Mouse(window, WM_LBUTTONDBLCLK, kOnIcon);
    EXPECT_THAT(TakeHeard(), ElementsAre(ComboSlot::IconDoubleClicked));

    combo->SetIconClickMode(ComboIconMode::Drag);
    Mouse(window, WM_LBUTTONDOWN, kOnIcon);
    // The press was at x = 10, and up to 3 pixels either way is not yet a drag. Going on to 14 and
    // 15 reports a single drag and gives up the capture.
    for (const int x : {12, 8, 13})
        Mouse(window, WM_MOUSEMOVE, {x, 10});
    EXPECT_THAT(TakeHeard(), IsEmpty());
    EXPECT_EQ(GetCapture(), window);
    for (const int x : {14, 15})
        Mouse(window, WM_MOUSEMOVE, {x, 10});
    EXPECT_THAT(TakeHeard(), ElementsAre(ComboSlot::IconDragged));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBox, ShowsTheIconsToolTipOnEveryVisit)
{
    // Finds any top-level tooltip window on the desktop, so the test relies on there being no
    // other.
    const auto findToolTip = [] { return FindWindowW(TOOLTIPS_CLASSW, nullptr); };
    // An id that names no string must not create a tooltip.
    SendMessageW(window, kComboSetToolTipMessage, 1, 9999);
    EXPECT_EQ(findToolTip(), nullptr);

    // The second text has to replace the first, which is why the tool count stays at 1.
    for (const wchar_t* text : {L"old", L"Drag me"})
        SendMessageW(window, kComboSetToolTipMessage, 1, NfxGetStringIdManager()->StringToId(text));
    const HWND toolTip = findToolTip();
    EXPECT_EQ(SendMessageW(toolTip, TTM_GETTOOLCOUNT, 0, 0), 1);
    SendMessageW(toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);

    for (int visit = 0; visit < 2; ++visit) {
        MoveCursorTo(window, kOnIcon);
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(kOnIcon.x, kOnIcon.y));
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(kOnIcon.x + 1, kOnIcon.y));
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(toolTip); })) << visit;
        MoveCursorTo(window, kOnDropButton);
        Mouse(window, WM_MOUSEMOVE, kOnDropButton);
        EXPECT_FALSE(IsWindowVisible(toolTip));
    }
    combo->DestroyWindow();
    EXPECT_FALSE(IsWindow(toolTip));
}

TEST_F(ComboBox, TheSkinSeesHoverPressAndFocus)
{
    // Waits until frame and button both have the wanted state in their latest drawings, since the
    // two are recorded as separate calls.
    const auto reaches = [&](unsigned frame, unsigned button) {
        return WaitUntil([&] {
            const auto lastFrame = host.drawn.Last("DrawComboFrame"), lastButton = host.drawn.Last("DrawComboButton");
            return lastFrame && lastFrame->state == frame && lastButton && lastButton->state == button;
        });
    };
    const auto hover = [&](HWND over, POINT point) {
        MoveCursorTo(over, point);
        SendMessageW(over, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    };

    hover(edit, {5, 5});
    EXPECT_TRUE(reaches(SkinState::Hot, SkinState::Hot));
    EXPECT_EQ(host.drawn.Last("DrawComboButton")->rect, NRect(175, 0, 200, 24));
    hover(owner, {500, 5});
    EXPECT_TRUE(reaches(SkinState::Normal, SkinState::Normal));

    // With this setting the button heats up only under the cursor itself, while the frame still
    // does so anywhere over the control.
    host.skin.comboButtonHotOnHover = false;
    hover(edit, {5, 5});
    EXPECT_TRUE(reaches(SkinState::Hot, SkinState::Normal));
    hover(window, kOnDropButton);
    EXPECT_TRUE(reaches(SkinState::Hot, SkinState::Hot));
    SetFocus(edit);
    EXPECT_TRUE(reaches(SkinState::Focused, SkinState::Hot));
    Mouse(window, WM_LBUTTONDOWN, kOnDropButton);
    // Pressing turns the frame from Focused back to Hot. WM_CANCELMODE then ends the press, and
    // the button falls back to Hot as the cursor is still on it.
    EXPECT_TRUE(reaches(SkinState::Hot, SkinState::Pressed));
    SendMessageW(window, WM_CANCELMODE, 0, 0);
    EXPECT_TRUE(reaches(SkinState::Hot, SkinState::Hot));
}

TEST_F(ComboBox, DrawsInEveryTierWithoutLeaksOrLeftOverText)
{
    // Looks along the middle row only. More than one colour there means that something is drawn on
    // the background.
    const auto inked = [](HWND in, const NRect& area) {
        std::set<COLORREF> colors;
        for (int x = area.left; x < area.right; ++x)
            colors.insert(PixelOf(in, {x, area.Center().y}));
        return colors.size() > 1;
    };
    combo->SetIcon(LoadIconW(nullptr, IDI_INFORMATION));
    std::set<COLORREF> borders;
    for (const Tier tier : kAllTiers) {
        SCOPED_TRACE(tier);
        UseTier(host, tier);
        combo->SetEditText(L"WWW");
        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
        borders.insert(PixelOf(window, {100, 0}));
        EXPECT_TRUE(inked(window, {186, 2, 195, 22})) << "the arrow";
        EXPECT_TRUE(inked(edit, {0, 0, 30, 16}));

        combo->SetEditText(L"");
        PumpMessages();
        EXPECT_FALSE(inked(edit, {0, 0, 30, 16}));
    }
    // The pixel is on the top border, and across the tiers it must take three different colours.
    EXPECT_EQ(borders.size(), 3u);
}

TEST_F(ComboBox, TheOwnerMayDeleteItOnAnyNotification)
{
    // The unary plus turns the enumerators into plain numbers, so that the list has a single
    // element type.
    for (const unsigned fatal : {kClosedCommand, +ComboSlot::EditFocused, +ComboSlot::Choosing, +ComboSlot::TextUpdated,
                                 +ComboSlot::Chosen, kChosenCommand}) {
        Listen({ComboSlot::EditFocused, ComboSlot::Choosing, ComboSlot::TextUpdated, ComboSlot::Chosen});
        Click(window, kOnDropButton);
        answer = [this, fatal](unsigned event) {
            if (event == fatal)
                combo.reset();
            return 0;
        };
        Click(list, OnItem(1));

        EXPECT_EQ(combo, nullptr);
        // Nothing may be logged after the fatal event, so the control must stop notifying once it
        // has been deleted.
        EXPECT_EQ(TakeHeard().back(), fatal);
        EXPECT_FALSE(IsWindow(window) || IsWindow(edit) || IsWindow(list));
        Remake();
    }
}

TEST_F(ComboBox, ACopyHasTheSettingsButNoneOfTheWindows)
{
    combo->SetComboHeight(120);
    Listen({ComboSlot::IconPressed});
    {
        NComboBox copy(*combo);
        EXPECT_EQ(copy.GetEditHwnd(), nullptr);
        EXPECT_EQ(copy.GetComboHeight(), 120);

        const auto assigned = Make(50);
        *assigned = copy;
        // The assigned control keeps its own window and takes over the slot messages, so a press
        // on its icon is reported. The items stay behind with the list they belong to.
        Click(assigned->GetHwnd(), kOnIcon);
        EXPECT_THAT(TakeHeard(), ElementsAre(ComboSlot::IconPressed));
        EXPECT_EQ(assigned->GetCount(), 0u);
    }
    // The copies are destroyed by now, and that must not have touched the original's windows.
    EXPECT_EQ(combo->SetCurSel(1), 1u);
    EXPECT_EQ(TextOf(edit), L"beta");
}

TEST_F(ComboBox, FreesItsPartsAndIsHarmlessWithoutAWindow)
{
    {
        const HeapWatch heap;
        // The temporary dies at the end of this statement, so the count below covers its
        // destructor as well.
        NComboBox().SetIdleText(L"never created");
        EXPECT_EQ(heap.LiveBlocks(), 0);
    }
    // The control manages the window it created itself, so it can neither be moved to another one
    // nor detached.
    EXPECT_FALSE(combo->Install(owner));
    EXPECT_FALSE(combo->Uninstall());

    EXPECT_TRUE(combo->DestroyWindow());
    EXPECT_FALSE(IsWindow(list));
    // After destruction the object still exists, and its calls must report failure by their
    // results.
    EXPECT_FALSE(combo->SetItem(0, L"late"));
    EXPECT_FALSE(combo->SetEditText(L"late"));
    EXPECT_EQ(combo->SetCurSel(0), -1u);
    EXPECT_FALSE(NComboBox().Create(WS_CHILD, nullptr, nullptr, kId));
}

} // namespace
