#pragma once

#include <norvane/base/geometry.h>
#include <norvane/text/string.h>

#include <optional>

class NWnd;

namespace norvane {

/// The style of every window class that the library's controls register.
inline constexpr unsigned kControlClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;

/// Whatever its length.
NString WindowTextOf(HWND window);

/// All zero when there is no such window.
NRect ClientRectOf(HWND window);
/// In screen coordinates.
NRect WindowRectOf(HWND window);

NPoint ToScreen(HWND window, POINT clientPoint);
NPoint ToClient(HWND window, POINT screenPoint);

/// In screen coordinates.
NPoint CursorPosition();

struct MonitorAreas {
    NRect whole;
    NRect work;
    /// The corner from which MINMAXINFO counts.
    NPoint origin;
};

/// Of the monitor nearest to the window. When Windows does not tell, the desktop's work area stands for both.
MonitorAreas NearestMonitor(HWND window);

/// For a control that draws in WM_ERASEBKGND, once NWnd::Create() has bound it: a window that was made visible has been
/// erased already, in its class's colour and not by the object.
void EraseAgainOnceBound(HWND window);

/// Has the parent erase what lies under `window`, which then looks transparent. Answers whether the parent did.
bool EraseWithParent(HWND window, HDC dc);

/// Makes a common control paint without flicker. Its window procedure begins with this and returns the answer, if there
/// is one; otherwise it goes on to the control's own procedure, also for the erasing and painting into the back buffer.
std::optional<LRESULT> PaintThroughBackBuffer(NWnd& control, UINT message, LPARAM lParam);

} // namespace norvane
