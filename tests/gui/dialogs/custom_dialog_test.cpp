/*
 * Runs two dialog classes, the plain and the extended one, as real modal windows and checks their
 * size, buttons, links, icons and return values. The tests start DoModal with a callback that
 * looks at the window or sends it input and has to end it, since the call blocks until then. A
 * dialog that is closed answers -1, and a button answers with its index. Typed tests put both
 * classes through the same steps, and the tests after them cover where the two differ. Functions
 * imported from the system are hooked where a real call would leave no result to read.
 */
#include <norvane/gui/dialogs/custom_dialog.h>
#include <norvane/gui/dialogs/custom_dialog_ex.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/tiers.h"

#include <gmock/gmock.h>

#include <shellapi.h>
#include <shlwapi.h>

using namespace support;
using testing::ElementsAre;

namespace {

// The ids of the buttons run on from here, so a button's index is its id less this one.
constexpr int kFirst = 1104;
constexpr int kSecond = 1105;
constexpr int kThird = 1106;
constexpr int kHeight = 160;
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);

NRect RectOfControl(HWND dialog, int id)
{
    NRect rect = ScreenRectOf(GetDlgItem(dialog, id));
    // The rectangle is converted as two points, top left and bottom right, from screen to client
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Looks at the pixels one by one, because smoothed text has the pure colour in some of them only.
// The right and bottom edges are excluded.
bool ShowsColor(HWND dialog, const NRect& area, COLORREF color)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (PixelOf(dialog, {x, y}) == color)
                return true;
        }
    }
    return false;
}

class DialogTest : public HostTest {
protected:
    // Measures in the host's UI font, so the sizes expected below follow the font of the machine.
    // The earlier font goes back in before the device context is released.
    NSize Measure(std::wstring_view line)
    {
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, *host.gdi.GetUiFont());
        NSize size;
        GetTextExtentPoint32W(dc, line.data(), line.size(), &size);
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
        return size;
    }

    /// Runs the dialog, which `user` has to end.
    template <class Dialog>
    int Answer(Dialog& dialog, std::function<void(HWND)> user)
    {
        const DialogWatch watch(std::move(user));
        return dialog.DoModal();
    }

    // Repaints before looking, so that pixels and recorded drawing calls are up to date. The close
    // message is posted and not sent, so the window lives until the callback has returned; closing
    // must then give -1.
    template <class Dialog>
    void Inspect(Dialog& dialog, std::function<void(HWND)> look)
    {
        EXPECT_EQ(-1, Answer(dialog, [&](HWND window) {
            Repaint(window);
            look(window);
            PostMessageW(window, WM_CLOSE, 0, 0);
        }));
    }

    TestWindow owner;
};

template <class Dialog>
class BothDialogs : public DialogTest {
protected:
    // The widths differ so that swapped buttons show. With a gap of 5 the row is 100 + 5 + 160 =
    // 265 wide.
    void AddTwoButtons()
    {
        dialog.AddButtonInfo(100, L"&Yes", standin::Glyph::Check);
        dialog.AddButtonInfo(160, L"&No", standin::Glyph::Cross);
    }

    Dialog dialog{owner, L"Caption", kHeight};
};

using DialogTypes = testing::Types<NCustomDialog, NCustomDialogEx>;
TYPED_TEST_SUITE(BothDialogs, DialogTypes);

TYPED_TEST(BothDialogs, IsSizedByItsWidestLineAndCentresItsButtons)
{
    const std::wstring widest = L"This is by far the widest line of all the texts";
    // The widest line is the second of its text, so lines have to be measured one at a time. The x
    // of 200 does not enter the expected width.
    this->dialog.AddText({200, 15}, (L"a\n" + widest).c_str());
    this->dialog.AddText({68, 50}, L"ends with an empty line\n");
    this->AddTwoButtons();
    this->dialog.SetButtonFocus(1);

    this->Inspect(this->dialog, [&](HWND window) {
        const NSize line = this->Measure(widest);
        const int width = line.cx + 93;
        EXPECT_EQ(ScreenRectOf(window).Size(), NSize(width, kHeight));
        EXPECT_EQ(TextOf(window), L"Caption");
        EXPECT_EQ(GetPropW(window, L"THIS_INSTANCE"), &this->dialog);

        // The row of 265 is centred, and its top follows from the height of a line. The second
        // button starts 105 to the right, one button width of 100 and the gap of 5.
        const NPoint corner((width - 265) / 2, kHeight - line.cy - 25 - GetSystemMetrics(SM_CYCAPTION));
        EXPECT_EQ(RectOfControl(window, kFirst), NRect::At(corner, {100, line.cy + 12}));
        EXPECT_EQ(RectOfControl(window, kSecond), NRect::At(corner, {160, line.cy + 12}).Moved(105, 0));
        EXPECT_EQ(TextOf(GetDlgItem(window, kSecond)), L"&No");
        EXPECT_EQ(GetFocus(), GetDlgItem(window, kSecond));
        // The third id has no button added for it, so nothing may show there or take input.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, kThird)) || IsWindowEnabled(GetDlgItem(window, kThird)));
    });
}

