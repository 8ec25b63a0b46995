/*
 * Puts four generations of toolbar classes on a real toolbar control and checks how they answer
 * custom draw and what they paint. Notify builds the notification for one stage of one button and
 * passes it straight to CustomDraw with a canvas, whereas Repaint lets the control send its own
 * through the owner, which forwards them to the bar. With a skin the bar paints the whole button
 * before the control would; without one the control paints first and the bar adds the image
 * afterwards. The coloured image lists show by the ink which list was used. Tests shared by all
 * generations come first, then those for what each one adds.
 */
#include <norvane/gui/controls/tool_bar_ex3.h>
#include <norvane/gui/theme/theme_manager.h>
#include <norvane/plugin/action_data.h>
#include <norvane/plugin/plugin.h>

#include "canvas.h"
#include "support/desktop.h"
#include "support/host_test.h"

using namespace support;
using standin::ToolBarButton;

namespace {

constexpr int kCommand = 7;
// Handed over as the button's rectangle whatever the control's own layout says. A lone image of 16
// pixels lands at 20 + (100 - 16) / 2 = 62 and 4 + (30 - 16) / 2 = 11.
constexpr NRect kButton(20, 4, 120, 34);
/// Where the image of a skinned kButton without label or arrow goes.
constexpr NRect kMiddle = SquareAt(62, 11);

/// A real toolbar in an owner that forwards to it. Notify() plays the control's part for one stage of one button.
template <class Bar>
class ToolBarTest : public HostTest {
protected:
    ToolBarTest()
    {
        owner.handler = [this](HWND, const Message& message) { return Handle(message); };
        RECT rect{0, 0, 500, 30};
        EXPECT_TRUE(bar.Create(standin::kToolBarStyle, &rect, owner, 1));
        // The control itself gets the red list. The bars that keep lists of their own get three
        // colours below, so that red, green and blue stand for normal, hot and disabled.
        standin::SetUpToolBar(bar.GetHwnd(), red, *host.gdi.GetUiFont());
        if constexpr (kOwnLists) {
            bar.SetHImageList(red);
            bar.SetHHotImageList(green);
            bar.SetHDisabledImageList(blue);
        }
    }

    /// The answer, if the toolbar gave one.
    std::optional<LRESULT> Notify(DWORD stage, unsigned itemState, NIToolBarButtonData* record)
    {
        canvas.Clear();
        host.drawn.Clear();
        // A test that sets a sender makes the notification come from another window than the
        // bar's.
        draw.nmcd = {{sender ? sender : bar.GetHwnd(), 1, code},
                     stage,
                     canvas,
                     kButton,
                     kCommand,
                     itemState,
                     reinterpret_cast<LPARAM>(record)};
        draw.nStringBkMode = labelMode;
        draw.rcText = kButton;

        // A value that no expected answer equals. It shows that the bar writes a result exactly
        // when it claims to have answered.
        constexpr LRESULT kUntouched = 0x5555;
        LRESULT result = kUntouched;
        const bool answered = bar.CustomDraw(0, reinterpret_cast<LPARAM>(&draw), &result);
        EXPECT_EQ(answered, result != kUntouched);
        EXPECT_TRUE(canvas.KeptItsStyle());
        return answered ? std::optional(result) : std::nullopt;
    }

    std::optional<LRESULT> PrePaint(unsigned itemState = 0) { return Notify(CDDS_ITEMPREPAINT, itemState, &button); }
    std::optional<LRESULT> PostPaint(unsigned itemState = 0) { return Notify(CDDS_ITEMPOSTPAINT, itemState, &button); }

    void ShowLabel()
    {
        button.SetButtonText(L"Home");
        button.SetButtonRightLabel(true);
    }

