#pragma once

#include <norvane/gui/window/wnd.h>

// Controls find out that the cursor has left them by looking for it on a timer. `polling` is the control's own note
// of whether that timer runs.

namespace norvane {

inline constexpr UINT_PTR kHoverTimerId = 50;
inline constexpr UINT kHoverPeriodMs = 10;

/// Whether the cursor is inside the window's rectangle.
bool IsCursorOver(HWND window);

/// For WM_MOUSEMOVE.
void StartHoverPoll(NWnd& control, bool& polling);
void StopHoverPoll(NWnd& control, bool& polling);

/// For WM_TIMER: whether the cursor is over the control. Stops the poll when it is not, unless the control holds the
/// capture.
bool PollHover(NWnd& control, bool& polling);

/// Stores `value` in the flag `hot`, and has the control repainted when that is a change.
void SetHot(NWnd& control, bool& hot, bool value, bool erase);

} // namespace norvane
