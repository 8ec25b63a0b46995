#include "host/skin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kToolBarArrowWidth = 13;

COLORREF FaceColor(unsigned state)
{
    switch (state) {
    case SkinState::Hot:
        return Palette::Hot;
    case SkinState::Pressed:
        return Palette::Pressed;
    case SkinState::Disabled:
        return Palette::Chrome;
    default:
        return Palette::Surface;
    }
}

COLORREF BorderColor(unsigned state)
{
    return state == SkinState::Normal || state == SkinState::Disabled ? Palette::Border : Palette::Accent;
}

/// The patch behind something without a frame of its own, while it is hot, pressed or checked.
void Highlight(HDC dc, const RECT& rect, unsigned state)
{
    RoundedBox(dc, rect, state == SkinState::Hot ? Palette::Hot : Palette::Pressed, Palette::Pressed);
}

} // namespace

void Skin::DrawButton(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    // Nothing else paints the corners of a plain button.
    Fill(dc, *rect, Palette::Chrome);
    RoundedBox(dc, *rect, FaceColor(state), BorderColor(state));
}

void Skin::DrawFlatButton(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    Highlight(dc, *rect, state);
}

void Skin::DrawEditFrame(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    Fill(dc, *rect, Palette::Chrome);
    RoundedBox(dc, *rect, Palette::Surface, BorderColor(state));
}

void Skin::DrawComboFrame(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    RoundedBox(dc, *rect, Palette::Surface, BorderColor(state));
}

void Skin::DrawComboButton(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    // The combo box's edit reaches into the left of the rectangle.
    const NRect button = NRect(rect->left + 4, rect->top, rect->right, rect->bottom).Shrunk(2, 2);
    RoundedBox(dc, button, FaceColor(state), FaceColor(state));
    DownArrow(dc, button.Center(), Palette::Text);
}

void Skin::DrawProgressBackground(HDC dc, const RECT* rect)
{
    m_oLog.Add({__func__, *rect});
    Fill(dc, *rect, Palette::Chrome);
}

void Skin::DrawProgressBar(HDC dc, const RECT* rect, int percent)
{
    m_oLog.Add({__func__, *rect, static_cast<unsigned>(percent)});
    RoundedBox(dc, *rect, Palette::Surface, Palette::Border);
    NRect bar = NRect(*rect).Shrunk(2, 2);
    bar.right = bar.left + bar.Width() * std::clamp(percent, 0, 100) / 100;
    Fill(dc, bar, Palette::Accent);
}

void Skin::DrawSplitter(HDC dc, const RECT* rect)
{
    m_oLog.Add({__func__, *rect});
    Fill(dc, *rect, Palette::Chrome);
}

void Skin::DrawStatusBarBackground(HDC dc, const RECT* rect)
{
    m_oLog.Add({__func__, *rect});
    Fill(dc, *rect, Palette::Chrome);
    Fill(dc, {rect->left, rect->top, rect->right, rect->top + 1}, Palette::Border);
}

void Skin::DrawStatusBarPane(HDC dc, const RECT* rect)
{
    m_oLog.Add({__func__, *rect});
    Fill(dc, {rect->left - 1, rect->top + 1, rect->left, rect->bottom - 1}, Palette::Border);
}

void Skin::DrawToolBarButton(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    Highlight(dc, *rect, state);
}

void Skin::DrawToolBarSplit(HDC dc, const RECT* rect, bool pressed)
{
    m_oLog.Add({__func__, *rect, pressed});
    const int x = rect->right - kToolBarArrowWidth;
    Fill(dc, {x, rect->top + 3, x + 1, rect->bottom - 3}, pressed ? Palette::Accent : Palette::Border);
}

void Skin::DrawToolBarArrow(HDC dc, const RECT* rect, int arrowWidth)
{
    m_oLog.Add({__func__, *rect, static_cast<unsigned>(arrowWidth)});
    DownArrow(dc, {rect->right - (arrowWidth + 1) / 2, NRect(*rect).Center().y}, Palette::Text);
}

void Skin::DrawMenuBarItem(HDC dc, const RECT* rect, unsigned state)
{
    m_oLog.Add({__func__, *rect, state});
    Highlight(dc, *rect, state);
}

void SkinEx::DrawSplitter(HDC dc, const RECT* rect, bool vertical)
{
    m_oLog.Add({"DrawSplitterEx", *rect, vertical});
    Fill(dc, *rect, Palette::Chrome);

    constexpr int kGripDotPitch = 5;
    const NRect middleDot = NRect::At(NRect(*rect).Center(), {2, 2}).Moved(-1, -1);
    for (const int offset : {-kGripDotPitch, 0, kGripDotPitch})
        Fill(dc, vertical ? middleDot.Moved(0, offset) : middleDot.Moved(offset, 0), Palette::DimText);
}

} // namespace standin
