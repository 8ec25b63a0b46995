#include "gui/skin/frame_window.h"

#include "host/host_access.h"

namespace norvane {

NIFrameSkin* FrameSkin()
{
    return KeptInterface<NIFrameSkin>();
}

NIFrameSkin* EnabledFrameSkin()
{
    NIFrameSkin* const skin = FrameSkin();
    return skin && skin->IsEnabled() ? skin : nullptr;
}

UINT WindowStyle(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE);
}

void PlaceWindow(HWND window, const NRect& rect, UINT flags)
{
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags | SWP_NOZORDER);
}

} // namespace norvane
