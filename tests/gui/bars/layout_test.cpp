/*
 * Checks the arithmetic that places images, labels and icons in bars, without a window or a device
 * context. Each test runs a table of inputs through free functions and compares the results with
 * fixed coordinates. The functions get what they need as arguments, so the rows do not depend on
 * one another.
 */
#include "gui/controls/status_bar_layout.h"
#include "gui/controls/tool_bar_layout.h"

#include "support/host_test.h"

using namespace norvane;

namespace {

constexpr NRect kButton(100, 10, 200, 40);
constexpr std::nullopt_t kNoLabel = std::nullopt;

TEST(ToolBarLayout, ChoosesStateAndImageListByDifferentRules)
{
    // For the state, selected wins over checked, checked over disabled and disabled over hot. For
    // the list, disabled wins over hot, while checked and selected do not count.
    const struct {
        unsigned itemState, state;
        ImageListKind list;
    } cases[] = {
        {CDIS_FOCUS, 0, kNormalList},
        {CDIS_HOT, 0x10, kHotList},
        {CDIS_HOT | CDIS_DISABLED, 0x10000, kDisabledList},
        {CDIS_CHECKED | CDIS_DISABLED, 0x1000, kDisabledList},
        {CDIS_CHECKED | CDIS_HOT, 0x1000, kHotList},
        {CDIS_CHECKED | CDIS_SELECTED, 0x100, kNormalList},
    };
    for (const auto& [itemState, state, list] : cases) {
        EXPECT_EQ(ButtonSkinState(itemState), state) << itemState;
        EXPECT_EQ(ButtonImageList(itemState), list) << itemState;
    }
}

TEST(ToolBarLayout, CentresInWhatTheArrowLeaves)
{
    const struct {
        DropDown dropDown;
        bool themed;
        std::optional<int> label;
        int arrowArea;
    } cases[] = {
        {DropDown::None, false, kNoLabel, 0}, {DropDown::Whole, true, kNoLabel, 5},
        {DropDown::Whole, false, 12, 7},      {DropDown::Split, true, kNoLabel, 9},
        {DropDown::Split, true, 12, 10},      {DropDown::Split, false, kNoLabel, 13},
        {DropDown::Split, false, 12, 14},
    };
    for (const auto& [dropDown, themed, label, arrowArea] : cases) {
        // Two widths, because halving hides a pixel.
        for (const int spare : {20, 21}) {
            // A label takes 8 pixels more than its text, so 12 counts as 20. What is left over is
            // exactly the spare width, and both 20 / 2 and 21 / 2 put the image at 10.
            const NRect button(0, 0, 16 + (label ? 20 : 0) + arrowArea + spare, 30);
            EXPECT_EQ(LayOutSkinnedButton(button, {dropDown, 16, true, label, themed}, 0).image.x, 10) << arrowArea;
        }
    }
}

TEST(ToolBarLayout, PlacesTheLabelAfterTheImageAndCutsOneThatIsTooWide)
{
    // The image and a label of 40 + 8 take 64 of the 100 pixels, so the image starts at 100 + 36 /
    // 2 = 118 and the label 4 pixels after it, at 138. An offset moves the image alone. At 71 the
    // image stays 3 pixels from the edge and the label ends at 200 - 6.
    const struct {
        bool hasImage;
        int label, offset;
        NPoint image;
        int labelLeft, labelRight;
    } cases[] = {
        {true, 40, 0, {118, 17}, 138, 200},  {true, 40, 1, {119, 18}, 138, 200}, {true, 40, -1, {117, 16}, 138, 200},
        {false, 40, 0, {125, 17}, 130, 200}, {true, 70, 0, {103, 17}, 123, 200}, {true, 71, 0, {103, 17}, 123, 194},
    };
    for (const auto& [hasImage, label, offset, image, labelLeft, labelRight] : cases) {
        const ButtonLayout layout = LayOutSkinnedButton(kButton, {DropDown::None, 16, hasImage, label, true}, offset);
        EXPECT_EQ(layout.image, image);
        EXPECT_EQ(layout.label, NRect(labelLeft, 10, labelRight, 40));
    }
    // (11 - 16) / 2 has to round towards zero.
    EXPECT_EQ(LayOutSkinnedButton({0, 0, 11, 16}, {DropDown::None, 16, true, kNoLabel, true}, 0).image.x, -2);
}

TEST(ToolBarLayout, PlacesAnImageOverTheControlsButton)
{
    // Without a label the image sits one pixel up and left of the exact middle, which is 142, 17.
    // A label moves it left by half of its room plus 4, where the room counts for at most the
    // label plus 4: (44 + 4) / 2 = 24, but (96 + 4 + 4) / 2 = 52 in the last row.
    const struct {
        DropDown dropDown;
        std::optional<int> label;
        int labelRoom, offset;
        bool vistaThemed;
        NPoint image;
    } cases[] = {
        {DropDown::None, kNoLabel, 0, 0, true, {141, 16}},  {DropDown::None, kNoLabel, 0, 1, true, {142, 17}},
        {DropDown::Whole, kNoLabel, 0, 0, true, {138, 16}}, {DropDown::Split, kNoLabel, 0, 0, false, {136, 16}},
        {DropDown::Split, kNoLabel, 0, 0, true, {132, 16}}, {DropDown::None, 40, 44, 0, true, {117, 16}},
        {DropDown::None, 40, 24, 0, true, {127, 16}},       {DropDown::None, 96, 200, 0, true, {89, 16}},
    };
    for (const auto& [dropDown, label, labelRoom, offset, vistaThemed, image] : cases)
        EXPECT_EQ(OverlayImagePosition(kButton, {dropDown, 16, true, label, true}, labelRoom, offset, vistaThemed),
                  image);
}

TEST(StatusBarLayout, PlacesAPanesIconAtTheLeftOrInTheMiddle)
{
    // A centred icon goes one pixel left of the middle: 50 + (50 - 16) / 2 - 1 = 66. The position
    // is not clamped, so in a pane of 10 by 12 it starts outside, at 46, 0.
    const struct {
        NRect pane;
        bool centered;
        NPoint icon;
    } cases[] = {
        {{50, 2, 100, 22}, false, {50, 4}},
        {{50, 2, 100, 22}, true, {66, 4}},
        {{50, 2, 60, 14}, true, {46, 0}},
    };
    for (const auto& [pane, centered, icon] : cases)
        EXPECT_EQ(PaneIconPosition(pane, centered), icon);
}

} // namespace
