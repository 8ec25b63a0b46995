#include "gui/window/window_tools.h"

#include <norvane/gui/gdi/window_dc.h>
#include <norvane/gui/window/wnd.h>

#include "base/heap.h"

#include <initializer_list>

namespace norvane {

namespace {

/// Marks the messages that draw into the back buffer; those from Windows carry 0.
constexpr LPARAM kIntoBackBuffer = 0xFF;

/// False when there is no memory for a buffer.
bool PaintBuffered(NWnd& control)
{
    NRect client;
    control.GetClientRect(&client);

    const NClientDC screen(nullptr);
    const NDCT<1> buffer(CreateCompatibleDC(screen));
    NGdiObjectHolder bitmap;
    if (!buffer || !bitmap.CreateCompatibleBitmap(screen, client.Width(), client.Height()))
        return false;

    bitmap.Select(buffer);
    for (const UINT message : {WM_ERASEBKGND, WM_PAINT})
        control.SendMessageW(message, reinterpret_cast<WPARAM>(buffer.GetHandle()), kIntoBackBuffer);
    NPaintDC(control.GetHwnd()).BitBlt(&client, buffer, {}, SRCCOPY);
    return true;
}

} // namespace

NString WindowTextOf(HWND window)
{
    const int size = GetWindowTextLengthW(window) + 1;
    const HeapArray<wchar_t> text(AllocateArray<wchar_t>(size));
    if (!text || GetWindowTextW(window, text.get(), size) == 0)
        return {};
    return text.get();
}

NRect ClientRectOf(HWND window)
{
    NRect rect;
    return GetClientRect(window, &rect) ? rect : NRect();
}

NRect WindowRectOf(HWND window)
{
    NRect rect;
    return GetWindowRect(window, &rect) ? rect : NRect();
}

NPoint ToScreen(HWND window, POINT clientPoint)
{
    ClientToScreen(window, &clientPoint);
    return clientPoint;
}

NPoint ToClient(HWND window, POINT screenPoint)
{
    ScreenToClient(window, &screenPoint);
    return screenPoint;
}

NPoint CursorPosition()
{
    NPoint position;
    GetCursorPos(&position);
    return position;
}

MonitorAreas NearestMonitor(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return {info.rcMonitor, info.rcWork, NRect(info.rcMonitor).TopLeft()};

    NRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work, work, NPoint()};
}

void EraseAgainOnceBound(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
}

bool EraseWithParent(HWND window, HDC dc)
{
    const HWND parent = GetParent(window);
    if (!parent)
        return false;

    NPoint offset;
    MapWindowPoints(window, parent, &offset, 1);
    NPoint origin;
    OffsetWindowOrgEx(dc, offset.x, offset.y, &origin);
    const LRESULT erased = SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    return erased != 0;
}

std::optional<LRESULT> PaintThroughBackBuffer(NWnd& control, UINT message, LPARAM lParam)
{
    if (lParam == 0 && (message == WM_ERASEBKGND || (message == WM_PAINT && PaintBuffered(control))))
        return TRUE;
    return std::nullopt;
}

} // namespace norvane
