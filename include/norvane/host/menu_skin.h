#pragma once

#include <norvane/host/skin.h>

namespace MenuPart {
enum : int {
    OddRow = 1,
    EvenRow,
    SelectedDisabledItem,
    Separator,
    CheckMark,
    RadioMark,
    SelectedItem,
    SelectedCheckMark,
    SelectedRadioMark,
    CheckedIconFrame,
    Gutter,
};
}

/// Measures and draws the items of popup menus. Asked from NISkinService.
struct NIMenuSkin : IDispatch {
    static constexpr GUID kIid = NfxGuid("DBFA1392-557D-451D-8818-69B72A556D89");

    /// False leaves that MenuPart to the library.
    virtual bool DrawPart(HDC dc, const RECT* rect, int part) = 0;

    virtual int GetIconAreaWidth() = 0;
    virtual int GetTextIndent() = 0;
    virtual int GetSeparatorIndent() = 0;
    virtual int GetItemHeight(int textHeight, bool separator) = 0;
    virtual int GetItemWidth(int textWidth) = 0;

    /// Whether the skin draws the drop-down arrows of toolbars that lie on glass.
    virtual bool IsGlass() = 0;
    virtual void DrawGlassArrow(HDC dc, const RECT* rect, bool enabled) = 0;
};

/// The colours that the library asks NIColorManager for.
namespace MenuColor {
enum : int {
    OddRowText = 25,
    EvenRowText,
    OddRowBackground,
    EvenRowBackground,
    SelectedText,
    SelectedBackground,
    DisabledText,
    SeparatorUpper,
    SeparatorLower,
};
}

/// The colours of popup menus. Asked from NISkinService.
struct NIColorManager : IDispatch {
    static constexpr GUID kIid = NfxGuid("C16C7C7A-F95F-4E77-948B-7104AD791E39");

    /// The type of MenuColor::DisabledText that asks for embossed text.
    static constexpr int kEmbossedColorType = 3;

    virtual void SetMenuWindowHandle(HWND window) = 0;
    virtual void LoadThemeColors() = 0;
    virtual bool IsMenuWindowHandleThemeEnabled() = 0;
    virtual COLORREF GetColor(int index) = 0;
    virtual int GetColorType(int index) = 0;
};