    void Add(int id, NIToolBarButtonData& record)
    {
        // The record goes into the control itself, which tests need when the window repaints or
        // when the bar looks up the real place of the button. Notify passes its record along and
        // can do without.
        standin::AddToolBarButton(bar.GetHwnd(), id, record,
                                  kOwnLists ? standin::ImagesBy::Library : standin::ImagesBy::Control);
    }

    static constexpr bool kOwnLists = std::is_base_of_v<NToolBarEx, Bar>;

    const Squares red{kRed}, green{kGreen}, blue{kBlue};
    ToolBarButton button{kCommand, Squares::kIndex};
    Canvas canvas;
    NMTBCUSTOMDRAW draw{};
    HWND sender = nullptr;
    UINT code = NM_CUSTOMDRAW;
    int labelMode = TRANSPARENT;
    // The index that the owner answers when a bar asks it for a callback image.
    int parentsImage = Squares::kIndex;
    NRect offeredRect;
    Bar bar;
    // Declared after the bar and therefore destroyed before it, because its handler uses the bar.
    TestWindow owner;

private:
    std::optional<LRESULT> Handle(const Message& message)
    {
        // The bar sends this to its parent to ask for a callback image, with the image's rectangle
        // in lParam. The returned number is the index to draw.
        if (message.id == 0x0CAD) {
            offeredRect = *reinterpret_cast<RECT*>(message.lParam);
            return parentsImage;
        }
        // When CustomDraw declines, the answer stays empty and the notification gets its default
        // handling, so the control draws the button.
        LRESULT result = 0;
        if (message.id == WM_NOTIFY && reinterpret_cast<NMHDR*>(message.lParam)->code == NM_CUSTOMDRAW &&
            bar.CustomDraw(message.wParam, message.lParam, &result))
            return result;
        return std::nullopt;
    }
};

template <class Bar>
using AnyToolBar = ToolBarTest<Bar>;
using Generations = testing::Types<NToolBar, NToolBarEx, NToolBarEx2, NToolBarEx3>;
TYPED_TEST_SUITE(AnyToolBar, Generations);

TYPED_TEST(AnyToolBar, AnswersOnlyItsOwnNotificationsAndStages)
{
    // The control sends the stages for single buttons only if this first stage asks for them.
    EXPECT_EQ(this->Notify(CDDS_PREPAINT, 0, nullptr), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(this->Notify(CDDS_POSTPAINT, 0, nullptr), std::nullopt);
    EXPECT_EQ(this->PrePaint(), CDRF_SKIPDEFAULT);
    EXPECT_EQ(this->canvas.Around(kRed), kMiddle);
    // The button is already complete with a skin, so there is nothing to add after painting.
    EXPECT_EQ(this->PostPaint(), std::nullopt);
    EXPECT_TRUE(this->canvas.Ink().IsNull());

    this->host.skin.enabled = false;
    // Now the control draws the button, and the bar asks to be called again afterwards to put the
    // image on top.
    EXPECT_EQ(this->PrePaint(), CDRF_NOTIFYPOSTPAINT);

    this->code = NM_CLICK;
    EXPECT_EQ(this->Notify(CDDS_PREPAINT, 0, nullptr), std::nullopt);
    // The code is put back so that the sender is all that is wrong with the next notification.
    this->code = NM_CUSTOMDRAW;
    this->sender = this->owner;
    EXPECT_EQ(this->PrePaint(), std::nullopt);
}

TYPED_TEST(AnyToolBar, AsksItsParentForACallbackImage)
{
    // With this index the bar does not draw from the list directly but asks its parent which image
    // to use.
    this->button.SetButtonImageIndex(1000);
    this->Add(kCommand, this->button);

    this->PrePaint();
    EXPECT_EQ(this->canvas.Around(kRed), kMiddle);
    EXPECT_EQ(this->offeredRect, kMiddle);
    // Bars with lists of their own pass the custom draw structure with the request, the others
    // just the command.
    EXPECT_EQ(this->owner.Received(0x0CAD).back().wParam,
              this->kOwnLists ? reinterpret_cast<WPARAM>(&this->draw) : kCommand);

    this->host.skin.enabled = false;
    NRect real;
    // Without a skin the image goes where the control has the button, not to kButton. It lies 3
    // pixels inside the corner, and a checked button moves it by one more.
    this->bar.SendMessageW(TB_GETRECT, kCommand, reinterpret_cast<LPARAM>(&real));
    this->PostPaint();
    EXPECT_EQ(this->canvas.Around(kRed), SquareAt(real.left + 3, real.top + 3));
    this->PostPaint(CDIS_CHECKED | CDIS_HOT);
    EXPECT_EQ(this->canvas.Around(kRed), SquareAt(real.left + 4, real.top + 4)) << "from the control's normal list";

    // An answer of -1 means no image.
    this->parentsImage = -1;
    this->PostPaint();
    EXPECT_TRUE(this->canvas.Ink().IsNull());
}

TYPED_TEST(AnyToolBar, LeavesALabelledButtonToTheControlWithoutTheHostsFont)
{
    this->ShowLabel();
    // The label cannot be measured or drawn without the font. The bar then declines before it has
    // drawn anything, which leaves no half-painted button under the control's own drawing.
    this->host.offers.Withhold(NIGdiResources::kIid);
    EXPECT_EQ(this->PrePaint(), std::nullopt);
    EXPECT_TRUE(this->canvas.Ink().IsNull());
}

TYPED_TEST(AnyToolBar, PaintsInEveryLookWithoutLeakingOrAskingAgain)
{
    this->ShowLabel();
    this->button.SetDropDown(true);
    this->Add(kCommand, this->button);
    const HWND window = this->bar.GetHwnd();
    const auto showsImage = [&] {
        Repaint(this->owner);
        return PixelOf(window, {12, 12}) == kRed;
    };

    // This has to come before the first paint that succeeds, because the bar keeps the services
    // that it has once got and would no longer notice that they are withheld.
    this->host.offers.WithholdAll();
    EXPECT_EQ(showsImage(), !this->kOwnLists) << "an image of the library's needs the label measured";
    this->host.offers.WithholdAll(false);

    EXPECT_TRUE(showsImage());
    const auto asked = [&] {
        return this->host.offers.TimesAsked(NISkinService::kIid) + this->host.offers.TimesAsked(NIGdiResources::kIid);
    };
    // Counted after the first full paint, so that any later request shows up as a difference.
    const int askedBefore = asked();
    for (const bool skinned : {true, false}) {
        this->host.skin.enabled = skinned;
        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
        EXPECT_TRUE(showsImage());
    }
    NfxGetThemeManager()->Finalize();
    EXPECT_TRUE(showsImage());
    EXPECT_EQ(asked(), askedBefore);
    // Neither the control nor all the painting may leave a reference to the record behind.
    EXPECT_EQ(ReferencesTo(&this->button), 0);
}

using ToolBar = ToolBarTest<NToolBar>;

TEST_F(ToolBar, DrawsBackgroundImageAndArrowAsTheStateSays)
{
    bar.SendMessageW(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(HIMAGELIST(green)));
    host.skin.movesHotContent = true;
    button.SetDropDown(true);
    // Normal and disabled buttons get no background. A pressed button takes its offset from the
    // press even while it is hot, so its image moves by 1 and not by -1, and the arrow moves only
    // when checked or pressed. The checked button uses the normal list.
    const struct {
        unsigned itemState;
        std::optional<unsigned> background, splitPressed;
        COLORREF image;
        int imageOffset, arrowOffset;
    } cases[] = {
        {0, {}, {}, kRed, 0, 0},
        {CDIS_DISABLED, {}, {}, kRed, 0, 0},
        {CDIS_HOT, SkinState::Hot, false, kGreen, -1, 0},
        {CDIS_CHECKED, SkinState::Checked, false, kRed, 1, 1},
        {CDIS_SELECTED | CDIS_HOT, SkinState::Pressed, true, kGreen, 1, 1},
    };
    // Empty if nothing of that name was drawn, so that absence can be compared like any other
    // state.
    const auto stateOf = [&](const char* what) {
        const auto drawing = host.drawn.Last(what);
        return drawing ? std::optional(drawing->state) : std::nullopt;
    };
    for (const auto& [itemState, background, splitPressed, image, imageOffset, arrowOffset] : cases) {
        SCOPED_TRACE(itemState);
        PrePaint(itemState);
        EXPECT_EQ(stateOf("DrawToolBarButton"), background);
        EXPECT_EQ(stateOf("DrawToolBarSplit"), splitPressed);
        EXPECT_EQ(stateOf("DrawToolBarArrow"), bar.GetDropDownWidth());
        EXPECT_EQ(host.drawn.Last("DrawToolBarArrow").value().rect, kButton.Moved(arrowOffset, arrowOffset));
        // The arrow of a split button takes 9 pixels here, so the image starts at 20 + (100 - 16 -
        // 9) / 2 = 57 before its offset.
        EXPECT_EQ(canvas.Around(image), SquareAt(57 + imageOffset, 11 + imageOffset));
    }

    EXPECT_EQ(Notify(CDDS_ITEMPREPAINT, CDIS_HOT, nullptr), CDRF_SKIPDEFAULT);
    EXPECT_EQ(host.drawn.All().size(), 1u) << "a button without a record gets its background alone";
}

TEST_F(ToolBar, ShowsAnArrowWithoutASplitOrHidesIt)
{
    // A button without a command opens its menu wherever it is clicked, so it gets an arrow but no
    // separate split part.
    ToolBarButton menu(NIToolBarButtonData::kNoCommand, Squares::kIndex, nullptr, true);
    const struct {
        bool autoHide, hostShows;
        int arrows;
    } cases[] = {{false, false, 1}, {true, true, 1}, {true, false, 0}};
    for (const auto& [autoHide, hostShows, arrows] : cases) {
        bar.AutoHideDropDown(autoHide);
        host.dropDownShown = hostShows;
        Notify(CDDS_ITEMPREPAINT, CDIS_HOT, &menu);
        EXPECT_EQ(host.drawn.Count("DrawToolBarArrow"), arrows);
        EXPECT_EQ(host.drawn.Count("DrawToolBarSplit"), 0);
        // The arrow takes 5 pixels, which moves the image from 62 to 20 + (100 - 16 - 5) / 2 = 59.
        // A hidden arrow takes no room.
        EXPECT_EQ(canvas.Around(kRed), kMiddle.Moved(-3 * arrows, 0));
    }
}

TEST_F(ToolBar, KeepsALongLabelInsideTheButton)
{
    ShowLabel();
    button.SetButtonText(L"A label that is far wider than its button");
    PrePaint();
    // The image stops 3 pixels from the left edge and the text 6 pixels before the right one, at
    // 114. The lower bound makes sure that the label is cut and not dropped.
    EXPECT_EQ(canvas.Around(kRed), SquareAt(23, 11));
    EXPECT_GT(canvas.Ink().right, 90);
    EXPECT_LE(canvas.Ink().right, kButton.right - 6);
}

TEST_F(ToolBar, MeasuresItsArrowOnceUntilTheColoursChange)
{
    // The width of the arrow is that of the character 6 in this font, so the test measures the
    // same character itself.
    SelectObject(canvas, *host.gdi.GetFont(0));
    int width = 0;
    GetCharWidthW(canvas, L'6', L'6', &width);

    EXPECT_EQ(bar.GetDropDownWidth(), width);
    host.offers.Withhold(NIGdiResources::kIid);
    // The font is no longer on offer, so an equal width must come from the first measurement.
    // UpdateSysColor discards it, and the next call has to find some other positive width without
    // the font.
    EXPECT_EQ(bar.GetDropDownWidth(), width);
    bar.UpdateSysColor();
    EXPECT_NE(bar.GetDropDownWidth(), width);
    EXPECT_GT(bar.GetDropDownWidth(), 0);
}

using ToolBarEx = ToolBarTest<NToolBarEx>;

TEST_F(ToolBarEx, DrawsFromItsOwnListOfTheStateWithOrWithoutASkin)
{
    host.skin.movesPressedContent = false;
    const std::pair<unsigned, COLORREF> cases[] = {{0, kRed}, {CDIS_HOT, kGreen}, {CDIS_DISABLED, kBlue}};
    for (const auto& [itemState, color] : cases) {
        host.skin.enabled = true;
        PrePaint(itemState);
        EXPECT_EQ(canvas.Around(color), kMiddle);
        host.skin.enabled = false;
        EXPECT_EQ(PostPaint(itemState), std::nullopt);
        // Without a skin the image lies one pixel further up and left than with one.
        EXPECT_EQ(canvas.Around(color), kMiddle.Moved(-1, -1));
    }

    // With no list for the hot state, the bar must not fall back on the normal one. Without a skin
    // it draws nothing, and with one it leaves the button to the control.
    bar.SetHHotImageList(nullptr);
    PostPaint(CDIS_HOT);
    EXPECT_TRUE(canvas.Ink().IsNull());
    host.skin.enabled = true;
    EXPECT_EQ(PrePaint(CDIS_HOT), std::nullopt);
}

TEST_F(ToolBarEx, DrawsARecordOfTheHostsTypeFromTheHostsListsAlone)
{
    button.SetButtonImageType(ButtonImageType::HostObject);
    // Only the normal state has a list of the host's, so the hot button below gets no image,
    // although the bar does have a green list for it. It is still answered as painted.
    bar.SetImageListEx(&host.glyphs);
    PrePaint();
    EXPECT_EQ(host.drawn.Last("DrawListImage").value().rect, kMiddle);

    EXPECT_EQ(PrePaint(CDIS_HOT), CDRF_SKIPDEFAULT);
    EXPECT_EQ(host.drawn.Count("DrawListImage"), 0);
    EXPECT_TRUE(canvas.Around(kGreen).IsNull());

    host.skin.enabled = false;
    bar.SetDisabledImageListEx(&host.glyphs);
    button.SetDropDown(true);
    PostPaint(CDIS_DISABLED);
    EXPECT_EQ(host.drawn.Last("DrawListImage").value().rect, SquareAt(53, 11)) << "a themed split button";
    EXPECT_EQ(host.drawn.Last("DrawListImage").value().state, 1u);
}

TEST_F(ToolBarEx, HoldsOneReferencePerListAndCopy)
{
    {
        // Setting the same list again adds no reference, so normal and hot make 2. The copy brings
        // 4, assigning over it changes nothing, as it gives up what it held, and clearing one hot
        // list leaves 3.
        NToolBarEx other;
        other.SetImageListEx(&host.glyphs);
        other.SetImageListEx(&host.glyphs);
        other.SetHotImageListEx(&host.glyphs);
        EXPECT_EQ(ReferencesTo(&host.glyphs), 2);
        NToolBarEx copy(other);
        copy = other;
        other.SetHotImageListEx(nullptr);
        EXPECT_EQ(ReferencesTo(&host.glyphs), 3);
    }
    EXPECT_EQ(ReferencesTo(&host.glyphs), 0);
}

TEST_F(ToolBarEx, SwallowsAClickOnAHotButtonWhileTheOtherMouseButtonIsHeld)
{
    // In place of the control, which would capture the mouse and open menus.
    static std::vector<UINT> passedOn;
    static int hotItem;
    const HWND control = CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 9, 9, owner, nullptr, nullptr, nullptr);
    struct Control {
        static LRESULT CALLBACK Procedure(HWND, UINT message, WPARAM, LPARAM)
        {
            passedOn.push_back(message);
            return message == TB_GETHOTITEM ? hotItem : 0;
        }
    };
    // The plain window gets its procedure before the bar is installed on it, so that what the bar
    // lets through arrives there.
    SetWindowLongW(control, GWL_WNDPROC, reinterpret_cast<LONG>(Control::Procedure));
    bar.Install(control);

    // A press is swallowed if the other mouse button is held and some button is hot. For the right
    // button this includes the release, while the release of the left one passes. A hot item of -1
    // means none.
    const struct {
        UINT message;
        WPARAM keys;
        int hot;
        bool swallowed;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_RBUTTON, 0, true},   {WM_LBUTTONDBLCLK, MK_RBUTTON, 0, true},
        {WM_RBUTTONDOWN, MK_LBUTTON, 0, true},   {WM_RBUTTONUP, MK_LBUTTON, 0, true},
        {WM_RBUTTONDBLCLK, MK_LBUTTON, 0, true}, {WM_LBUTTONUP, MK_RBUTTON, 0, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0, false},  {WM_RBUTTONDOWN, MK_RBUTTON, 0, false},
        {WM_RBUTTONDOWN, MK_LBUTTON, -1, false},
    };
    for (const auto& [message, keys, hot, swallowed] : cases) {
        hotItem = hot;
        // The bar may ask for the hot item before it decides, so the last message is what counts.
        // WM_NULL gives back() something to return when nothing at all was passed on.
        passedOn = {WM_NULL};
        SendMessageW(control, message, keys, 0);
        EXPECT_EQ(passedOn.back() != message, swallowed) << message << ' ' << keys;
    }
}

