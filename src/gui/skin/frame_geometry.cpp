#include "gui/skin/frame_geometry.h"

#include <norvane/gui/skin/sys_button.h>

#include <algorithm>

namespace norvane {
namespace {

constexpr int kMinimumCaptionHeight = 16;
constexpr int kCornerGripWidth = 16;
constexpr int kMinimumWindowWidth = 123;
constexpr int kMinimumWidthBesideButtons = 50;
constexpr int kAutoHideGap = 2;

constexpr struct {
    unsigned edges;
    UINT code;
} kBorderCodes[] = {
    {Side::Top, HTTOP},
    {Side::Right, HTRIGHT},
    {Side::Top | Side::Right, HTTOPRIGHT},
    {Side::Bottom, HTBOTTOM},
    {Side::Bottom | Side::Right, HTBOTTOMRIGHT},
    {Side::Left, HTLEFT},
    {Side::Top | Side::Left, HTTOPLEFT},
    {Side::Bottom | Side::Left, HTBOTTOMLEFT},
};

constexpr struct {
    int edge, firstCorner, secondCorner;
    LONG RECT::*extent;
} kEdgesBetweenCorners[] = {
    {FramePart::Left, FramePart::TopLeft, FramePart::BottomLeft, &RECT::right},
    {FramePart::Right, FramePart::TopRight, FramePart::BottomRight, &RECT::right},
    {FramePart::Bottom, FramePart::BottomLeft, FramePart::BottomRight, &RECT::bottom},
};

template <class Choose>
FrameParts ClampEdges(FrameParts parts, Choose limitOf)
{
    for (const auto& [edge, first, second, extent] : kEdgesBetweenCorners)
        parts[edge].*extent = std::min(parts[edge].*extent, limitOf(parts[first].*extent, parts[second].*extent));
    return parts;
}

unsigned SideAt(int x, const NRect& window, int leftWidth, int rightWidth)
{
    if (x <= window.left + leftWidth)
        return Side::Left;
    if (x >= window.right - rightWidth)
        return Side::Right;
    return 0;
}

unsigned EdgesAt(NPoint point, const NRect& window, const NRect& thickness, int captionHeight)
{
    const unsigned cornerSide = SideAt(point.x, window, kCornerGripWidth, kCornerGripWidth);
    if (point.y <= window.top + captionHeight)
        return Side::Top | cornerSide;
    if (point.y >= window.bottom - thickness.bottom)
        return Side::Bottom | cornerSide;
    return SideAt(point.x, window, thickness.left, thickness.right);
}

} // namespace

FrameParts WithEdgesInsideBothCorners(const FrameParts& parts)
{
    return ClampEdges(parts, std::ranges::min);
}

FrameParts WithEdgesInsideOneCorner(const FrameParts& parts)
{
    return ClampEdges(parts, std::ranges::max);
}

NRect FrameThickness(const FrameParts& parts)
{
    return {parts[FramePart::Left].Width(), parts[FramePart::Top].Height(), parts[FramePart::Right].Width(),
            parts[FramePart::Bottom].Height()};
}

int CaptionHeight(const NRect& topLeftPart)
{
    return std::max(topLeftPart.Height(), kMinimumCaptionHeight);
}

NRect PlaceFramePart(const FrameParts& parts, int part, NSize window, int captionHeight)
{
    const auto& [top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft] = parts;
    const int width = window.cx;
    const int height = window.cy;
    switch (part) {
    case FramePart::Top:
        return NRect(topLeft.right, top.top, width - topRight.right, top.bottom);
    case FramePart::TopRight:
        return NRect(width - topRight.right, topRight.top, width, topRight.bottom);
    case FramePart::Right:
        return NRect(width - right.right, captionHeight, width, height - bottomRight.bottom);
    case FramePart::BottomRight:
        return NRect(width - bottomRight.right, height - bottomRight.bottom, width, height);
    case FramePart::Bottom:
        return NRect(bottomLeft.right, height - bottom.bottom, width - bottomRight.right, height);
    case FramePart::BottomLeft:
        return NRect(0, height - bottomLeft.bottom, bottomLeft.right, height);
    case FramePart::Left:
        return NRect(0, captionHeight, left.right, height - bottomLeft.bottom);
    default:
        return topLeft;
    }
}

NRect ClientRectBeforeSizingBorder(const NRect& window, const NRect& thickness, int captionHeight, NSize sizingBorder)
{
    // Without a caption a window has no thin inner border either, so its sizing border is a pixel narrower.
    const int borderX = sizingBorder.cx - 1;
    const int borderY = sizingBorder.cy - 1;
    return NRect(window.left + thickness.left, window.top + captionHeight, window.right - thickness.right,
                 window.bottom - thickness.bottom)
        .Shrunk(-borderX, -borderY);
}

UINT HitTestBorder(NPoint point, const NRect& window, const NRect& thickness, int captionHeight)
{
    const unsigned found = EdgesAt(point, window, thickness, captionHeight);
    for (const auto& [edges, code] : kBorderCodes) {
        if (edges == found)
            return code;
    }
    return HTNOWHERE;
}

NSize MinimumWindowSize(const FrameParts& parts, const NRect& minimizeButton)
{
    return NSize(std::max<int>(kMinimumWidthBesideButtons - minimizeButton.left, kMinimumWindowWidth),
                 parts[FramePart::TopLeft].bottom + parts[FramePart::Bottom].bottom);
}

NRect MaximizedRect(NPoint monitorOrigin, const NRect& workArea, unsigned autoHideEdges)
{
    const auto gap = [&](unsigned edge) { return autoHideEdges & edge ? kAutoHideGap : 0; };
    const NRect area = workArea.Moved(-monitorOrigin.x, -monitorOrigin.y);
    return NRect(area.left + gap(Side::Left), area.top + gap(Side::Top), area.right - gap(Side::Right),
                 area.bottom - gap(Side::Bottom));
}

NRect PlaceCaptionButton(const NRect& caption, int alignment, NPoint offset, NSize size)
{
    switch (alignment) {
    case SkinAlignment::Left:
        return NRect::At(offset, size).Moved(caption.left, caption.top);
    case SkinAlignment::Right:
        return NRect::At(offset, size).Moved(caption.right, caption.top);
    default:
        return NRect::At(NPoint(), size);
    }
}

NPoint PlaceCaptionIcon(NPoint wanted, NSize caption)
{
    return NPoint(caption.cx < wanted.x + kCaptionIconSize ? 0 : wanted.x,
                  caption.cy < wanted.y + kCaptionIconSize ? (caption.cy - kCaptionIconSize) / 2 : wanted.y);
}

UINT CaptionButtonCommand(UINT type, UINT style)
{
    switch (type) {
    case SysButtonType::Close:
        return SC_CLOSE;
    case SysButtonType::Maximize:
        return style & WS_MAXIMIZE ? SC_RESTORE : SC_MAXIMIZE;
    case SysButtonType::Minimize:
        return style & WS_MINIMIZE ? SC_RESTORE : SC_MINIMIZE;
    default:
        return 0;
    }
}

unsigned CaptionButtonState(bool windowActive, bool hot, bool pressed)
{
    if (hot)
        return windowActive && pressed ? SkinState::Pressed : SkinState::Hot;
    return windowActive ? SkinState::Normal : SkinState::Inactive;
}

} // namespace norvane
