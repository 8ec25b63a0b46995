#include <norvane/gui/window/hold_wnd.h>

#include "gui/window/window_tools.h"

using namespace norvane;

LRESULT NHoldWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(wParam, LOWORD(lParam), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    }
    return NWnd::WndProc(window, message, wParam, lParam);
}

void NHoldWnd::OnDestroy()
{
    if (m_hHeld)
        Unhold();
}

bool NHoldWnd::OnEraseBkgnd(HDC dc)
{
    return EraseWithParent(m_hWnd, dc);
}

void NHoldWnd::OnSize(UINT, int width, int height)
{
    if (m_hHeld)
        ::MoveWindow(m_hHeld, 0, 0, width, height, FALSE);
}

void NHoldWnd::OnSetFocus(HWND)
{
    if (m_hHeld)
        ::SetFocus(m_hHeld);
}

void NHoldWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {}

bool NHoldWnd::OnCommand(WPARAM, LPARAM)
{
    return false;
}

bool NHoldWnd::Create(const wchar_t* className, unsigned style, RECT* rect, HWND parent, unsigned id)
{
    RegisterCustomClass(className, kControlClassStyle);
    if (!NWnd::Create(className, L"", style, rect, parent, id))
        return false;
    EraseAgainOnceBound(m_hWnd);
    return true;
}

void NHoldWnd::Hold(HWND window)
{
    m_hHeld = window;
    const NRect client = ClientRectOf(m_hWnd);
    NHoldWnd::OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void NHoldWnd::Unhold()
{
    m_hHeld = nullptr;
}

HWND NHoldWnd::GetHoldHwnd()
{
    return m_hHeld;
}