TEST_F(ToolBarEx, ShowsTheSamplePluginsButtonWhoseClickNamesItsAction)
{
    NPlugin plugin;
    ASSERT_TRUE(plugin.Load(ExecutablePath().replace_filename(L"Sample.fx").c_str()) && plugin.InitializePlugin());
    const NComPtr object(plugin.GetPluginInterface());
    const auto record = NfxQueryInterface<NIToolBarButtonData>(object.Get());
    Notify(CDDS_ITEMPREPAINT, 0, record.Get());
    EXPECT_GT(canvas.Ink().Width(), 20) << "its label";

    Add(record->GetCommandID(), *record.Get());
    // Pressed and released on the same spot, which the control takes for a click and reports to
    // its owner as a command.
    bar.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    bar.SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    const std::vector<Message> commands = owner.Received(WM_COMMAND);
    // The control holds the plug-in's record, so it goes before the plug-in does, and ahead of the
    // assertion, which could leave the test early.
    bar.DestroyWindow();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, NfxQueryInterface<NIActionData2>(object.Get())->GetActionId());
}

using ToolBarEx2 = ToolBarTest<NToolBarEx2>;

TEST_F(ToolBarEx2, PaintsThroughABackBuffer)
{
    Add(kCommand, button);
    DWORD target = 0;
    // Replaces the fixture's handler, so the bar does not get to draw. The test merely looks at
    // the device context that the control was given to paint on.
    owner.handler = [&](HWND, const Message& message) {
        const auto* notification = reinterpret_cast<NMCUSTOMDRAW*>(message.lParam);
        if (message.id == WM_NOTIFY && notification->hdr.code == NM_CUSTOMDRAW)
            target = GetObjectType(notification->hdc);
        return std::nullopt;
    };
    Repaint(bar.GetHwnd());
    EXPECT_EQ(target, DWORD{OBJ_MEMDC});
    // The handler refers to a local variable and must not outlive this function, while the window
    // does.
    owner.handler = {};
}

