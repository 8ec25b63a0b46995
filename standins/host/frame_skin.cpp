/*
 * Measures and paints a flat window frame with plain GDI calls. The Get methods report sizes and
 * offsets, with negative x values for things aligned to the right, and the Draw methods fill
 * whatever rectangle they are passed. Each Draw method adds an entry to the shared log before it
 * paints. Rounded top corners need two methods to agree: CreateWindowRegion() cuts the pixels
 * away, and DrawFramePart() outlines the edge that remains, both from kCornerCuts.
 * FrameDefaultProc() stands apart from the class and passes messages on to Windows.
 */
#include "host/frame_skin.h"

namespace standin {
namespace {

constexpr NSize kButtonSize(38, 24);
constexpr int kButtonTop = 7;
constexpr int kSymbolSize = 10;

/// How many pixels a rounded corner takes from each of the window's top rows.
constexpr int kCornerCuts[] = {4, 2, 1, 1};

COLORREF FrameColor(bool active)
{
    return active ? Palette::Hot : Palette::Chrome;
}

// Fills the whole rectangle and then all but a one-pixel rim, so whatever was inside is painted
// over.
void Outline(HDC dc, const NRect& rect, COLORREF color, COLORREF inside)
{
    Fill(dc, rect, color);
    Fill(dc, rect.Shrunk(1, 1), inside);
}

void DrawSymbol(HDC dc, const NRect& box, UINT command, COLORREF color, COLORREF ground)
{
    const NRect smaller(box.left, box.top + 2, box.right - 2, box.bottom);
    switch (command) {
    case SC_CLOSE:
        for (int i = 0; i < kSymbolSize; ++i) {
            SetPixelV(dc, box.left + i, box.top + i, color);
            // The right edge lies outside the box, hence the extra 1: the two strokes mirror each
            // other over columns 0 to 9.
            SetPixelV(dc, box.right - 1 - i, box.top + i, color);
        }
        break;
    case SC_MAXIMIZE:
        Outline(dc, box, color, ground);
        break;
    case SC_RESTORE:
        // Two 8 by 8 squares, offset by 2 pixels. The rear one must come first, because the front
        // one's filled inside hides the part of it that lies behind.
        Outline(dc, smaller.Moved(2, -2), color, ground);
        Outline(dc, smaller, color, ground);
        break;
    default:
        Fill(dc, NRect::At({box.left, box.Center().y}, {kSymbolSize, 1}), color);
    }
}

std::string_view LogName(UINT command)
{
    switch (command) {
    case SC_CLOSE:
        return "DrawCloseButton";
    case SC_MAXIMIZE:
        return "DrawMaximizeButton";
    case SC_RESTORE:
        return "DrawRestoreButton";
    default:
        return "DrawMinimizeButton";
    }
}

bool IsBetween(int part, int first, int last)
{
    return part >= first && part <= last;
}

} // namespace

void FrameSkin::DrawCaptionBackground(HDC dc, const RECT* rect, BOOL active)
{
    m_oLog.Add({__func__, *rect, static_cast<unsigned>(active)});
    Fill(dc, *rect, FrameColor(active));
}

void FrameSkin::GetCaptionButtonRect(RECT* out, UINT command)
{
    // Places count from the window's edge: close, then maximize or restore, which share a place,
    // then minimize. Aligned right, close gets x = -8 - 38 = -46 and minimize -(8 + 76) - 38 =
    // -122; aligned left, they get 8 and 84.
    const int place = command == SC_CLOSE ? 0 : command == SC_MINIMIZE ? 2 : 1;
    const int fromEdge = kCorner + place * kButtonSize.cx;
    const int x = buttonAlignment == SkinAlignment::Left ? fromEdge : -fromEdge - kButtonSize.cx;
    *out = NRect::At({x, kButtonTop}, kButtonSize);
}

void FrameSkin::DrawCaptionButton(HDC dc, const RECT* rect, UINT command, DWORD state)
{
    m_oLog.Add({LogName(command), *rect, static_cast<unsigned>(state)});

    const bool lit = state == SkinState::Hot || state == SkinState::Pressed;
    // Close turns strong as soon as it is hot, the others just when pressed. Strong buttons get a
    // saturated ground, and so need the light ink chosen below.
    const bool strong = lit && (command == SC_CLOSE || state == SkinState::Pressed);
    COLORREF ground = FrameColor(state != SkinState::Inactive);
    if (lit) {
        ground = !strong ? Palette::Pressed : command == SC_CLOSE ? Palette::Danger : Palette::Accent;
        RoundedBox(dc, *rect, ground, state == SkinState::Pressed ? Palette::Text : ground);
    }

    const COLORREF ink = strong ? Palette::Surface : state == SkinState::Inactive ? Palette::DimText : Palette::Text;
    // Shrinking an empty rectangle by -5 on each side grows it to the 10 by 10 box of the symbol,
    // centred in the button.
    const NRect box = NRect::At(NRect(*rect).Center(), {}).Shrunk(-kSymbolSize / 2, -kSymbolSize / 2);
    DrawSymbol(dc, box, command, ink, ground);
}

void FrameSkin::GetIconRect(RECT* out)
{
    *out = NRect::At({iconAlignment == SkinAlignment::Right ? -28 : 12, 11}, {16, 16});
}

void FrameSkin::GetFramePartRect(RECT* out, int part)
{
    // Corners have the odd part numbers. Top corners are 8 by 34, as tall as the caption, bottom
    // corners 8 by 8, and sides 4 by 4.
    const bool corner = part % 2 != 0;
    const bool topCorner = part == FramePart::TopLeft || part == FramePart::TopRight;
    *out = NRect(0, 0, corner ? kCorner : kBorder, topCorner ? kCaptionHeight : corner ? kCorner : kBorder);
}

void FrameSkin::DrawFramePart(HDC dc, const RECT* rect, int part, BOOL active)
{
    m_oLog.Add({__func__, *rect, static_cast<unsigned>(part)});

    // Part numbers run around the frame from Top to TopLeft, so a corner falls into two of these
    // ranges. Each flag also serves as a width of 0 or 1 below, which leaves the outline visible
    // on outer edges alone.
    const bool top = part == FramePart::TopLeft || IsBetween(part, FramePart::Top, FramePart::TopRight);
    const bool right = IsBetween(part, FramePart::TopRight, FramePart::BottomRight);
    const bool bottom = IsBetween(part, FramePart::BottomRight, FramePart::BottomLeft);
    const bool left = IsBetween(part, FramePart::BottomLeft, FramePart::TopLeft);
    const COLORREF outline = active ? Palette::Accent : Palette::Border;
    Fill(dc, *rect, outline);
    Fill(dc, {rect->left + left, rect->top + top, rect->right - right, rect->bottom - bottom}, FrameColor(active));

    if (!rounded || !top || !(left || right))
        return;
    int y = rect->top;
    for (const int cut : kCornerCuts) {
        // The row below a cut is outlined as far as that reaches.
        Fill(dc, NRect::At({left ? rect->left : rect->right - cut, ++y}, {cut, 1}), outline);
    }
    // The fourth row is cut by 1 pixel and the loop outlined just 1 there, which the region hides.
    // This adds the first visible pixel of that row, without which the curve would have a gap.
    SetPixelV(dc, left ? rect->left + 1 : rect->right - 2, y - 1, outline);
}

void FrameSkin::CreateWindowRegion(HRGN* out, const RECT* rect)
{
    *out = nullptr;
    if (!rounded)
        return;

    // The region starts as all rows below the four cut ones, and each cut row is then added with
    // its own width. The finished region is left to the caller; just the row regions are deleted
    // here.
    int y = rect->top;
    *out = CreateRectRgn(rect->left, y + std::size(kCornerCuts), rect->right, rect->bottom);
    for (const int cut : kCornerCuts) {
        const HRGN row = CreateRectRgn(rect->left + cut, y, rect->right - cut, y + 1);
        CombineRgn(*out, *out, row, RGN_OR);
        DeleteObject(row);
        ++y;
    }
}

bool FrameDefaultProc(void* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // This keeps Windows from painting its own frame over the skin.
    constexpr LPARAM kNoRepaint = -1;
    const bool activation = message == WM_NCACTIVATE;
    const LRESULT answer = DefWindowProcW(static_cast<HWND>(window), message, wParam, activation ? kNoRepaint : lParam);
    // Callers that don't need the answer may pass null.
    if (result)
        *result = activation ? wParam != FALSE : answer;
    return true;
}

} // namespace standin
