#pragma once

#include <norvane/base/geometry.h>
#include <norvane/host/frame_skin.h>

// What the frame asks of the host and of Windows.

namespace norvane {

inline constexpr UINT kRedrawFrameNow = RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME;

/// Null when the host has none.
NIFrameSkin* FrameSkin();
/// Null also when it is switched off.
NIFrameSkin* EnabledFrameSkin();

UINT WindowStyle(HWND window);
void PlaceWindow(HWND window, const NRect& rect, UINT flags);

} // namespace norvane
