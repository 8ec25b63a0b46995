#include <norvane/core/release_assert.h>
#include <norvane/gui/controls/status_bar_ex.h>
#include <norvane/gui/theme/theme_manager.h>
#include <norvane/library.h>
#include <norvane/plugin/plugin.h>

#include "canvas.h"
#include "support/desktop.h"
#include "support/host_test.h"

#include <uxtheme.h>

using namespace support;

namespace {

// The bar sends this to its owner with a pointer to an NStatusBarClick in wParam.
constexpr UINT kClickMessage = WM_APP + 9;
// This is handed to DrawItem as the rectangle of whichever part is drawn, and is not where the
// control has that part. It is 100 by 20 pixels, so an icon of 16 is centred vertically at 10 +
// (20 - 16) / 2 = 12.
constexpr NRect kPane(30, 10, 130, 30);

struct Pane : NStatusBarItemData {
    // The pane is a member of the fixture and not a heap object, so dropping the last reference
    // must not delete it.
    Pane() { m_bDeleteWhenUnreferenced = false; }

    unsigned GetPaneStyle() override { return style; }
    HICON GetPaneIconHandle() override { return icon; }
    // Detach leaves the reference to the caller, who has to release it. The tests check afterwards
    // that no reference to the image remains.
    NIImage* GetPaneImage() override { return NComPtr<NIImage>::Share(image).Detach(); }
    void GetPaneText(wchar_t** out) override { *out = NfxThreadSafeFunction::DupString(L"Pane"); }
    void GetToolTipText(wchar_t**) override {}
    /// Too much, as a careless plug-in might.
    void OnPaneDraw(HDC dc, RECT* rect) override { standin::Fill(dc, NRect(*rect).Shrunk(-2, -2), kBlue); }

