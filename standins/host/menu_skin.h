/*
 * Declares the look of popup menus in two services: MenuSkin for measures and painting,
 * ColorManager for colours by index. Their public fields can be changed at run time and are read
 * anew on each call. ColorManager also records the window it was given and how often theme colours
 * were requested.
 */
#pragma once

#include <norvane/host/menu_skin.h>

#include "host/offers.h"
#include "host/painting.h"

#include <map>

namespace standin {

/// White popup menus with a rounded highlight.
class MenuSkin : public Service<NIMenuSkin> {
public:
    static constexpr int kIconAreaWidth = 24;
    // Text starts 10 pixels after the icon area, and separators start 4 pixels before the text.
    static constexpr int kTextIndent = 34;
    static constexpr int kSeparatorIndent = 30;
    static constexpr int kRowHeight = 22;
    static constexpr int kSeparatorHeight = 7;
    /// Room for the arrow of a submenu.
    static constexpr int kRightMargin = 8;

    MenuSkin(Offers& offers, DrawLog& log) : Service(offers), m_oLog(log) {}

    /// Off, it still measures, but leaves every part to the library's gradation or flat look.
    bool enabled = true;
    // Just the answer of IsGlass(); DrawPart() paints the same either way.
    bool glass = false;

    /// Logged, when it draws, as "DrawMenuPart" with the part as the state.
    bool DrawPart(HDC dc, const RECT* rect, int part) override;

    int GetIconAreaWidth() override { return kIconAreaWidth; }
    int GetTextIndent() override { return kTextIndent; }
    int GetSeparatorIndent() override { return kSeparatorIndent; }
    int GetItemHeight(int textHeight, bool separator) override;
    // A text 100 pixels wide makes an item of 34 + 100 + 8 = 142.
    int GetItemWidth(int textWidth) override { return kTextIndent + textWidth + kRightMargin; }

    bool IsGlass() override { return glass; }
    void DrawGlassArrow(HDC dc, const RECT* rect, bool enabled) override;

private:
    // A reference, so the log must outlive the skin.
    DrawLog& m_oLog;
};

class ColorManager : public Service<NIColorManager> {
public:
    using Service::Service;

    std::map<int, COLORREF> colors = {
        {MenuColor::OddRowText, Palette::Text},          {MenuColor::EvenRowText, Palette::Text},
        {MenuColor::OddRowBackground, Palette::Surface}, {MenuColor::EvenRowBackground, Palette::Surface},
        {MenuColor::SelectedText, Palette::Text},        {MenuColor::SelectedBackground, Palette::Pressed},
        {MenuColor::DisabledText, Palette::DimText},     {MenuColor::SeparatorUpper, Palette::Border},
        {MenuColor::SeparatorLower, Palette::Surface},
    };
    bool embossesDisabledText = false;
    // Set by hand; a new window handle doesn't change it.
    bool menuWindowThemed = false;

    HWND menuWindow = nullptr;
    // Counts the calls of LoadThemeColors(), which leaves the colours as they are.
    int themeColorLoads = 0;

    void SetMenuWindowHandle(HWND window) override { menuWindow = window; }
    void LoadThemeColors() override { ++themeColorLoads; }
    bool IsMenuWindowHandleThemeEnabled() override { return menuWindowThemed; }
    // An index without an entry is added with the value 0, which is black.
    COLORREF GetColor(int index) override { return colors[index]; }
    // Differs from 0 only for disabled text while embossesDisabledText is on.
    int GetColorType(int index) override;
};

} // namespace standin
