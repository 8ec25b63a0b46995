#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

// The host's skin. NISkinService is a service; the other interfaces are asked from it. Any of them may be absent.

/// The state in which the skin is to draw something.
namespace SkinState {
enum : unsigned {
    Normal = 0,
    Hot = 0x10,
    Pressed = 0x100,
    Checked = 0x1000,
    Focused = Checked,
    Disabled = 0x10000,
    /// Of a caption button whose window is not active.
    Inactive = 0x200000,
};
}

/// Draws the controls. A control asks whether its kind is skinned before it has anything drawn.
struct NISkinService : IDispatch {
    static constexpr GUID kIid = NfxGuid("E574CC8B-556B-445B-99EF-CD62A506CCA0");

    virtual bool IsButtonSkinned() = 0;
    virtual void DrawButton(HDC dc, const RECT* rect, unsigned state) = 0;
    virtual bool WantsFocusRect() = 0;
    virtual bool IsFlatButtonSkinned() = 0;
    virtual void DrawFlatButton(HDC dc, const RECT* rect, unsigned state) = 0;

    virtual bool IsEditSkinned() = 0;
    virtual void DrawEditFrame(HDC dc, const RECT* rect, unsigned state) = 0;

    virtual bool IsComboBoxSkinned() = 0;
    virtual void DrawComboFrame(HDC dc, const RECT* rect, unsigned state) = 0;
    virtual void DrawComboButton(HDC dc, const RECT* rect, unsigned state) = 0;
    /// Whether the drop button is hot while the pointer is anywhere over the combo box.
    virtual bool IsComboButtonHotOnHover() = 0;

    virtual bool IsProgressBarSkinned() = 0;
    virtual void DrawProgressBackground(HDC dc, const RECT* rect) = 0;
    virtual void DrawProgressBar(HDC dc, const RECT* rect, int percent) = 0;

    virtual bool IsSplitterSkinned() = 0;
    virtual void DrawSplitter(HDC dc, const RECT* rect) = 0;

    virtual bool IsStatusBarSkinned() = 0;
    virtual void DrawStatusBarBackground(HDC dc, const RECT* rect) = 0;
    virtual void DrawStatusBarPane(HDC dc, const RECT* rect) = 0;
    virtual bool IsFirstPaneFrameless() = 0;

    virtual bool IsToolBarSkinned() = 0;
    virtual void DrawToolBarButton(HDC dc, const RECT* rect, unsigned state) = 0;
    /// `rect` is the whole button, here and for the arrow.
    virtual void DrawToolBarSplit(HDC dc, const RECT* rect, bool pressed) = 0;
    virtual void DrawToolBarArrow(HDC dc, const RECT* rect, int arrowWidth) = 0;
    /// Whether the image and arrow of a pressed or checked button move down and right by a pixel.
    virtual bool MovesPressedContent() = 0;
    /// Whether the image of a hot button moves up and left.
    virtual bool MovesHotContent() = 0;

    virtual bool IsMenuBarSkinned() = 0;
    virtual void DrawMenuBarItem(HDC dc, const RECT* rect, unsigned state) = 0;
};

struct NISkinServiceEx : IDispatch {
    static constexpr GUID kIid = NfxGuid("0C09571C-D072-45B4-84CB-F54F063BF92A");

    virtual void DrawSplitter(HDC dc, const RECT* rect, bool vertical) = 0;

    /// For the caller to free with NfxFree(). An empty name or a height of 0 means that the skin has no menu font.
    virtual void GetMenuFontName(wchar_t** out) = 0;
    virtual short GetMenuFontHeight() = 0;
    virtual BYTE GetMenuFontCharSet() = 0;
};

struct NIButtonSkin : IDispatch {
    static constexpr GUID kIid = NfxGuid("6905D44B-56EF-44C4-9916-60F0326417DB");

    /// Whether a button that has a title shows its glyph too.
    virtual bool ShowsGlyphBesideText() = 0;
};

/// The colours that the library asks NISkinColors for.
namespace SkinColor {
enum : int {
    MenuBarText = 1,
    MenuBarHighlight = 2,
    MenuBarHighlightText = 3,
    StatusBarText = 13,
    ActiveCaptionText = 34,
    InactiveCaptionText = 35,
};
}

struct NISkinColors : IDispatch {
    static constexpr GUID kIid = NfxGuid("6C3DEE9F-03DB-4672-81B3-CB929D80F6B9");

    virtual COLORREF GetColor(int index) = 0;
};

/// A colour of the host's skin; 0 when the host has none to give.
NORVANE_API COLORREF NfxGetColor(int index);
