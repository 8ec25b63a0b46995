/*
 * Checks the arithmetic behind a skinned window frame without creating a window: rectangles and
 * points go in, and literal numbers are expected back. Several cases share one set of part sizes,
 * so changing a size there shifts expected values in more than one test. Hit tests use screen
 * coordinates, while maximized rectangles are relative to their monitor.
 */
#include "gui/skin/frame_geometry.h"

#include "support/host_test.h"

using namespace norvane;

namespace {

/// No two measures are alike, so that a part cannot pass for another.
constexpr FrameParts kParts = {
    NRect(0, 0, 1, 3), NRect(0, 0, 9, 28),  NRect(0, 0, 5, 1), NRect(0, 0, 10, 12),
    NRect(0, 0, 1, 6), NRect(0, 0, 11, 13), NRect(0, 0, 4, 1), NRect(0, 0, 8, 30),
};
constexpr NRect kThickness(4, 3, 5, 6);

TEST(FrameGeometry, AnEdgeIsNoThickerThanItsCorners)
{
    EXPECT_EQ(FrameThickness(WithEdgesInsideBothCorners(kParts)), kThickness);

    FrameParts thick = kParts;
    thick[FramePart::Left].right = thick[FramePart::Right].right = thick[FramePart::Bottom].bottom = 50;
    // The narrower corner limits an edge here: left min(50, 8, 11) = 8, right min(50, 9, 10) = 9,
    // bottom min(50, 12, 13) = 12. The line below takes the wider corner instead.
    EXPECT_EQ(FrameThickness(WithEdgesInsideBothCorners(thick)), NRect(8, 3, 9, 12));
    EXPECT_EQ(FrameThickness(WithEdgesInsideOneCorner(thick)), NRect(11, 3, 10, 13));
}

TEST(FrameGeometry, ThePartsJoinUpAroundTheWindow)
{
    // Both side edges start at the caption height of 30, even beside the 28 high right corner, and
    // end at their own bottom corner: 100 - 12 = 88 and 100 - 13 = 87.
    const NRect places[FramePart::Count] = {
        {8, 0, 191, 3},     {191, 0, 200, 28}, {195, 30, 200, 88}, {190, 88, 200, 100},
        {11, 94, 190, 100}, {0, 87, 11, 100},  {0, 30, 4, 87},     {0, 0, 8, 30},
    };
    for (int part = 0; part < FramePart::Count; ++part)
        EXPECT_EQ(PlaceFramePart(kParts, part, {200, 100}, 30), places[part]) << part;
}

TEST(FrameGeometry, TheCornerGripsRunAlongTheCaptionAndTheBottomBorder)
{
    // The upper corners also run down the sides to 50 + 30 = 80.
    const struct {
        NPoint point;
        UINT code;
    } cases[] = {
        {{200, 50}, HTTOP},      {{116, 51}, HTTOPLEFT}, {{117, 51}, HTTOP},         {{101, 80}, HTTOPLEFT},
        {{284, 51}, HTTOPRIGHT}, {{283, 51}, HTTOP},     {{101, 81}, HTLEFT},        {{104, 100}, HTLEFT},
        {{105, 100}, HTNOWHERE}, {{295, 100}, HTRIGHT},  {{294, 100}, HTNOWHERE},    {{200, 143}, HTNOWHERE},
        {{200, 144}, HTBOTTOM},  {{101, 143}, HTLEFT},   {{116, 144}, HTBOTTOMLEFT}, {{284, 149}, HTBOTTOMRIGHT},
    };
    for (const auto& [point, code] : cases)
        EXPECT_EQ(HitTestBorder(point, {100, 50, 300, 150}, kThickness, 30), code) << point.x << ", " << point.y;
}

TEST(FrameGeometry, AMaximizedWindowLeavesAGapForEachHiddenTaskbar)
{
    // The left 60 is -740 - (-800); each hidden taskbar takes 2 pixels more.
    const struct {
        unsigned edges;
        NRect rect;
    } cases[] = {
        {0, {60, 0, 800, 600}},
        {Side::Bottom, {60, 0, 800, 598}},
        {Side::Top, {60, 2, 800, 600}},
        {Side::Left | Side::Right, {62, 0, 798, 600}},
    };
    for (const auto& [edges, rect] : cases)
        EXPECT_EQ(MaximizedRect({-800, 200}, {-740, 200, 0, 800}, edges), rect) << edges;
}

TEST(FrameGeometry, SmallSkinsStillLeaveAUsableWindow)
{
    EXPECT_EQ(CaptionHeight({0, 0, 8, 10}), 16);
    // The height is the caption's 30 plus the bottom border's 6.
    EXPECT_EQ(MinimumWindowSize(kParts, {-60, 0, -40, 20}), NSize(123, 36));
    EXPECT_EQ(MinimumWindowSize(kParts, {-100, 0, -80, 20}), NSize(150, 36));

    EXPECT_EQ(PlaceCaptionIcon({10, 8}, {26, 24}), NPoint(10, 8));
    // A 16 pixel icon no longer fits below and right of the offset, so it goes to the left end,
    // centred in height: (23 - 16) / 2 = 3.
    EXPECT_EQ(PlaceCaptionIcon({10, 8}, {25, 23}), NPoint(0, 3));
}

} // namespace
