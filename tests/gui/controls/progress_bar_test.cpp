#include <norvane/gui/controls/progress_bar.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/tiers.h"

using namespace support;

namespace {

class ProgressBar : public HostTest {
protected:
    ProgressBar()
    {
        NRect rect(10, 10, 210, 30);
        EXPECT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, &rect, owner, 1));
    }

    TestWindow owner;
    NProgressBar bar;
};

TEST_F(ProgressBar, GivesTheSkinItsShareOfTheUpperLimit)
{
    const struct {
        int low, high, position;
        unsigned percent;
    } cases[] = {{0, 60, 30, 50}, {20, 60, 30, 50}, {0, 3, 2, 66}, {0, 0, 0, 0}, {0, 2'000'000'000, 1'500'000'000, 75}};
    for (const auto& [low, high, position, percent] : cases) {
        bar.SendMessageW(PBM_SETRANGE32, low, high);
        bar.SendMessageW(PBM_SETPOS, position, 0);
        host.drawn.Clear();
        Repaint(bar.GetHwnd());
        EXPECT_EQ(host.drawn.Count("DrawProgressBackground"), 1);
        EXPECT_EQ(host.drawn.Last("DrawProgressBar").value().state, percent);
        EXPECT_EQ(host.drawn.Last("DrawProgressBar")->rect, NRect(0, 0, 200, 20));
    }
}

TEST_F(ProgressBar, DrawsInEveryTierAndHasABorderOnlyInTheClassicOne)
{
    const HWND window = bar.GetHwnd();
    bar.SendMessageW(PBM_SETPOS, 50, 0);
    for (const Tier tier : kAllTiers) {
        SCOPED_TRACE(tier);
        const bool skinned = tier == Tier::Skin;
        const bool border = !skinned && tier != Tier::Theme;
        UseTier(host, tier);
        bar.UpdateSysColor();
        host.drawn.Clear();
        EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
        EXPECT_EQ(!host.drawn.All().empty(), skinned);
        EXPECT_EQ(ClientRectOf(window).Width(), border ? 198 : 200);
        EXPECT_NE(PixelOf(window, {50, 10}), PixelOf(window, {150, 10}));
    }
}

} // namespace
