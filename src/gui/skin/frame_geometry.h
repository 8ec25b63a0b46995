#pragma once

#include <norvane/base/geometry.h>
#include <norvane/host/frame_skin.h>

#include <array>

// The geometry of the skinned frame. A `thickness` holds the widths of the four borders in the fields of a rectangle.
//
// A maximized window shows no borders. Its caption is drawn as if they lay beyond the window's edges, and "caption
// coordinates" count from the corner of that larger picture. In any other window they are window coordinates.

namespace norvane {

using FrameParts = std::array<NRect, FramePart::Count>;

/// Edges of a window or of the screen, as bits.
namespace Side {
enum : unsigned { Left = 1, Right = 2, Top = 4, Bottom = 8 };
}

inline constexpr int kCaptionIconSize = 16;

/// Narrows the side and bottom edges so that none is thicker than the thinner of its two corners.
FrameParts WithEdgesInsideBothCorners(const FrameParts& parts);
/// The same for the thicker of the two.
FrameParts WithEdgesInsideOneCorner(const FrameParts& parts);

NRect FrameThickness(const FrameParts& parts);
int CaptionHeight(const NRect& topLeftPart);

/// Where a FramePart is drawn in a window of that size.
NRect PlaceFramePart(const FrameParts& parts, int part, NSize window, int captionHeight);

/// What, after Windows has taken its own `sizingBorder` off, leaves the client area inside the skin's frame.
NRect ClientRectBeforeSizingBorder(const NRect& window, const NRect& thickness, int captionHeight, NSize sizingBorder);

/// The HT code of the edge or corner of `window` that `point` is on, or HTNOWHERE.
UINT HitTestBorder(NPoint point, const NRect& window, const NRect& thickness, int captionHeight);

NSize MinimumWindowSize(const FrameParts& parts, const NRect& minimizeButton);

/// The place of a maximized window, counted from its monitor's corner. It leaves a gap at each Side in
/// `autoHideEdges`, without which the taskbar hiding there could not be called up.
NRect MaximizedRect(NPoint monitorOrigin, const NRect& workArea, unsigned autoHideEdges);

/// The place of a caption button for which the skin gives `offset` and `size`.
NRect PlaceCaptionButton(const NRect& caption, int alignment, NPoint offset, NSize size);

/// Where the icon goes for which the skin gives `wanted`, in a caption that may be too small for that.
NPoint PlaceCaptionIcon(NPoint wanted, NSize caption);

/// The SC command of a SysButtonType in a window with that style; 0 for an unknown type.
UINT CaptionButtonCommand(UINT type, UINT style);

/// The SkinState in which a caption button is drawn.
unsigned CaptionButtonState(bool windowActive, bool hot, bool pressed);

} // namespace norvane
