#include <norvane/gui/controls/tool_tip.h>

#include "support/desktop.h"
#include "support/host_test.h"

using namespace support;

namespace {

class ToolTip : public HostTest {
protected:
    ToolTip() { EXPECT_TRUE(toolTip.Create(owner, owner, 0, TTS_ALWAYSTIP)); }

    TestWindow owner;
    NToolTipCtrl toolTip;
};

TEST_F(ToolTip, KeepsToolsOfItsOwnerById)
{
    const NRect corner(0, 0, 20, 20);
    ASSERT_TRUE(toolTip.AddTool(1, L"one"));
    ASSERT_TRUE(toolTip.AddTool(2, L"two"));
    toolTip.SetToolRect(1, &corner);
    toolTip.UpdateTipText(2, L"second");
    EXPECT_STREQ(toolTip.GetText(1), L"one");
    EXPECT_STREQ(toolTip.GetText(2), L"second");
    EXPECT_STREQ(toolTip.GetText(3), L"");

    UINT flags = 0;
    NRect rect;
    EXPECT_TRUE(toolTip.GetToolInfo(2, &flags, &rect, nullptr));
    EXPECT_TRUE(flags & TTF_SUBCLASS);
    EXPECT_EQ(rect, ClientRectOf(owner));

    TOOLINFOW found = {};
    EXPECT_TRUE(toolTip.HitTest({50, 50}, &found));
    EXPECT_EQ(found.uId, 2u);
    toolTip.DelTool(2);
    EXPECT_FALSE(toolTip.HitTest({50, 50}, &found));
    EXPECT_EQ(toolTip.GetToolCount(), 1);
}

TEST_F(ToolTip, HandsOutOneTextThatEachCallOverwrites)
{
    NToolTipCtrl other;
    ASSERT_TRUE(other.Create(owner, owner, 0, TTS_ALWAYSTIP));
    toolTip.AddTool(1, L"one");
    other.AddTool(2, L"two");

    const wchar_t* const first = toolTip.GetText(1);
    EXPECT_STREQ(first, L"one");
    EXPECT_EQ(other.GetText(2), first);
    EXPECT_STREQ(first, L"two");
}

TEST_F(ToolTip, AppearsUnderTheCursorAndCutsTextsThatAreTooLong)
{
    const std::wstring text(5000, L'x');
    toolTip.AddTool(1, text.c_str());
    EXPECT_EQ(toolTip.GetText(1), text.substr(0, 259));

    std::wstring buffer(MAX_PATH + 1, L'#');
    EXPECT_TRUE(toolTip.GetToolInfo(1, nullptr, nullptr, buffer.data()));
    EXPECT_EQ(buffer, text.substr(0, 259) + L'\0' + L'#');

    EXPECT_EQ(toolTip.GetCurrentToolText(), L"");
    toolTip.SetDelayTime(10);
    EXPECT_EQ(toolTip.GetDelayTime(TTDT_RESHOW), 10);
    toolTip.SetDelayTime(TTDT_AUTOPOP, 30'000);
    MoveCursorTo(owner, {50, 50});
    toolTip.RelayEventMouseMove(0, {50, 50});
    ASSERT_TRUE(WaitUntil([&] { return toolTip.IsWindowVisible(); }));
    EXPECT_EQ(toolTip.GetCurrentToolText(), text.substr(0, 255).c_str());
    toolTip.Pop();
    EXPECT_FALSE(toolTip.IsWindowVisible());
}

TEST_F(ToolTip, DestroysItsWindowOnceAndForgetsOneThatIsGone)
{
    const HWND window = toolTip.GetSafeHwnd();
    EXPECT_TRUE(toolTip.Destroy());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(toolTip.Destroy());
    EXPECT_FALSE(toolTip.AddTool(1, L"late"));

    toolTip.Create(owner, owner, 0, 0);
    DestroyWindow(owner);
    EXPECT_FALSE(toolTip.Destroy());
    EXPECT_TRUE(toolTip.IsNull());
}

} // namespace