    unsigned style = PaneStyle::Text;
    HICON icon = nullptr;
    NIImage* image = nullptr;
};

// Makes members of the bar public, so that tests can call DrawPane directly and look at the icon
// and the back buffer.
template <class Bar>
struct Opened : Bar {
    using Bar::DrawPane;
    using Bar::m_hIcon;
    using Bar::m_oBackBuffer;
};

bool IsAlive(HICON icon)
{
    // Copying a destroyed icon fails with null, and DestroyIcon then fails too. A live icon is
    // left as it was, and its copy does not leak.
    return DestroyIcon(CopyIcon(icon));
}

/// A real status bar, 600 pixels wide, with the main part, the empty one and one pane.
template <class Bar>
class StatusBarTest : public HostTest {
protected:
    StatusBarTest()
    {
        // The bar draws nothing by itself when its window repaints: the control asks its parent
        // through WM_DRAWITEM, and this handler passes the request back to the bar.
        owner.handler = [this](HWND, const Message& message) {
            if (message.id == WM_DRAWITEM)
                bar.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam));
            if (message.id == kClickMessage)
                click = *reinterpret_cast<NStatusBarClick*>(message.wParam);
            return std::nullopt;
        };
        RECT rect{0, 0, 600, 24};
        EXPECT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE, &rect, owner, 1));
        bar.SetNotifyMessage(kClickMessage);
        // The host has to know the pane before it lays out the parts, and the layout needs the
        // window that Create has just made.
        host.statusBar.panes = {NComPtr<NIStatusBarItemData4>::Share(&pane)};
        host.statusBar.LayOut(bar.GetHwnd(), 100);
    }

    ~StatusBarTest() override
    {
        // The host gives up its reference first, so that any count left over belongs to a bar that
        // failed to release the pane. The window still exists at this point, as members are
        // destroyed after this body.
        host.statusBar.panes.clear();
        EXPECT_EQ(ReferencesTo(static_cast<NIToolTip*>(&pane)), 0);
        // The fixture owns this icon. Tests give SetIcon a copy, because the bar destroys the icon
        // that it was given.
        DestroyIcon(icon);
    }

    /// Has `part` drawn at kPane as the control would, and answers where ink went.
    NRect Draw(unsigned part)
    {
        // Both records are cleared before drawing and not after it, so a test can go on to examine
        // the canvas and the host's drawings of the last call.
        canvas.Clear();
        host.drawn.Clear();
        DRAWITEMSTRUCT item{0, 1, part, ODA_DRAWENTIRE, 0, bar.GetHwnd(), canvas, kPane, 0};
        EXPECT_FALSE(bar.DrawItem(&item));
        EXPECT_TRUE(canvas.KeptItsStyle());
        return canvas.Ink();
    }

    std::optional<int> PartReported(UINT message, int x)
    {
        // An old click must not pass for a new one. SendMessageW returns after the owner has
        // handled the notification, so an empty click then means that nothing was reported. Part
        // -1 stands for the icon.
        click.reset();
        bar.SendMessageW(message, 0, MAKELPARAM(x, 12));
        return click ? std::optional(click->part) : std::nullopt;
    }

    NRect PartRect(int part)
    {
        NRect rect;
        bar.SendMessageW(SB_GETRECT, part, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    std::vector<NRect> PaintedFrames()
    {
        // The repaint goes through the owner, and the frames come back in the order of drawing.
        // The list is empty if no frame was drawn by the skin.
        host.drawn.Clear();
        Repaint(bar.GetHwnd());
        std::vector<NRect> frames;
        for (const standin::Drawing& drawing : host.drawn.All()) {
            if (drawing.what == "DrawStatusBarPane")
                frames.push_back(drawing.rect);
        }
        return frames;
    }

    static constexpr bool kExtended = std::is_same_v<Bar, NStatusBarEx>;

    const HICON icon = Squares(kRed).ToIcon();
    standin::Image image{standin::Glyph::Globe};
    Pane pane;
    Canvas canvas;
    std::optional<NStatusBarClick> click;
    Opened<Bar> bar;
    // Declared after the bar and therefore destroyed before it, because its handler uses the bar.
    TestWindow owner;
};

template <class Bar>
using AnyStatusBar = StatusBarTest<Bar>;
using Twins = testing::Types<NStatusBar, NStatusBarEx>;
TYPED_TEST_SUITE(AnyStatusBar, Twins);

TYPED_TEST(AnyStatusBar, HasTheSkinFrameItsParts)
{
    auto& bar = this->bar;
    // These right edges make parts from 0 to 200, from 200 to 207 and from there to the end of the
    // bar. The main part gets no frame at first, and the extended bar also leaves out the one in
    // the middle.
    const int edges[] = {200, 207, -1};
    bar.SendMessageW(SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    NRect last = this->PartRect(2);
    // The last part stops 18 pixels before the end of the bar, at 582.
    last.right = 600 - 18;

    std::vector<NRect> frames = {this->PartRect(1).Shrunk(0, 2), last.Shrunk(0, 2)};
    if (this->kExtended)
        frames.erase(frames.begin());
    EXPECT_EQ(this->PaintedFrames(), frames);
    EXPECT_EQ(PixelOf(bar.GetHwnd(), {595, 12}), standin::Palette::Chrome) << "even before the first WM_SIZE";

    this->host.skin.firstPaneFrameless = false;
    NfxGetThemeManager()->Finalize();
    const HWND maximized = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    // Setting the style bit is enough for the window to count as maximized, without showing it.
    // The last part then reaches to 599, one pixel before the end, and frames take the full height
    // of their parts.
    SetWindowLongW(maximized, GWL_STYLE, WS_POPUP | WS_MAXIMIZE);
    this->host.mainWindow = maximized;
    last.right = 600 - 1;
    frames = this->PaintedFrames();
    EXPECT_EQ(frames.front(), this->PartRect(0));
    EXPECT_EQ(frames.back(), last);
    DestroyWindow(maximized);
}

TYPED_TEST(AnyStatusBar, DrawsAPaneAsItsStyleSays)
{
    Pane& pane = this->pane;
    const NRect text = this->Draw(2);
    EXPECT_TRUE(text.left >= kPane.left && text.left < kPane.left + 3);
    // Part 1 is the empty one and part 3 does not exist.
    EXPECT_TRUE(this->Draw(1).IsNull());
    EXPECT_TRUE(this->Draw(3).IsNull());

    pane.style = PaneStyle::Text | PaneStyle::Icon;
    EXPECT_EQ(this->Draw(2), text.Moved(20, 0)) << "indented even without an icon";

    pane.icon = this->icon;
    // The centred icon goes to 30 + (100 - 16) / 2 - 1 = 71. An owner-drawn pane paints two pixels
    // beyond its rectangle on each side: the extended bar clips that to kPane, while the other
    // lets it through.
    const std::pair<unsigned, NRect> cases[] = {
        {0, {}},
        {PaneStyle::Icon, SquareAt(30, 12)},
        {PaneStyle::Icon | PaneStyle::CenterIcon, SquareAt(71, 12)},
        {PaneStyle::OwnerDraw | PaneStyle::Icon, this->kExtended ? kPane : kPane.Shrunk(-2, -2)},
    };
    for (const auto& [style, ink] : cases) {
        pane.style = style;
        EXPECT_EQ(this->Draw(2), ink) << style;
    }
    // The last row also asked for the icon, but owner drawing takes its place.
    EXPECT_TRUE(this->canvas.Around(kRed).IsNull());

    this->host.statusBar.panes = {{}};
    EXPECT_TRUE(this->Draw(2).IsNull());
}

TYPED_TEST(AnyStatusBar, DrawsTheMainTextBesideItsIconHoweverLongItIs)
{
    this->bar.SendMessageW(SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Done"));
    const NRect text = this->Draw(0);
    this->bar.SetIcon(CopyIcon(this->icon));
    EXPECT_EQ(this->Draw(0).right, text.right + 21);
    EXPECT_EQ(this->canvas.Around(kRed), SquareAt(31, 10));

    // The length is 65537, which reads as 1 in 16 bits. A bar that trusted the control's 16-bit
    // length would draw a single letter instead of filling the pane.
    const std::wstring address(0x10001, L'w');
    this->bar.SendMessageW(SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(address.c_str()));
    EXPECT_NEAR(this->Draw(0).right, kPane.right, 2);

    // The value 1 belongs to the owner and is no pointer to text, so the bar must not read it. The
    // icon is still drawn.
    this->bar.SendMessageW(SB_SETTEXTW, SBT_OWNERDRAW, 1);
    EXPECT_EQ(this->Draw(0), SquareAt(31, 10));
}

TYPED_TEST(AnyStatusBar, DrawsTheTextOfSimpleModeInItsMainPart)
{
    // The text is untyped so that the same helper can send narrow strings with SB_SETTEXTA.
    const auto setText = [&](WPARAM part, const void* text, UINT message = SB_SETTEXTW) {
        this->bar.SendMessageW(message, part, reinterpret_cast<LPARAM>(text));
    };
    constexpr wchar_t kShown[] = L"Done loading the page";
    setText(0, kShown);
    const NRect shown = this->Draw(0);
    setText(0, L"x");
    const NRect hidden = this->Draw(0);

    this->bar.SendMessageW(SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(this->Draw(0).IsNull()) << "no text of its own yet";
    setText(SB_SIMPLEID, kShown);
    EXPECT_EQ(this->Draw(0), shown);
    setText(SB_SIMPLEID, "Done loading the page", SB_SETTEXTA);
    EXPECT_EQ(this->Draw(0), shown);
    const std::wstring address(0x10001, L'w');
    setText(SB_SIMPLEID, address.c_str());
    EXPECT_NEAR(this->Draw(0).right, kPane.right, 2);

    // Of the same length in the 16 bits that the bar tells as the one the first object saw.
    setText(SB_SIMPLEID, L"0123456789");
    // Kept because the same window is installed again after the bar has let go of it.
    const HWND window = this->bar.GetHwnd();
    this->bar.Uninstall();
    // 0x1000A has 10 in its low 16 bits, the length of the digits set before. The length alone
    // therefore cannot tell the bar that its own copy is out of date, and it has to draw nothing
    // rather than the old digits.
    const std::wstring unseen(0x1000A, L'u');
    SendMessageW(window, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(unseen.c_str()));
    ASSERT_TRUE(this->bar.Install(window));
    EXPECT_TRUE(this->Draw(0).IsNull()) << "set while no object watched";

    this->bar.SendMessageW(SB_SIMPLE, FALSE, 0);
    // The text set for part 0 before simple mode comes back unchanged.
    EXPECT_EQ(this->Draw(0), hidden);
}

TYPED_TEST(AnyStatusBar, ReportsClicksOnPartsAndOnTheIcon)
{
    EXPECT_EQ(this->PartReported(WM_LBUTTONDOWN, 5), 0);
    this->bar.SetIcon(CopyIcon(this->icon));
    // With an icon, a left press on the first 20 pixels of the main part counts as the icon, while
    // a right press there still reports part 0. At the other end, 581 is the last pixel of the
    // pane and 582 lies beyond it.
    const int iconEnd = this->PartRect(0).left + 20;
    const struct {
        UINT message;
        int x;
        std::optional<int> part;
    } cases[] = {
        {WM_LBUTTONDOWN, iconEnd - 1, -1}, {WM_LBUTTONDBLCLK, iconEnd, 0}, {WM_RBUTTONDOWN, 5, 0},
        {WM_LBUTTONDOWN, 410, 1},          {WM_LBUTTONDOWN, 582, {}},      {WM_RBUTTONDBLCLK, 581, 2},
    };
    for (const auto& [message, x, part] : cases) {
        EXPECT_EQ(this->PartReported(message, x), part) << x;
        if (this->click) {
            EXPECT_EQ(this->click->leftButton, message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK);
        }
    }
    const NPoint origin = ScreenRectOf(this->bar.GetHwnd()).TopLeft();
    // The click left over from the last row was on part 2. Its rectangle is in screen coordinates,
    // unlike that of SB_GETRECT.
    EXPECT_EQ(NRect(this->click->rect), this->PartRect(2).Moved(origin.x, origin.y));

    this->bar.SetNotifyMessage(0);
    // With the message set to 0 the bar must stay silent, and must not send a message numbered 0
    // either.
    this->owner.ForgetReceived();
    this->PartReported(WM_LBUTTONDOWN, 5);
    EXPECT_TRUE(this->owner.Received(0).empty());
}

TYPED_TEST(AnyStatusBar, GrowsItsBackBufferInStepsAndNeverShrinksIt)
{
    // A width that does not fit gets 50 pixels on top: 800 gives 850, which still holds 850, and
    // 851 gives 901. Going down to 100 keeps 901.
    const std::pair<int, int> cases[] = {{800, 850}, {850, 850}, {851, 901}, {100, 901}};
    for (const auto& [width, buffer] : cases) {
        this->bar.MoveWindow(0, 0, width, 24, false);
        EXPECT_EQ(this->bar.m_oBackBuffer.GetWidth(), buffer);
    }
}

TYPED_TEST(AnyStatusBar, PaintsInEveryLookWithoutLeakingOrAskingAgain)
{
    this->pane.style = PaneStyle::OwnerDraw;
    const HWND window = this->bar.GetHwnd();
    // The pane fills itself with blue, so a blue centre shows that the request went from the
    // control through the owner and the bar to the pane.
    const auto showsPane = [&] {
        Repaint(window);
        return PixelOf(window, this->PartRect(2).Center()) == kBlue;
    };
    const auto asked = [&] {
        return this->host.offers.TimesAsked(NIStatusBarService::kIid) +
               this->host.offers.TimesAsked(NIGdiResources::kIid);
    };

    EXPECT_TRUE(showsPane());
    // Once for each of the two services. The same total after all the later repaints shows that
    // the bar keeps what it got.
    EXPECT_EQ(asked(), 2);
    this->host.skin.enabled = false;
    EXPECT_TRUE(showsPane());

    // The library draws the same on a classic control, which Wine repaints many times faster.
    SetWindowTheme(window, L"none", L"none");
    for (const bool skinned : {true, false}) {
        this->host.skin.enabled = skinned;
        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
        EXPECT_TRUE(showsPane());
    }
    EXPECT_EQ(asked(), 2);
}

TYPED_TEST(AnyStatusBar, DoesWithoutAnyOfTheServices)
{
    this->pane.style = PaneStyle::Icon;
    this->pane.icon = this->icon;
    this->pane.image = &this->image;
    // Without the image renderer the pane is still drawn, because its icon can take the place of
    // its image.
    const struct {
        GUID service;
        bool skinned, paneDrawn;
    } cases[] = {
        {NISkinService::kIid, false, true},
        {NIStatusBarService::kIid, false, false},
        {NIGdiResources::kIid, false, false},
        {NIImageRenderer::kIid, true, true},
    };
    for (const auto& [service, skinned, paneDrawn] : cases) {
        SCOPED_TRACE(service.Data1);
        // The library forgets the services that it has kept only with their host.
        NIMemory* const memory = NfxGetMemory();
        NfxTerminate();
        this->host.offers.WithholdAll(false);
        this->host.offers.Withhold(service);
        NfxInit(&this->host, memory);

        EXPECT_EQ(!this->PaintedFrames().empty(), skinned);
        EXPECT_EQ(!this->Draw(2).IsNull(), paneDrawn);
    }
}

using StatusBarEx = StatusBarTest<NStatusBarEx>;

TEST_F(StatusBarEx, PrefersAPanesImageAndDrawsNeitherWhereItDoesNotFit)
{
    pane.style = PaneStyle::Icon;
    pane.icon = icon;
    pane.image = &image;
    Draw(2);
    EXPECT_EQ(host.drawn.Last("DrawImage").value().rect, SquareAt(30, 12));
    EXPECT_TRUE(canvas.Around(kRed).IsNull());
    EXPECT_EQ(ReferencesTo(&image), 0);

    for (NIImage* const offered : std::initializer_list<NIImage*>{&image, nullptr}) {
        pane.image = offered;
        // An image or icon is 16 pixels wide, so at 15 nothing may be drawn, not even a part of
        // it. The second round has no image and tests the icon.
        for (const int width : {15, 16}) {
            canvas.Clear();
            RECT narrow{0, 0, width, 20};
            bar.DrawPane(canvas, &narrow, 2);
            EXPECT_EQ(canvas.Ink().IsNull(), width < 16);
        }
    }
}

TEST_F(StatusBarEx, KeepsAnImageWithTheSkinAndMakesAnIconOfItWithout)
{
    const auto controlsIcon = [&] { return reinterpret_cast<HICON>(bar.SendMessageW(SB_GETICON, 0, 0)); };
    const HICON first = CopyIcon(icon);
    bar.SetIcon(first);
    bar.SetImage(&image);
    // The bar owned the first icon and destroys it when an image replaces it. The control is left
    // without an icon, and the bar holds the image with one reference.
    EXPECT_FALSE(IsAlive(first));
    EXPECT_EQ(controlsIcon(), nullptr);
    EXPECT_EQ(ReferencesTo(&image), 1);
    Draw(0);
    EXPECT_EQ(host.drawn.Last("DrawImage").value().rect, SquareAt(31, 10));
    EXPECT_EQ(PartReported(WM_LBUTTONDOWN, 35), -1);
    EXPECT_EQ(PartReported(WM_LBUTTONDOWN, 36), 0);

    bar.SendMessageW(SB_SETICON, 0, reinterpret_cast<LPARAM>(icon));
    bar.SetImage(&image);
    EXPECT_EQ(controlsIcon(), nullptr) << "also one that the owner gave to the control itself";

    // SetIcon also lets go of an image, even when the new icon is null.
    bar.SetIcon(nullptr);
    EXPECT_EQ(ReferencesTo(&image), 0);

    // Without a skin the image becomes an icon of the control and no reference to it is kept. That
    // icon survives SetImage(nullptr).
    host.skin.enabled = false;
    bar.SetImage(&image);
    bar.SetImage(nullptr);
    EXPECT_TRUE(IsAlive(controlsIcon()));
    EXPECT_EQ(ReferencesTo(&image), 0);
}

TEST_F(StatusBarEx, ACopyReleasesOnlyWhatIsItsOwn)
{
    bar.SetImage(&image);
    {
        const NStatusBarEx copy(bar);
        // The copy holds a reference of its own and gives back just that one at the end of the
        // block.
        EXPECT_EQ(ReferencesTo(&image), 2);
    }
    EXPECT_EQ(ReferencesTo(&image), 1);

    bar.SetIcon(CopyIcon(icon));
    HICON copied = nullptr;
    {
        // Assignment duplicates the icon. The handle is noted outside the block to show that it
        // dies with the copy while the bar's own icon lives on.
        Opened<NStatusBarEx> copy;
        copy = bar;
        copied = copy.m_hIcon;
        EXPECT_TRUE(IsAlive(copied));
    }
    EXPECT_FALSE(IsAlive(copied));
    EXPECT_TRUE(IsAlive(bar.m_hIcon));
    // The bar still handles its window after both copies are gone.
    EXPECT_EQ(PaintedFrames().size(), 2u);
}

TEST_F(StatusBarEx, FailsAnAssertionForANullArgument)
{
    // Static because the handler is a plain callback and cannot capture locals. It outlives the
    // test, so it is emptied first in case the test runs more than once.
    static std::vector<int> lines;
    lines.clear();
    struct Debugger {
        static LONG CALLBACK GoOn(EXCEPTION_POINTERS* exception)
        {
            // Exceptions other than a breakpoint are left to the handlers that would normally get
            // them.
            if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_BREAKPOINT)
                return EXCEPTION_CONTINUE_SEARCH;
            lines.push_back(NReleaseAssert::GetReleaseAssertData()->line);
            constexpr BYTE kBreakInstruction = 0xCC;
            // If execution were to resume on the one-byte breakpoint instruction, it would trap
            // again without end. If Eip is already past it, nothing is skipped. The register
            // exists only in 32-bit x86 code.
            if (*reinterpret_cast<BYTE*>(exception->ContextRecord->Eip) == kBreakInstruction)
                ++exception->ContextRecord->Eip;
            return EXCEPTION_CONTINUE_EXECUTION;
        }
    };
    // TRUE puts the handler ahead of those registered before. With it in place DrawPane goes on
    // after a failed assertion, so one test can cover both arguments.
    void* const debugger = AddVectoredExceptionHandler(TRUE, Debugger::GoOn);
    RECT rect = kPane;
    bar.DrawPane(nullptr, &rect, 0);
    bar.DrawPane(canvas, nullptr, 0);
    RemoveVectoredExceptionHandler(debugger);

    EXPECT_EQ(lines, (std::vector{175, 176}));
    EXPECT_STREQ(NReleaseAssert::GetReleaseAssertData()->where, "NStatusBarEx::DrawPane");
    EXPECT_EQ(fs::path(NReleaseAssert::GetReleaseAssertData()->text).filename(), "NorvaneLib.fx");
}

TEST_F(StatusBarEx, ShowsTheSamplePluginsPaneWhichReactsToAClick)
{
    NPlugin plugin;
    ASSERT_TRUE(plugin.Load(ExecutablePath().replace_filename(L"Sample.fx").c_str()) && plugin.InitializePlugin());
    auto& panes = host.statusBar.panes;
    panes = {NfxQueryInterface<NIStatusBarItemData4>(NComPtr(plugin.GetPluginInterface()).Get())};
    const NRect before = Draw(2);

    for (int clicks = 0; clicks < 10; ++clicks) {
        // The bar merely reports the click. Calling OnPaneAction is the host's job, done here by
        // the test. The tenth click brings the count to two digits and makes the text wider.
        if (PartReported(WM_LBUTTONDOWN, 570) == 2)
            panes[0]->OnPaneAction();
    }
    EXPECT_GT(Draw(2).right, before.right) << "the count has a second digit";
    // The pane is released while the plug-in that made it is still loaded.
    panes.clear();
}

} // namespace
