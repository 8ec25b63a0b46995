#include "gui/menus/menu_shapes.h"

#include <norvane/gui/menus/owner_draw_menu.h>

#include "gui/gdi/paint_tools.h"
#include "gui/menus/menu_look.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

namespace {

constexpr COLORREF kBoxFill = 0xF3F1EC;
constexpr COLORREF kHighlightOutline = 0xEBD8A8;
constexpr COLORREF kBorderDark = 0xE3E1E1;
constexpr COLORREF kBorderLight = 0xFFFFFF;

constexpr int kGradationRows = 22;

constexpr COLORREF kGradation[kGradationRows] = {
    0xF5F2EC, 0xF5F2EC, 0xF4F0E8, 0xF4F0E8, 0xF4F0E8, 0xF4F0E8, 0xF4F0E6, 0xF4F0E5, 0xF4EFE4, 0xF4EEE2, 0xF4EEE1,
    0xF4EEE1, 0xF4EEDF, 0xF4EDDE, 0xF4EDDC, 0xF4EDDD, 0xF4EDDB, 0xF4ECDB, 0xF4ECDB, 0xF4ECDB, 0xF5F0E4, 0xF5F0E4,
};

// The two columns of the gutter's border where it shows through the highlight.
constexpr COLORREF kHighlightedBorderDark[kGradationRows] = {
    0xE5D2A1, 0xEBE8E1, 0xE9E5DC, 0xE9E5DC, 0xE9E5DC, 0xE9E5DC, 0xE9E5DA, 0xE9E5D9, 0xE9E4D8, 0xE9E3D6, 0xE9E3D5,
    0xE9E3D5, 0xE9E3D3, 0xE9E2D2, 0xE9E2D0, 0xE9E2D1, 0xE9E2CF, 0xE9E1CF, 0xE9E1CF, 0xE9E1CF, 0xEBE6D9, 0xE5D2A1,
};
constexpr COLORREF kHighlightedBorderLight[kGradationRows] = {
    0xF2DFAF, 0xFFFCF6, 0xFFFBF3, 0xFFFBF3, 0xFFFBF3, 0xFFFBF3, 0xFFFBF1, 0xFFFBF0, 0xFFFAEF, 0xFFF9ED, 0xFFF9EC,
    0xFFF9EC, 0xFFF9EA, 0xFFF8E9, 0xFFF8E7, 0xFFF8E8, 0xFFF8E6, 0xFFF7E6, 0xFFF7E6, 0xFFF7E6, 0xFFFAEE, 0xF2DFAF,
};

} // namespace

namespace norvane {

void DrawGradationBox(HDC dc, const NRect& rect, int radius, COLORREF outline)
{
    NGdiObjectHolder pen;
    pen.CreatePen(outline);
    pen.Select(dc);
    NGdiObjectHolder brush;
    brush.CreateSolidBrush(kBoxFill);
    brush.Select(dc);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

} // namespace norvane

void NOwnerDrawMenu::DrawMenuItemVerticalBorder(HDC dc, int x, int top, int bottom)
{
    DrawLine(dc, {x, top}, {x, bottom}, kBorderDark);
    DrawLine(dc, {x + 1, top}, {x + 1, bottom}, kBorderLight);
}

void NOwnerDrawMenu::DrawMenuItemVerticalGradation(HDC dc, const NRect& rect, int radius, int x)
{
    DrawGradationBox(dc, rect, radius, kHighlightOutline);

    const NRect inside = rect.Shrunk(1, 1);
    const int rows = std::min(inside.Height(), kGradationRows);
    for (int row = 0; row < rows; ++row) {
        const bool betweenCorners = row == 0 || row == rows - 1;
        const int y = inside.top + row;
        DrawLine(dc, NPoint(inside.left + (betweenCorners ? 1 : 0), y),
                 NPoint(inside.right - (betweenCorners ? 2 : 0), y), kGradation[row]);
    }

    for (int row = 0; row < kGradationRows; ++row) {
        SetPixelV(dc, x, rect.top + row, kHighlightedBorderDark[row]);
        SetPixelV(dc, x + 1, rect.top + row, kHighlightedBorderLight[row]);
    }
}

int NOwnerDrawMenu::DrawTextImpl(HDC dc, const NString& text, RECT* rect, UINT format)
{
    return rect ? DrawMenuText(dc, MenuFont(), View(text), rect, format) : 0;
}

void NOwnerDrawMenu::DrawIconImpl(HDC dc, HBRUSH brush, HICON icon, NPoint point, int width, int height, bool mono)
{
    // The second pass strengthens an icon's translucent edges.
    for (int pass = 0; pass < 2; ++pass) {
        DrawStateW(dc, mono ? brush : nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, point.x, point.y, width,
                   height, mono ? DST_ICON | DSS_MONO : DST_ICON);
    }
}
