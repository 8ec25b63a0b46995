#include "gui/window/hover_poll.h"

#include "gui/window/window_tools.h"

#include <utility>

namespace norvane {

bool IsCursorOver(HWND window)
{
    return WindowRectOf(window).Contains(CursorPosition());
}

void StartHoverPoll(NWnd& control, bool& polling)
{
    if (!polling)
        polling = control.SetTimer(kHoverTimerId, kHoverPeriodMs, nullptr);
}

void StopHoverPoll(NWnd& control, bool& polling)
{
    if (std::exchange(polling, false))
        control.KillTimer(kHoverTimerId);
}

bool PollHover(NWnd& control, bool& polling)
{
    if (IsCursorOver(control.GetHwnd()))
        return true;
    if (GetCapture() != control.GetHwnd())
        StopHoverPoll(control, polling);
    return false;
}

void SetHot(NWnd& control, bool& hot, bool value, bool erase)
{
    if (std::exchange(hot, value) != value)
        control.Invalidate(erase);
}

} // namespace norvane