TEST_F(ToolBarEx2, ShowsImagesAloneWhileCustomisingWithoutASkin)
{
    bar.SetCustomizing(true);
    PrePaint(CDIS_HOT);
    // With a skin, customising makes no difference to the background.
    EXPECT_EQ(host.drawn.Count("DrawToolBarButton"), 1);

    host.skin.enabled = false;
    // Without one the bar takes over the whole button while customising and draws the image alone,
    // at the position used with a skin. A button without a record is also answered, so the control
    // does not draw it.
    EXPECT_EQ(PrePaint(CDIS_HOT), CDRF_SKIPDEFAULT);
    EXPECT_EQ(canvas.Ink(), kMiddle);
    EXPECT_EQ(Notify(CDDS_ITEMPREPAINT, 0, nullptr), CDRF_SKIPDEFAULT);

    ShowLabel();
    host.offers.Withhold(NIGdiResources::kIid);
    // An image alone would be wrong for a button with a label, and without the font the label
    // cannot be drawn, so both stages are declined.
    EXPECT_EQ(PrePaint(), std::nullopt);
    EXPECT_EQ(PostPaint(), std::nullopt);
}

TEST_F(ToolBarEx2, OnGlassClearsImageSquaresAndHasTheMenuSkinDrawArrows)
{
    ToolBarButton menu(NIToolBarButtonData::kNoCommand, Squares::kIndex, nullptr, true);
    // A glass arrow needs the skin's glass, glass mode and its arrow flag all at once. The square
    // is cleared to black, which glass shows as transparent, while customising in glass mode,
    // except in the last row, where a skin without glass leaves the button alone.
    const struct {
        bool skinned, glassSkin, glass, glassArrow, customizing;
        bool arrow, cleared, image, answered;
    } cases[] = {
        {false, true, true, true, false, true, false, true, false},
        {false, true, true, false, false, false, false, true, false},
        {false, true, false, true, false, false, false, true, false},
        {false, false, true, true, true, false, true, false, true},
        {false, true, false, false, true, false, false, false, true},
        {true, true, true, true, true, true, true, false, true},
        {true, false, true, true, true, false, false, false, false},
    };
    const NRect square = kMiddle.Moved(-3, 0);
    for (const auto& row : cases) {
        // The index of the row, which works because row is a reference into the array.
        SCOPED_TRACE(&row - cases);
        host.skin.enabled = row.skinned;
        host.menuSkin.glass = row.glassSkin;
        bar.SetGlassMode(row.glass, row.glassArrow);
        bar.SetCustomizing(row.customizing);
        EXPECT_EQ(Notify(CDDS_ITEMPOSTPAINT, 0, &menu).has_value(), row.answered);
        EXPECT_EQ(host.drawn.Count("DrawGlassArrow"), row.arrow);
        EXPECT_EQ(canvas.Around(RGB(0, 0, 0)), row.cleared ? square : NRect());
        EXPECT_EQ(canvas.Around(kRed), row.image ? square : NRect());
    }

    // Glass mode and customising are still set from the last row, so the menu skin is all that has
    // to change for the arrow to return. When disabled, the arrow moves by one pixel and is drawn
    // with a false state.
    host.menuSkin.glass = true;
    Notify(CDDS_ITEMPOSTPAINT, CDIS_DISABLED, &menu);
    EXPECT_EQ(host.drawn.Last("DrawGlassArrow").value().rect, kButton.Moved(1, 1));
    EXPECT_FALSE(host.drawn.Last("DrawGlassArrow").value().state);
    EXPECT_EQ(host.offers.TimesAsked(NIMenuSkin::kIid), 1);

    // The settings stay as they were, but the arrow is gone once the theme manager has been
    // finalized.
    NfxGetThemeManager()->Finalize();
    Notify(CDDS_ITEMPOSTPAINT, 0, &menu);
    EXPECT_EQ(host.drawn.Count("DrawGlassArrow"), 0);
}

