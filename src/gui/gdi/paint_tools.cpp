#include "gui/gdi/paint_tools.h"

#include "host/host_access.h"

#include <array>

namespace norvane {

namespace {

struct EdgePen {
    int hostPen;
    int sysColor;
};

constexpr EdgePen kLightPen{HostPen::Light, COLOR_3DHILIGHT};
constexpr EdgePen kDarkPen{HostPen::Dark, COLOR_3DSHADOW};

HFONT FontOrNull(const HFONT* font)
{
    return font ? *font : nullptr;
}

void DrawCorner(HDC dc, const EdgePen& pen, const std::array<POINT, 3>& points)
{
    NGdiObjectHolder fallback;
    const HPEN hostPen = HostPenAt(pen.hostPen);
    if (!hostPen)
        fallback.CreatePen(GetSysColor(pen.sysColor));

    const NSelectObjectGuard selection(dc, hostPen ? hostPen : fallback.GetHandle());
    Polyline(dc, points.data(), points.size());
}

} // namespace

int LengthOf(const wchar_t* text, int length)
{
    if (!text)
        return 0;
    return length == kWholeText ? lstrlenW(text) : length;
}

NSize TextSize(HDC dc, std::wstring_view text)
{
    NSize size;
    GetTextExtentPoint32W(dc, text.data(), text.size(), &size);
    return size;
}

TextStyleGuard::TextStyleGuard(HDC dc)
    : m_hDC(dc), m_crText(GetTextColor(dc)), m_crBackground(GetBkColor(dc)), m_nBackgroundMode(GetBkMode(dc))
{}

TextStyleGuard::TextStyleGuard(HDC dc, COLORREF color) : TextStyleGuard(dc)
{
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
}

TextStyleGuard::~TextStyleGuard()
{
    SetTextColor(m_hDC, m_crText);
    SetBkColor(m_hDC, m_crBackground);
    SetBkMode(m_hDC, m_nBackgroundMode);
}

HFONT HostUiFont()
{
    const auto resources = HostService<NIGdiResources>();
    return resources ? FontOrNull(resources->GetUiFont()) : nullptr;
}

HFONT KeptUiFont()
{
    NIGdiResources* const resources = KeptService<NIGdiResources>();
    return resources ? FontOrNull(resources->GetUiFont()) : nullptr;
}

HFONT HostFontAt(int index)
{
    const auto resources = HostService<NIGdiResources>();
    return resources ? FontOrNull(resources->GetFont(index)) : nullptr;
}

HPEN HostPenAt(int index)
{
    const auto resources = HostService<NIGdiResources>();
    return resources ? resources->GetPen(index) : nullptr;
}

void FillWithSysColor(HDC dc, const RECT& rect, int color)
{
    FillRect(dc, &rect, GetSysColorBrush(color));
}

void FillWithColor(HDC dc, const RECT& rect, COLORREF color)
{
    NGdiObjectHolder brush;
    if (brush.CreateSolidBrush(color))
        FillRect(dc, &rect, brush.GetBrush());
}

void DrawLine(HDC dc, NPoint from, NPoint to, COLORREF color)
{
    NGdiObjectHolder pen;
    pen.CreatePen(color);
    pen.Select(dc);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void DrawThinEdge(HDC dc, const RECT& rect, Edge edge)
{
    // A line leaves out its last point.
    const auto [left, top, right, bottom] = rect;
    const bool raised = edge == Edge::Raised;
    DrawCorner(dc, raised ? kLightPen : kDarkPen, {{{left, bottom - 1}, {left, top}, {right - 1, top}}});
    DrawCorner(dc, raised ? kDarkPen : kLightPen,
               {{{left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top - 1}}});
}

} // namespace norvane
