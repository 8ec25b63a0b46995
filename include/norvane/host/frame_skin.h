#pragma once

#include <norvane/host/skin.h>

/// The parts of the main window's frame, clockwise from the top.
namespace FramePart {
enum : int { Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Count };
}

/// Where the skin wants the icon, the caption buttons or the title.
namespace SkinAlignment {
enum : int { None, Left, Right, Center };
}

/// Measures and draws the frame of the main window. Asked from NISkinService.
struct NIFrameSkin : IDispatch {
    static constexpr GUID kIid = NfxGuid("FB28DEAE-E3A1-4D42-B49A-E15072611032");

    virtual bool IsEnabled() = 0;

    /// Left or Center; with any other alignment no title is drawn.
    virtual int GetTitleAlignment() = 0;
    virtual void GetTitleMargins(RECT* out) = 0;
    virtual void DrawCaptionBackground(HDC dc, const RECT* rect, BOOL active) = 0;

    /// The edge from which the rectangles of the caption buttons count.
    virtual int GetCaptionButtonAlignment() = 0;
    /// `command` is SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE or SC_RESTORE.
    virtual void GetCaptionButtonRect(RECT* out, UINT command) = 0;
    virtual void DrawCaptionButton(HDC dc, const RECT* rect, UINT command, DWORD state) = 0;

    virtual int GetIconAlignment() = 0;
    virtual void GetIconRect(RECT* out) = 0;

    virtual void GetFramePartRect(RECT* out, int part) = 0;
    virtual void DrawFramePart(HDC dc, const RECT* rect, int part, BOOL active) = 0;

    /// The window's outline for the caller to own, or null for a plain rectangle.
    virtual void CreateWindowRegion(HRGN* out, const RECT* rect) = 0;

    /// Whether menu items that the skin does not draw may have the library's gradation look.
    virtual bool IsMenuGradation() = 0;
};
