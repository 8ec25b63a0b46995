/*
 * Checks the menu arithmetic on literal rectangles, texts and characters, without a menu or a
 * window, so each expected value can be worked out by hand.
 */
#include "gui/menus/menu_layout.h"

#include "support/host_test.h"

using namespace norvane;

namespace {

TEST(MenuLayout, AnItemIsLaidOutFromItsOwnCorner)
{
    const MenuMetrics metrics{.iconAreaWidth = 20, .textIndent = 30, .separatorIndent = 5};
    const NRect inSecondColumn(200, 40, 350, 62);

    const MenuItemLayout flat = LayOutMenuItem(inSecondColumn, metrics, false);
    // The gutter is the icon area plus 4 pixels, 200 + 20 + 4 = 224. The icon position fits a
    // 16-pixel icon centred in it: 200 + (24 - 16) / 2 = 204 and 40 + (22 - 16) / 2 = 43.
    EXPECT_EQ(flat.gutter, NRect(200, 40, 224, 62));
    EXPECT_EQ(flat.textArea, NRect(224, 40, 350, 62));
    EXPECT_EQ(flat.icon, NPoint(204, 43));
    EXPECT_EQ(flat.separator, NPoint(205, 51));
    // With true the line starts 2 pixels right of the gutter, at 224 + 2, instead of at 200 + 5.
    EXPECT_EQ(LayOutMenuItem(inSecondColumn, metrics, true).separator, NPoint(226, 51));
    // An icon larger than its space stays at the corner and does not slide out to the left or
    // above.
    EXPECT_EQ(LayOutMenuItem({200, 40, 350, 50}, {}, false).icon, NPoint(200, 40));
}

TEST(MenuLayout, TheAcceleratorIsWhatFollowsTheTabs)
{
    // Tabs and line breaks before the accelerator are dropped, a later tab stays, and four blanks
    // follow unless it is empty.
    const struct {
        const wchar_t *text, *label, *accelerator;
    } cases[] = {
        {L"&Open\tCtrl+O", L"&Open", L"Ctrl+O    "},
        {L"Open\t\n\tF2\tF3", L"Open", L"F2\tF3    "},
        {L"Open\t", L"Open", L""},
        {L"Open", L"Open", L""},
        {L"", L"", L""},
    };
    for (const auto& [text, label, accelerator] : cases) {
        EXPECT_EQ(SplitMenuText(text).label, label);
        EXPECT_EQ(SplitMenuText(text).accelerator, accelerator);
    }
}

TEST(MenuLayout, OnlyAcceleratorsAndEmptyTextsAreMeasuredWithPadding)
{
    EXPECT_EQ(TextToMeasure(L"a", true, true), L"aWMWMW");
    EXPECT_EQ(TextToMeasure(L"a", true, false), L"aWM");
    EXPECT_EQ(TextToMeasure(L"a", false, true), L"a");
    EXPECT_EQ(TextToMeasure(L"", false, true), L"W");
}

TEST(MenuLayout, TrimmingLeavesSingleSeparatorsBetweenItems)
{
    const struct {
        std::string menu, trimmed;
    } cases[] = {{"a-b", "a-b"}, {"--a", "a"}, {"a--", "a"}, {"-a---b--c-", "a-b-c"}, {"---", ""}, {"-", ""}, {"", ""}};

    for (auto [menu, trimmed] : cases) {
        std::vector<bool> isSeparator;
        for (const char item : menu)
            isSeparator.push_back(item == '-');
        // Each position is erased from the already shortened menu, so the order counts: for "--a",
        // erasing 0 and then 1 would remove the a.
        for (const UINT position : SurplusSeparators(isSeparator))
            menu.erase(position, 1);
        EXPECT_EQ(menu, trimmed);
    }
}

TEST(MenuLayout, AMnemonicExecutesAndAnInitialSelects)
{
    // The x finds the mnemonic at position 2 although the initial at position 1 comes first. Only
    // the first ampersand of a text counts, so m finds nothing, and a lower-case a does not find
    // "&As".
    const std::vector<std::wstring_view> texts = {L"", L"xylophone", L"E&xit", L"Save &As &more", L"Last&"};
    const struct {
        UINT typed;
        LRESULT result;
    } cases[] = {
        {L'x', MAKELRESULT(2, MNC_EXECUTE)},
        {L'A', MAKELRESULT(3, MNC_EXECUTE)},
        {L'L', MAKELRESULT(4, MNC_SELECT)},
        {VK_ESCAPE, MAKELRESULT(0, MNC_CLOSE)},
        {L'a', 0},
        {L'm', 0},
        {0, 0},
    };
    for (const auto& [typed, result] : cases)
        EXPECT_EQ(MenuCharResult(typed, texts), result) << typed;
}

} // namespace
