#pragma once

#include <norvane/base/geometry.h>

#include <string>
#include <vector>

namespace norvane {

/// The horizontal measures of a menu item, each from its left edge.
struct MenuMetrics {
    int iconAreaWidth = 0;
    int textIndent = 0;
    int separatorIndent = 0;
};

struct MenuItemLayout {
    /// Holds the icon or the check mark.
    NRect gutter;
    /// The rest of the item.
    NRect textArea;
    NPoint icon;
    /// The start of a separator's upper line, which runs to the item's right edge.
    NPoint separator;
};

struct MenuItemTexts {
    std::wstring label;
    /// With its right margin; empty when the item has none.
    std::wstring accelerator;
};

inline constexpr int kMenuIconSize = 16;
/// What the gutter is wider than the skin's icon area.
inline constexpr int kGutterPadding = 4;

MenuItemLayout LayOutMenuItem(const NRect& item, const MenuMetrics& metrics, bool gradation);

MenuItemTexts SplitMenuText(std::wstring_view text);

/// What is measured for an item: its text, and with `accelerators` the gap between label and accelerator.
std::wstring TextToMeasure(std::wstring_view text, bool accelerators, bool colorMenu);

/// The positions of the separators that stand before the first item, after the last or before another one, highest
/// first.
std::vector<UINT> SurplusSeparators(const std::vector<bool>& isSeparator);

/// The answer to WM_MENUCHAR for a menu whose items have these texts.
LRESULT MenuCharResult(UINT character, const std::vector<std::wstring_view>& texts);

} // namespace norvane