using ToolBarEx3 = ToolBarTest<NToolBarEx3>;

TEST_F(ToolBarEx3, DrawsLabelsInTheColoursOfTheirState)
{
    // Each state gets a colour of its own for text and for ground, so a label drawn in the wrong
    // state leaves no ink of the expected shade.
    const auto shade = [](unsigned state) { return RGB(40 * state, 0, 100); };
    const auto ground = [](unsigned state) { return RGB(200, 60 * state, 0); };
    for (const unsigned state : {1, 2, 3}) {
        bar.SetTextColor(state, shade(state));
        bar.SetBackgroundColor(state, ground(state));
    }
    ShowLabel();
    // Whole pixels of ink, however the font is smoothed.
    button.SetButtonText(L"\u2588\u2588 HI");
    // Without this the ground behind the letters would not be painted.
    labelMode = OPAQUE;

    // State 2 is for disabled buttons and wins over hot. State 3 is for hot and pressed ones,
    // where pressed wins over checked, but a button that is both checked and hot stays in state 1.
    const std::pair<unsigned, unsigned> cases[] = {
        {0, 1},        {CDIS_CHECKED | CDIS_HOT, 1},      {CDIS_DISABLED | CDIS_HOT, 2},
        {CDIS_HOT, 3}, {CDIS_SELECTED | CDIS_CHECKED, 3},
    };
    for (const auto& [itemState, state] : cases) {
        PrePaint(itemState);
        EXPECT_FALSE(canvas.Around(shade(state)).IsNull()) << itemState;
        EXPECT_FALSE(canvas.Around(ground(state)).IsNull()) << itemState;
    }
}

