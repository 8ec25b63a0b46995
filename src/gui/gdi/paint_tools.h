#pragma once

#include <norvane/base/geometry.h>
#include <norvane/gui/gdi/gdi_holders.h>
#include <norvane/host/gdi_resources.h>

#include <string_view>

namespace norvane {

/// As the length of a text to draw: all of it.
inline constexpr int kWholeText = -1;

/// `length`, with kWholeText counted out; 0 for a null text.
int LengthOf(const wchar_t* text, int length);

/// Of one line, in the font that is selected.
NSize TextSize(HDC dc, std::wstring_view text);

/// Puts the text colour, background colour and background mode of a device context back when the scope is left.
class TextStyleGuard {
public:
    explicit TextStyleGuard(HDC dc);
    /// Meanwhile text is drawn in `color`, without a background.
    TextStyleGuard(HDC dc, COLORREF color);
    TextStyleGuard(const TextStyleGuard&) = delete;
    TextStyleGuard& operator=(const TextStyleGuard&) = delete;
    ~TextStyleGuard();

private:
    HDC m_hDC;
    COLORREF m_crText;
    COLORREF m_crBackground;
    int m_nBackgroundMode;
};

// These stay the host's. Each is null when the host has none to give, which NSelectObjectGuard takes as "leave as is".
HFONT HostUiFont();
/// The same from the service that is asked for only once.
HFONT KeptUiFont();
/// A HostFont.
HFONT HostFontAt(int index);
/// A HostPen.
HPEN HostPenAt(int index);

/// `color` is an index such as COLOR_BTNFACE.
void FillWithSysColor(HDC dc, const RECT& rect, int color);
void FillWithColor(HDC dc, const RECT& rect, COLORREF color);

/// Leaves out the point `to`, as GDI does.
void DrawLine(HDC dc, NPoint from, NPoint to, COLORREF color);

enum class Edge { Raised, Sunken };

/// A 3-D edge of one pixel just inside `rect`, drawn with the host's pens, or in the system's colours without them.
void DrawThinEdge(HDC dc, const RECT& rect, Edge edge);

} // namespace norvane
