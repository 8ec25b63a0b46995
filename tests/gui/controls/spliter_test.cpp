#include <norvane/gui/controls/spliter.h>

#include "support/desktop.h"
#include "support/host_test.h"

#include <gmock/gmock.h>

#include <memory>

using namespace support;
using testing::ElementsAre;

namespace {

using Heard = std::pair<unsigned, int>;
constexpr Heard kStart(SpliterMessage::DragStart, 0);
constexpr Heard kEnd(SpliterMessage::DragEnd, 0);

class Spliter : public HostTest {
protected:
    Spliter()
    {
        host.mainWindow = frame;
        host.splitterLimits = {150, 120, 650, 480};
        SetParent(target, frame);
        MoveWindow(target, 200, 100, 200, 200, TRUE);
        target.handler = [this](HWND, const Message& message) -> std::optional<LRESULT> {
            if (message.id >= WM_USER)
                heard.emplace_back(message.id, message.wParam);
            return std::nullopt;
        };
        EXPECT_TRUE(spliter.Create(target));
        window = spliter.GetHwnd();
        bar = FindWindowExW(frame, nullptr, L"NSpliterBar", nullptr);
    }

    void PutOn(unsigned edge)
    {
        spliter.SetStyle(edge);
        spliter.OnSizeChange(200, 200);
    }

    /// Two pixels inside the splitter's corner.
    void Press()
    {
        MoveCursorTo(window, {2, 2});
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    }

    void MoveTo(POINT cursor, WPARAM buttons = MK_LBUTTON)
    {
        SetCursorPos(cursor.x, cursor.y);
        SendMessageW(window, WM_MOUSEMOVE, buttons, 0);
    }