TEST_F(ToolBarEx3, KeepsColoursAndFontsAsProperties)
{
    const auto font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    bar.SetTextColor(1, kRed);
    // There is no fourth state. The call has to be ignored and must not run over into the first
    // background colour, which the table below checks.
    bar.SetTextColor(4, kGreen);
    bar.SetBackgroundColor(3, kBlue);
    bar.SetFont(2, font);
    // Copied before the properties change, so what follows shows that the copy has values of its
    // own.
    NToolBarEx3 copy(bar);
    // Text, background and font share one numbering: background 3 is property 6 and font 2 is
    // property 8. Removing or replacing a property returns its old value, or null if there was
    // none.
    EXPECT_EQ(bar.RemoveProperty(6), reinterpret_cast<void*>(kBlue));
    EXPECT_EQ(bar.RemoveProperty(6), nullptr);
    EXPECT_EQ(bar.SetProperty(8, &copy), font);

    constexpr COLORREF kUntouched = 0x123456;
    // An unset text colour is reported as found and black, while an unset background is not found
    // but still writes 0. For a state out of range the output is left untouched.
    const struct {
        bool (NToolBarEx3::*get)(unsigned, COLORREF*);
        unsigned state;
        bool found;
        COLORREF color;
    } cases[] = {
        {&NToolBarEx3::GetTextColor, 1, true, kRed},        {&NToolBarEx3::GetTextColor, 2, true, 0},
        {&NToolBarEx3::GetTextColor, 0, false, kUntouched}, {&NToolBarEx3::GetBackgroundColor, 1, false, 0},
        {&NToolBarEx3::GetBackgroundColor, 3, true, kBlue}, {&NToolBarEx3::GetBackgroundColor, 4, false, kUntouched},
    };
    for (const auto& [get, state, found, color] : cases) {
        COLORREF read = kUntouched;
        EXPECT_EQ((copy.*get)(state, &read), found);
        EXPECT_EQ(read, color);
    }

    HFONT read = nullptr;
    EXPECT_TRUE(copy.GetFont(2, &read));
    EXPECT_EQ(read, font);
    // Assigning an empty bar also takes away the properties that the copy had. The failed read
    // sets its output to null.
    copy = NToolBarEx3();
    EXPECT_FALSE(copy.GetFont(2, &read));
    EXPECT_EQ(read, nullptr);
}

} // namespace