TYPED_TEST(BothDialogs, AnswersTheButtonThatWasClickedOrEntered)
{
    this->dialog.AddText({68, 15}, L"A question that is long enough for three buttons");
    // One more button than the three ids is added, and the first three must still answer with
    // their own index.
    for (const wchar_t* caption : {L"One", L"Two", L"Three", L"Never shown"})
        this->dialog.AddButtonInfo(60, caption, 0);

    // The same object is shown again and again, so an answer or focus left over from an earlier
    // run would show here.
    for (const int index : {0, 1, 2}) {
        EXPECT_EQ(index, this->Answer(this->dialog, [&](HWND window) {
            PostMessageW(GetDlgItem(window, kFirst + index), BM_CLICK, 0, 0);
        }));
        this->dialog.SetButtonFocus(index);
        EXPECT_EQ(index, this->Answer(this->dialog, [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }));
    }
    EXPECT_EQ(-1, this->Answer(this->dialog, [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); }));
}

TYPED_TEST(BothDialogs, LinksReactOnEachLineOverItsOwnWidth)
{
    // The hook is a plain function pointer and its lambda can capture nothing, so the list has to
    // be static. It is emptied because it outlives a single run.
    static std::vector<std::wstring> opened;
    opened.clear();
    const ImportHook launcher(
        "ShellExecuteW", +[](HWND, LPCWSTR, LPCWSTR, LPCWSTR parameters, LPCWSTR, INT) WINAPI {
            opened.emplace_back(parameters);
            // ShellExecute reports success with a value above 32.
            return reinterpret_cast<HINSTANCE>(33);
        });

    this->dialog.AddLink({20, 10}, L"a long first line\nshort", L"http://a.example/", false, 0, nullptr);
    this->dialog.AddLink({20, 60}, L"own font", L"http://b.example/", false, 0, *this->host.gdi.GetUiFont());
    this->dialog.AddLink({20, 80}, L"coloured", L"http://c.example/", true, kRed, nullptr);

    this->Inspect(this->dialog, [&](HWND window) {
        const NSize second = this->Measure(L"short");
        // A line reacts over its own width. If "short" is 30 wide, it covers x 20 to 49: 50 misses
        // on the second line but hits on the longer first line. The link with a font of its own
        // does not react at all.
        const struct {
            NPoint point;
            bool isLink;
        } cases[] = {
            {{20 + second.cx, 10}, true},
            {{20 + second.cx, 10 + second.cy}, false},
            {{19 + second.cx, 10 + second.cy}, true},
            {{22, 62}, false},
            {{22, 82}, true},
            {{19, 82}, false},
        };
        const HCURSOR before = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(before);
        for (const auto& [point, isLink] : cases) {
            // The second move on the same spot must not take the hand for the cursor to go back
            // to; the next point off a link expects the cross again. A press off a link must open
            // nothing.
            for (const UINT message : {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN})
                SendMessageW(window, message, 0, MAKELPARAM(point.x, point.y));
            EXPECT_EQ(GetCursor(), isLink ? LoadCursorW(nullptr, IDC_HAND) : before) << testing::PrintToString(point);
        }

        // A strip one pixel wide crosses the line of text. The plain link shows blue there, the
        // one with its own font does not, and the coloured one shows its red.
        EXPECT_TRUE(ShowsColor(window, NRect::At({30, 10}, {1, second.cy}), kBlue));
        EXPECT_FALSE(ShowsColor(window, NRect::At({30, 60}, {1, second.cy}), kBlue));
        EXPECT_TRUE(ShowsColor(window, NRect::At({30, 80}, {1, second.cy}), kRed));
    });
    // Three of the points lie on links, two of them on the first link, and each address arrives in
    // quotes.
    EXPECT_THAT(opened, ElementsAre(L"\"http://a.example/\"", L"\"http://a.example/\"", L"\"http://c.example/\""));
}