    std::vector<Heard> heard;
    TestWindow frame;
    /// On the screen it covers (300, 200) to (500, 400).
    TestWindow target;
    NSpliter spliter;
    HWND window, bar;
};

TEST_F(Spliter, ADragStopsAtTheTargetAndAtTheHostsLimits)
{
    constexpr NPoint kMiddle(402, 302), kFarBefore(0, 0), kFarAfter(900, 700);
    const struct {
        unsigned edge;
        NRect rest;
        NPoint cursor;
        NRect bar;
        int drop;
    } cases[] = {
        {SpliterEdge::Left, {300, 200, 306, 400}, kMiddle, {400, 200, 406, 400}, 400},
        {SpliterEdge::Left, {300, 200, 306, 400}, kFarBefore, {150, 200, 156, 400}, 150},
        {SpliterEdge::Left, {300, 200, 306, 400}, kFarAfter, {494, 200, 500, 400}, 494},
        {SpliterEdge::Right, {494, 200, 500, 400}, kFarBefore, {300, 200, 306, 400}, 306},
        {SpliterEdge::Right, {494, 200, 500, 400}, kFarAfter, {644, 200, 650, 400}, 650},
        {SpliterEdge::Top, {300, 200, 500, 206}, kFarBefore, {300, 120, 500, 126}, 120},
        {SpliterEdge::Top, {300, 200, 500, 206}, kFarAfter, {300, 394, 500, 400}, 394},
        {SpliterEdge::Bottom, {300, 394, 500, 400}, kMiddle, {300, 300, 500, 306}, 306},
        {SpliterEdge::Bottom, {300, 394, 500, 400}, kFarBefore, {300, 200, 500, 206}, 206},
        {SpliterEdge::Bottom, {300, 394, 500, 400}, kFarAfter, {300, 474, 500, 480}, 480},
    };
    for (const auto& [edge, rest, cursor, barRect, drop] : cases) {
        SCOPED_TRACE(drop);
        heard.clear();
        PutOn(edge);
        EXPECT_EQ(ScreenRectOf(window), rest);
        Press();
        EXPECT_TRUE(IsWindowVisible(bar));
        EXPECT_EQ(ScreenRectOf(bar), rest);
        MoveTo(cursor);
        EXPECT_EQ(ScreenRectOf(bar), barRect);

        SendMessageW(window, WM_LBUTTONUP, 0, 0);
        EXPECT_THAT(heard, ElementsAre(kStart, Heard(SpliterMessage::DropPosition, drop), kEnd));
        EXPECT_FALSE(IsWindowVisible(bar) || IsWindowEnabled(bar) || GetCapture());
    }
}

TEST_F(Spliter, ACancelledDragReportsNoPositionEvenOnTheLateRelease)
{
    PutOn(SpliterEdge::Right);
    Press();
    MoveTo({400, 300}, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(ScreenRectOf(bar), ScreenRectOf(window));

    SendMessageW(window, WM_CANCELMODE, 0, 0);
    MoveTo({400, 300});
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
    EXPECT_THAT(heard, ElementsAre(kStart, kEnd));
    EXPECT_FALSE(IsWindowVisible(bar) || GetCapture());

    DestroyWindow(target);
    EXPECT_FALSE(IsWindow(bar));
}

TEST_F(Spliter, TheTargetMayDeleteItOnAnyMessageAndNeedsNoMainWindow)
{
    const auto hasSecondBar = [&] {
        const HWND first = FindWindowExW(frame, nullptr, L"NSpliterBar", nullptr);
        return FindWindowExW(frame, first, L"NSpliterBar", nullptr) != nullptr;
    };
    host.mainWindow = nullptr;
    for (const UINT fatal : {SpliterMessage::DragStart, SpliterMessage::DropPosition, SpliterMessage::DragEnd}) {
        auto doomed = std::make_unique<NSpliter>();
        ASSERT_TRUE(doomed->Create(target));
        EXPECT_TRUE(hasSecondBar());
        window = doomed->GetHwnd();
        target.handler = [&](HWND, const Message& message) -> std::optional<LRESULT> {
            if (message.id == fatal)
                doomed.reset();
            return std::nullopt;
        };

        Press();
        SendMessageW(window, fatal == SpliterMessage::DragEnd ? WM_CANCELMODE : WM_LBUTTONUP, 0, 0);
        target.handler = nullptr;
        EXPECT_EQ(doomed, nullptr);
        EXPECT_FALSE(hasSecondBar());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Spliter, DrawsThroughEitherSkinInterfaceOrAsStripes)
{
    const auto leaksOf = [](HWND painted) { return GdiObjectsLeakedBy([painted] { Repaint(painted); }); };
    PutOn(SpliterEdge::Right);
    EXPECT_EQ(leaksOf(window), 0);
    EXPECT_EQ(host.drawn.Last("DrawSplitterEx").value().state, 1u);
    PutOn(SpliterEdge::Top);
    Repaint(window);
    EXPECT_EQ(host.drawn.Last("DrawSplitterEx")->state, 0u);

    host.offers.Withhold(NISkinServiceEx::kIid);
    Repaint(window);
    EXPECT_EQ(host.drawn.Last("DrawSplitter").value().rect, NRect(0, 0, 200, 6));

    host.offers.WithholdAll();
    const int stripes[] = {COLOR_BTNSHADOW, COLOR_3DHILIGHT, COLOR_BTNFACE,
                           COLOR_BTNFACE,   COLOR_BTNFACE,   COLOR_3DDKSHADOW};
    for (const unsigned edge : {SpliterEdge::Left, SpliterEdge::Bottom}) {
        PutOn(edge);
        EXPECT_EQ(leaksOf(window), 0);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(PixelOf(window, edge == SpliterEdge::Left ? POINT{i, 99} : POINT{99, i}),
                      GetSysColor(stripes[i]));
    }

    Press();
    EXPECT_EQ(leaksOf(bar), 0);
    EXPECT_EQ(PixelOf(bar, {50, 2}), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(bar, {51, 2}), RGB(0, 0, 0));
}

} // namespace
