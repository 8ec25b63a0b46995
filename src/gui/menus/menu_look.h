#pragma once

#include <norvane/host/menu_skin.h>

#include "gui/menus/menu_layout.h"

// The measures, colours and font of popup menus: the host's, or the system's where the host has none.

namespace norvane {

/// Null when the host has none.
NIMenuSkin* MenuSkin();

MenuMetrics CurrentMenuMetrics();
/// Of an item whose text measures `text`.
NSize MenuItemSize(NSize text, bool separator);

/// The skin's menu font, which stays the library's; null when the skin has none.
HFONT MenuFont();
void RebuildMenuFont();

/// In the skin's menu font or the system's, with that weight.
NSize MeasureMenuText(HWND owner, std::wstring_view text, int weight);

/// DrawText() in `font`, or for null in the font of `dc`.
int DrawMenuText(HDC dc, HFONT font, std::wstring_view text, RECT* rect, UINT format);

/// Whether what the skin does not draw has the gradation look, and not the flat one.
bool HasGradationLook();

struct MenuRowColors {
    COLORREF text;
    COLORREF background;
    COLORREF selectedText;
    COLORREF selectedBackground;
    COLORREF disabledText;
    COLORREF separatorUpper;
    COLORREF separatorLower;
    bool embossesDisabledText;
    /// The host has opened a theme for the menu's window to find these colours.
    bool themedWindow;
};

MenuRowColors ReadMenuRowColors(HWND menuWindow, bool oddRow);

} // namespace norvane