TYPED_TEST(BothDialogs, DrawsItsIconAndTheHostsGlyphs)
{
    static HICON drawnIcon;
    drawnIcon = nullptr;
    const ImportHook icons(
        "DrawIcon", +[](HDC, int x, int y, HICON icon) WINAPI {
            EXPECT_EQ(NPoint(x, y), NPoint(12, 11));
            drawnIcon = icon;
            return TRUE;
        });
    this->dialog.AddText({68, 15}, L"A question that is long enough for two buttons");
    this->dialog.SetIcon(MB_ICONEXCLAMATION);
    // MB_YESNO names no icon, so the exclamation mark set before it must stay.
    this->dialog.SetIcon(MB_YESNO);
    this->AddTwoButtons();

    this->Inspect(this->dialog, [&](HWND window) {
        EXPECT_EQ(drawnIcon, LoadIconW(nullptr, IDI_EXCLAMATION));
        // Forgets what painting the whole dialog recorded, so that the last call can come only
        // from the second button.
        this->host.drawn.Clear();
        Repaint(GetDlgItem(window, kSecond));
        ASSERT_TRUE(this->host.drawn.Last("DrawListImage"));
        EXPECT_EQ(this->host.drawn.Last("DrawListImage")->state, unsigned{standin::Glyph::Cross});
        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
    });

    // Without the image renderer no list image is drawn, yet the button must still show a glyph in
    // the accent colour.
    this->host.offers.Withhold(NIImageRenderer::kIid);
    this->host.drawn.Clear();
    this->Inspect(this->dialog, [&](HWND window) {
        EXPECT_EQ(this->host.drawn.Count("DrawListImage"), 0);
        EXPECT_TRUE(ShowsColor(GetDlgItem(window, kSecond), {8, 6, 20, 20}, standin::Palette::Accent));
    });
}

TYPED_TEST(BothDialogs, WorksWithoutHostServicesAndTexts)
{
    this->host.offers.WithholdAll();
    TypeParam bare(this->owner, nullptr, kHeight);
    bare.AddButtonInfo(200, nullptr, 0);
    // By the sums of the sizing test a dialog without text is 93 wide, which would centre this
    // button at (93 - 200) / 2, left of the window. Its edge is expected at 0.
    this->Inspect(bare, [](HWND window) { EXPECT_EQ(RectOfControl(window, kFirst).left, 0); });

    bare.AddText({0, 0}, nullptr);
    bare.AddLink({10, 10}, L"still a link", nullptr, false, 0, nullptr);
    this->Inspect(bare, [](HWND window) { EXPECT_TRUE(ShowsColor(window, {15, 10, 16, 30}, kBlue)); });
}

TYPED_TEST(BothDialogs, ACopyOutlivesItsOriginalAndNothingLeaks)
{
    const auto copyAndShow = [&] {
        auto original = std::make_unique<TypeParam>(this->owner, L"Original", kHeight);
        original->AddLink({10, 10}, L"a link", L"http://a.example/", false, 0, nullptr);
        const TypeParam copy(*original);
        // The original is gone before the copy is used, and the target of the assignment had
        // another caption, owner and height. What is shown must therefore belong to the copy
        // itself.
        original.reset();
        TypeParam assigned(nullptr, L"Other", 1);
        assigned = copy;
        this->Inspect(assigned, [](HWND window) {
            EXPECT_EQ(TextOf(window), L"Original");
            EXPECT_TRUE(ShowsColor(window, {15, 10, 16, 30}, kBlue));
        });
    };
    EXPECT_EQ(GdiObjectsLeakedBy(copyAndShow, 5), 0);
}

