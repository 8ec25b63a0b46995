#include <norvane/gui/gdi/window_dc.h>

NPaintDC::NPaintDC(HWND window) : m_hWnd(window)
{
    Borrow(BeginPaint(window, &m_oPaint));
}

NPaintDC::~NPaintDC()
{
    EndPaint(m_hWnd, &m_oPaint);
}

NClientDC::NClientDC(HWND window) : m_hWnd(window)
{
    Borrow(GetDC(window));
}

NClientDC::~NClientDC()
{
    ReleaseDC(m_hWnd, m_hDC);
}

NWindowDC::NWindowDC(HWND window) : m_hWnd(window)
{
    Borrow(GetWindowDC(window));
}

NWindowDC::~NWindowDC()
{
    ReleaseDC(m_hWnd, m_hDC);
}
