#include <norvane/os/global.h>
#include <norvane/os/misc.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"

using namespace support;

namespace {

TEST(KeyName, ReadsBackForEveryKeyThatCanBeAssigned)
{
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {8, L"Back"},     {33, L"PageUp"}, {34, L"PageDown"},   {42, L"Print"}, {91, L"Windows"},
        {96, L"Num0"},    {105, L"Num9"},  {111, L"NumDivide"}, {112, L"F1"},   {130, L"F19"},
        {145, L"Scroll"}, {49, L"1"},      {189, L"-"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(NMisc::KeyToString(key), name);
        EXPECT_EQ(NMisc::StringToKey(name), key);
    }
    EXPECT_EQ(NMisc::StringToKey(L"pagedown"), 34u);
    EXPECT_EQ(NMisc::StringToKey(L"a"), 65u);
    EXPECT_EQ(NMisc::StringToKey(NMisc::KeyToString('Q').c_str()), unsigned{'Q'});
}

TEST(KeyName, IsOnlyWrittenForTheRest)
{
    EXPECT_EQ(NMisc::KeyToString(92), L"Windows");
    EXPECT_EQ(NMisc::KeyToString(93), L"Applications");
    EXPECT_EQ(NMisc::KeyToString(131), L"F20");
    EXPECT_EQ(NMisc::KeyToString(244), NMisc::KeyToString(243).c_str());
    EXPECT_EQ(NMisc::KeyToString(0xE8), L"\u00E8");
    for (const wchar_t* name : {L"Applications", L"F20", L"", static_cast<const wchar_t*>(nullptr)})
        EXPECT_EQ(NMisc::StringToKey(name), 0u);
}

TEST(KeyState, FollowsTheKeyboard)
{
    const TestWindow window;
    for (const auto& [key, isDown] :
         {std::pair(VK_SHIFT, &NMisc::IsShiftDown), std::pair(VK_CONTROL, &NMisc::IsCtrlDown),
          std::pair(VK_MENU, &NMisc::IsAltDown)}) {
        // A window that has just got the focus is told the state of the real keyboard, which undoes a press.
        const auto press = [&] {
            keybd_event(key, 0, 0, 0);
            return isDown();
        };
        EXPECT_TRUE(WaitUntil(press)) << key;
        keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
        EXPECT_FALSE(isDown()) << key;
    }
}

TEST(KeyState, HonoursSwappedButtonsOnRequest)
{
    EXPECT_TRUE(Installation().Run([] {
        const ImportHook swapped(
            "GetSystemMetrics", +[](int index) WINAPI -> int { return index == SM_SWAPBUTTON; });
        const ImportHook left(
            "GetAsyncKeyState", +[](int key) WINAPI -> SHORT { return key == VK_LBUTTON ? SHRT_MIN : 1; });
        EXPECT_TRUE(NMisc::IsLeftButtonDown(false) && NMisc::IsRightButtonDown(true));
        EXPECT_FALSE(NMisc::IsLeftButtonDown(true) || NMisc::IsRightButtonDown(false));
    }));
}

class Clipboard : public HostTest {
protected:
    Clipboard() { host.mainWindow = window; }

    TestWindow window;
    NString text = L"untouched";
};

TEST_F(Clipboard, KeepsCharactersOutsideTheCodePage)
{
    ASSERT_TRUE(NMisc::SetClipboardText(L"é日本語"));
    EXPECT_EQ(GetClipboardOwner(), window);
    EXPECT_FALSE(NMisc::SetClipboardText(L""));
    EXPECT_TRUE(NMisc::GetClipboardText(text));
    EXPECT_EQ(text, L"é日本語");
}

TEST_F(Clipboard, ReportsThatItIsBusyOrEmpty)
{
    const TestWindow other;
    ASSERT_TRUE(OpenClipboard(other));
    EmptyClipboard();
    EXPECT_FALSE(NMisc::SetClipboardText(L"a"));
    CloseClipboard();

    EXPECT_FALSE(NMisc::GetClipboardText(text));
    EXPECT_EQ(text, L"untouched");
}

TEST_F(Clipboard, ReadsNoFurtherThanAnUnterminatedBlock)
{
    // Wine would add the terminator and the other form.
    static UINT offered;
    static HGLOBAL block;
    const ImportHook data(
        "GetClipboardData", +[](UINT format) WINAPI { return format == offered ? block : nullptr; });
    const ImportHook size(
        "GlobalSize", +[](HGLOBAL) WINAPI -> SIZE_T { return 4; });

    NGlobal memory;
    block = memory.AllocFixedPtr(16);
    offered = CF_UNICODETEXT;
    lstrcpyW(static_cast<wchar_t*>(block), L"abcdef");
    EXPECT_TRUE(NMisc::GetClipboardText(text));
    EXPECT_EQ(text, L"ab");

    offered = CF_TEXT;
    lstrcpyA(static_cast<char*>(block), "caf\xE9s");
    EXPECT_TRUE(NMisc::GetClipboardText(text));
    EXPECT_EQ(text, L"café");
}

} // namespace