TEST_F(DialogTest, OtherCommandsGoToOnCommandUnlessAButtonOfTheExtendedDialogHasTheFocus)
{
    constexpr unsigned kOtherCommand = 77;
    const auto run = [&]<class Dialog>(unsigned focus) {
        // Notes whether the command arrived and claims it as handled. Both dialog classes can
        // serve as the base, since the constructors are inherited.
        struct Listening : Dialog {
            using Dialog::Dialog;
            bool OnCommand(unsigned wParam, long) override { return heard = wParam == kOtherCommand; }
            bool heard = false;
        } dialog(owner, L"", kHeight);
        dialog.AddButtonInfo(40, L"One", 0);
        dialog.AddButtonInfo(40, L"Two", 0);
        const int result = Answer(dialog, [&](HWND window) {
            SetFocus(GetDlgItem(window, focus));
            SendMessageW(window, WM_COMMAND, kOtherCommand, 0);
            // If the command was not passed on, the dialog has ended with the focused button's
            // index, and a close is not needed.
            if (dialog.heard)
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
        return std::pair(result, dialog.heard);
    };
    EXPECT_EQ(run.operator()<NCustomDialog>(kSecond), std::pair(-1, true));
    EXPECT_EQ(run.operator()<NCustomDialogEx>(kSecond), std::pair(1, false));
    // There is no control with the id 0, so SetFocus gets null and no button has the focus. The
    // extended dialog then passes the command on like the plain one.
    EXPECT_EQ(run.operator()<NCustomDialogEx>(0), std::pair(-1, true));
}

TEST_F(DialogTest, ButtonsStandHigherWithoutVisualStyles)
{
    NCustomDialog dialog(owner, L"", kHeight);
    dialog.AddButtonInfo(40, L"OK", 0);
    UseTier(host, Tier::Classic);
    Inspect(dialog, [](HWND window) {
        // No text was added, so the line height in the earlier sums is 0. The top would be 160 -
        // 25 = 135 less the caption; without visual styles it is 160 - 30 = 130 less the caption.
        EXPECT_EQ(RectOfControl(window, kFirst).top, kHeight - 30 - GetSystemMetrics(SM_CYCAPTION));
        EXPECT_EQ(RectOfControl(window, kFirst).Height(), 12);
    });
}

TEST_F(DialogTest, TellsTheFirstButtonFromADialogThatWasNeverShown)
{
    struct Question : NCustomDialog {
        using NCustomDialog::NCustomDialog;
        using NCustomDialog::WasButtonPressed;
    } dialog(owner, L"", kHeight);
    dialog.AddButtonInfo(40, L"Yes", 0);
    EXPECT_EQ(Answer(dialog, [](HWND window) { PressButton(window, kFirst); }), 0);
    EXPECT_TRUE(dialog.WasButtonPressed());

    // A dialog cannot be created for a destroyed owner, and DoModal then returns 0, the same as
    // for the first button. WasButtonPressed tells the two apart and must not keep its value from
    // the run before.
    DestroyWindow(owner);
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_FALSE(dialog.WasButtonPressed());
}

TEST_F(DialogTest, ExtendedDialogTakesAWidthAlignsRightAndStaysOnTheScreen)
{
    NCustomDialogEx dialog(owner, L"", kHeight);
    dialog.AddText({68, 15}, L"Short");
    dialog.AddButtonInfo(100, L"OK", 0);
    dialog.SetWidth(400);
    dialog.SetButtonsRightAlign();
    Inspect(dialog, [&](HWND window) {
        EXPECT_EQ(ScreenRectOf(window).Width(), 400);
        EXPECT_EQ(ScreenRectOf(window).Center(), ScreenRectOf(owner).Center());
        // Aligned right, the button ends 18 short of the width of 400.
        EXPECT_EQ(RectOfControl(window, kFirst).right, 382);
        EXPECT_EQ(SendDlgItemMessageW(window, kFirst, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(*host.gdi.GetUiFont()));
    });

    // Centred on an owner 50 wide in the corner, a dialog of 400 would start at 25 - 200 = -175,
    // so it has to be moved back onto the screen.
    MoveWindow(owner, 0, 0, 50, 50, FALSE);
    Inspect(dialog, [](HWND window) { EXPECT_EQ(ScreenRectOf(window).TopLeft(), NPoint(0, 0)); });
}

TEST_F(DialogTest, ExtendedDialogDrawsAndHoldsEachImageThatItWasGiven)
{
    standin::Image image(standin::Glyph::Star);
    const int references = ReferencesTo(&image);
    {
        NCustomDialogEx dialog(owner, L"", kHeight);
        dialog.AddImageInfo({5, 6}, &image);
        dialog.AddImageInfo({30, 40}, &image);
        dialog.AddImageInfo({}, nullptr);
        // The dialog takes one reference for each entry, even when two entries share an image. A
        // null image is accepted, adds no reference and is not drawn.
        EXPECT_EQ(ReferencesTo(&image), references + 2);

        NCustomDialogEx copy(dialog);
        Inspect(copy, [&](HWND window) {
            host.drawn.Clear();
            Repaint(window);
            ASSERT_EQ(host.drawn.Count("DrawImage"), 2);
            EXPECT_EQ(host.drawn.Last("DrawImage")->rect, NRect(30, 40, 46, 56));
        });
    }
    // The dialog and its copy are both gone by now, so the count must be back where it started.
    EXPECT_EQ(ReferencesTo(&image), references);
}

} // namespace
