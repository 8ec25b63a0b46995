#include "gui/menus/menu_layout.h"

#include <algorithm>

namespace norvane {
namespace {

/// The line between the gutter and the text area of the gradation look.
constexpr int kGutterBorderWidth = 2;

bool HasMnemonic(std::wstring_view text, UINT character)
{
    const size_t prefix = text.find(L'&');
    return prefix != text.npos && prefix + 1 < text.size() && text[prefix + 1] == character;
}

} // namespace

MenuItemLayout LayOutMenuItem(const NRect& item, const MenuMetrics& metrics, bool gradation)
{
    const int gutterRight = item.left + metrics.iconAreaWidth + kGutterPadding;
    const NRect gutter(item.left, item.top, gutterRight, item.bottom);
    const NPoint center = gutter.Center();
    return {
        .gutter = gutter,
        .textArea = NRect(gutterRight, item.top, item.right, item.bottom),
        .icon =
            NPoint(std::max(center.x - kMenuIconSize / 2, item.left), std::max(center.y - kMenuIconSize / 2, item.top)),
        .separator = NPoint(gradation ? gutterRight + kGutterBorderWidth : item.left + metrics.separatorIndent,
                            item.top + item.Height() / 2),
    };
}

MenuItemTexts SplitMenuText(std::wstring_view text)
{
    const size_t tab = text.find(L'\t');
    MenuItemTexts texts{std::wstring(text.substr(0, tab)), {}};
    if (const size_t start = text.find_first_not_of(L"\t\n", tab); start != text.npos)
        texts.accelerator = std::wstring(text.substr(start)) + L"    ";
    return texts;
}

std::wstring TextToMeasure(std::wstring_view text, bool accelerators, bool colorMenu)
{
    if (accelerators)
        return std::wstring(text) + (colorMenu ? L"WMWMW" : L"WM");
    // An empty text would have no height.
    return std::wstring(text.empty() ? L"W" : text);
}

std::vector<UINT> SurplusSeparators(const std::vector<bool>& isSeparator)
{
    const UINT count = isSeparator.size();
    const UINT firstItem = std::ranges::find(isSeparator, false) - isSeparator.begin();
    UINT afterLastItem = count;
    while (afterLastItem > 0 && isSeparator[afterLastItem - 1])
        --afterLastItem;

    std::vector<UINT> surplus;
    for (UINT position = count; position-- > 0;) {
        if (isSeparator[position] && (position < firstItem || position >= afterLastItem || isSeparator[position + 1]))
            surplus.push_back(position);
    }
    return surplus;
}

LRESULT MenuCharResult(UINT character, const std::vector<std::wstring_view>& texts)
{
    if (character == VK_ESCAPE)
        return MAKELRESULT(0, MNC_CLOSE);

    const auto byMnemonic = std::ranges::find_if(texts, [&](auto text) { return HasMnemonic(text, character); });
    if (byMnemonic != texts.end())
        return MAKELRESULT(byMnemonic - texts.begin(), MNC_EXECUTE);

    const auto byInitial = std::ranges::find_if(texts, [&](auto text) { return text.starts_with(character); });
    if (byInitial != texts.end())
        return MAKELRESULT(byInitial - texts.begin(), MNC_SELECT);

    return MAKELRESULT(0, MNC_IGNORE);
}

} // namespace norvane
