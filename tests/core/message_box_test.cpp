/*
 * Checks the owner, caption, icon, labels and layout that NMessageBox gives a box. The tests set
 * properties on the host's sibling and call Ask(), which lets a real box open, records it while it
 * stands and answers no. They then compare these records, because the box itself is gone by then.
 * The last test replaces the system's two message box functions, so that no box appears.
 */
#include <norvane/core/message_box.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"

using namespace support;

namespace {

// The text must be wider than a standard button, or the tests of growing would prove nothing.
constexpr wchar_t kLongLabel[] = L"Save all of the open tabs first";
constexpr wchar_t kOwnerKey[] = L"app.temp.messagebox-owner";

/// A box as it stood on the screen.
struct Shown {
    HWND owner;
    std::wstring caption, text, yesLabel, noLabel;
    NRect frame, yes, no, message;
    // The width of kLongLabel, measured in the box that was shown. A button fitted to that text
    // has exactly this width.
    int longLabelWidth;
};

POINT CentreOf(const RECT& rect)
{
    return {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

int WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

class MessageBoxes : public HostTest {
protected:
    // The window is a member, so it exists by the time this body runs.
    MessageBoxes() { host.sibling.SetMainWindow(window); }

    void Set(const wchar_t* key, const std::wstring& text) { host.sibling.Properties()->Set(key, text.c_str()); }
    // A property with an empty text still counts as present; only a null pointer means that it is
    // gone.
    bool Has(const wchar_t* key) { return host.sibling.Property(key); }

    /// Asks a question, and answers no.
    static Shown Ask(const wchar_t* caption = nullptr)
    {
        Shown shown{};
        const DialogWatch user([&](HWND box) {
            SIZE size{};
            const HDC dc = GetDC(box);
            GetTextExtentPoint32W(dc, kLongLabel, wcslen(kLongLabel), &size);
            ReleaseDC(box, dc);

            const HWND yes = GetDlgItem(box, IDYES), no = GetDlgItem(box, IDNO);
            shown = {GetWindow(box, GW_OWNER),
                     TextOf(box),
                     MessageOf(box),
                     TextOf(yes),
                     TextOf(no),
                     ScreenRectOf(box),
                     ScreenRectOf(yes),
                     ScreenRectOf(no),
                     ScreenRectOf(GetDlgItem(box, 0xFFFF)),
                     size.cx};
            // This comes last because the answer closes the box, and its controls can't be read
            // after that.
            PressButton(box, IDNO);
        });
        EXPECT_EQ(NMessageBox(L"Quit?", MB_YESNO | MB_ICONQUESTION, nullptr, caption), IDNO);
        return shown;
    }

    TestWindow window;
};

TEST_F(MessageBoxes, AreCentredOnTheMainWindowAndNamedAfterTheProduct)
{
    Set(L"app.product.name", L"Product");
    // An empty caption gives way to the product's name, as a null one does further down, while a
    // text such as Own is kept.
    const Shown box = Ask(L"");
    EXPECT_EQ(box.owner, window);
    EXPECT_EQ(box.caption + L": " + box.text, L"Product: Quit?");
    EXPECT_EQ(CentreOf(box.frame).x, CentreOf(ScreenRectOf(window)).x);
    EXPECT_EQ(CentreOf(box.frame).y, CentreOf(ScreenRectOf(window)).y);
    EXPECT_EQ(Ask(L"Own").caption, L"Own");

    // The property can't be looked up any more, yet the caption below is still the product's name.
    // The box above must therefore come before this step. Without the widget service the active
    // window becomes the owner.
    host.sibling.Withhold(NIPropertyService::kName);
    host.sibling.Withhold(NIWidgetService::kName);
    const TestWindow active;
    const Shown withoutServices = Ask();
    EXPECT_EQ(withoutServices.caption, L"Product");
    EXPECT_EQ(withoutServices.owner, active);
}

TEST_F(MessageBoxes, TakeAnotherOwnerOnceIfItIsAWindow)
{
    const TestWindow other;
    const auto number = reinterpret_cast<UINT_PTR>(static_cast<HWND>(other));
    // The property holds a window handle as a decimal number. Cut to 32 bits, the second number
    // would be the handle of the other window again, so it must be refused as too large. The last
    // text is a number but no window. In the refused cases the main window stays the owner.
    const std::pair<std::wstring, HWND> cases[] = {
        {std::to_wstring(number), other},
        {std::to_wstring(number + (1ull << 32)), window},
        {L"text", window},
        {L"7", window},
    };
    for (const auto& [text, owner] : cases) {
        Set(kOwnerKey, text);
        EXPECT_EQ(Ask().owner, owner);
        // The property serves one box and is removed even if its value was refused.
        EXPECT_FALSE(Has(kOwnerKey));
    }
}

TEST_F(MessageBoxes, GrowToFitTheirNewLabels)
{
    // A box with its usual labels, taken before any property is set, is the measure for the
    // comparisons below.
    const Shown plain = Ask();
    Set(L"app.msgbox.change", L"true");
    Set(L"app.msgbox.yes", L"Go");
    Set(L"app.msgbox.no", kLongLabel);
    // The box has no such button, but the label is used up with the others, so it can't turn up in
    // a later box.
    Set(L"app.msgbox.ok", L"Unused");
    const Shown box = Ask();

    EXPECT_EQ(box.yesLabel, L"Go");
    EXPECT_EQ(box.noLabel, kLongLabel);
    EXPECT_FALSE(Has(L"app.msgbox.change") || Has(L"app.msgbox.yes") || Has(L"app.msgbox.no") || Has(L"app.msgbox.ok"));

    EXPECT_EQ(WidthOf(box.no), box.longLabelWidth);
    // A short label doesn't shrink its button: it keeps the usual width, and the gap between the
    // two stays the same.
    EXPECT_EQ(WidthOf(box.yes), WidthOf(plain.yes));
    EXPECT_EQ(box.no.left - box.yes.right, plain.no.left - plain.yes.right);
    EXPECT_EQ(box.yes.top, plain.yes.top);

    EXPECT_GT(WidthOf(box.frame), WidthOf(plain.frame));
    // An odd growth can't be split evenly. If a frame 201 wide grows by 101 and its left edge
    // moves by 50, the centre shifts by 1.
    EXPECT_NEAR(CentreOf(box.frame).x, CentreOf(plain.frame).x, 1);
    // The row of buttons is centred in the wider frame, while the message keeps its distance from
    // the left edge.
    EXPECT_EQ(box.yes.left - box.frame.left, box.frame.right - box.no.right);
    EXPECT_EQ(box.message.left - box.frame.left, plain.message.left - plain.frame.left);
}

TEST_F(MessageBoxes, FitEveryLabelledButtonToTheSizeText)
{
    Set(L"app.msgbox.change", L"true");
    Set(L"app.msgbox.button.size.text", kLongLabel);
    Set(L"app.msgbox.yes", L"Go");
    // An empty label is a label too: the button loses its text and still takes the width of the
    // size text.
    Set(L"app.msgbox.no", L"");
    const Shown box = Ask();
    EXPECT_EQ(box.noLabel, L"");
    EXPECT_EQ(WidthOf(box.yes), box.longLabelWidth);
    EXPECT_EQ(WidthOf(box.no), box.longLabelWidth);
    EXPECT_FALSE(Has(L"app.msgbox.button.size.text"));
}

TEST_F(MessageBoxes, NeverLetAGrownButtonCoverOneThatKeptItsLabel)
{
    Set(L"app.msgbox.change", L"true");
    Set(L"app.msgbox.no", kLongLabel);
    const Shown box = Ask();
    // The yes button has no new label here, but it has to move aside for the wider one.
    EXPECT_LT(box.yes.right, box.no.left);
    EXPECT_EQ(box.yes.left - box.frame.left, box.frame.right - box.no.right);
}

TEST_F(MessageBoxes, LeaveTheLabelsForLaterUnlessSwitchedOnAndCentred)
{
    Set(L"app.msgbox.yes", L"Go");
    // The switch is compared with regard to case, so True leaves it off and the properties stay in
    // place.
    Set(L"app.msgbox.change", L"True");
    EXPECT_NE(Ask().yesLabel, L"Go");
    EXPECT_TRUE(Has(L"app.msgbox.change"));

    Set(L"app.msgbox.change", L"true");
    // A hidden or minimised main window offers no place to centre on, so the labels wait. The last
    // step sets nothing and still gets Go, which shows that they were kept.
    for (const int state : {SW_HIDE, SW_SHOWMINNOACTIVE}) {
        ShowWindow(window, state);
        EXPECT_NE(Ask().yesLabel, L"Go");
    }
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(Ask().yesLabel, L"Go");
}

TEST_F(MessageBoxes, FallBackToThePlainBoxAndLeaveNoHookWhenNoneAppears)
{
    // These are static because a lambda that captures nothing is needed to make a plain function
    // pointer.
    static MSGBOXPARAMSW asked;
    static UINT plainType;
    const ImportHook indirect(
        "MessageBoxIndirectW", +[](const MSGBOXPARAMSW* box) WINAPI {
            asked = *box;
            // Zero means that no box could be shown, which sends NMessageBox on to MessageBoxW.
            return 0;
        });
    const ImportHook plain(
        "MessageBoxW", +[](HWND, const wchar_t*, const wchar_t*, UINT type) WINAPI {
            plainType = type;
            return IDRETRY;
        });

    const struct {
        unsigned type;
        const wchar_t *given, *icon;
    } cases[] = {
        {MB_ICONHAND, nullptr, IDI_HAND},        {MB_ICONQUESTION, nullptr, IDI_QUESTION},
        {MB_ICONWARNING, nullptr, IDI_WARNING},  {MB_ICONINFORMATION, nullptr, IDI_ASTERISK},
        {MB_ICONHAND, IDI_WINLOGO, IDI_WINLOGO}, {MB_USERICON, nullptr, nullptr},
    };
    for (const auto& [type, given, icon] : cases) {
        EXPECT_EQ(NMessageBox(L"", MB_RETRYCANCEL | type, given, nullptr, 77), IDRETRY);
        // EXPECT_EQ would print the pointer as text on failure, but an icon identifier is a small
        // number in a pointer's place.
        EXPECT_TRUE(asked.lpszIcon == icon) << type;
        // With an icon, given or derived from the type, the style carries MB_USERICON in place of
        // the icon's flag. MB_USERICON without an icon is dropped. The plain box gets the type
        // unchanged.
        EXPECT_EQ(asked.dwStyle, MB_RETRYCANCEL | (icon ? MB_USERICON : 0u));
        EXPECT_EQ(asked.dwContextHelpId, 77u);
        EXPECT_EQ(plainType, MB_RETRYCANCEL | type);
    }

    Set(L"app.msgbox.change", L"true");
    // A hook left behind would take the activation of this window for that of a box and use up the
    // property.
    const TestWindow activatedNext;
    EXPECT_TRUE(Has(L"app.msgbox.change"));
}

} // namespace
