/*
 * Creates a child window, fills it with controls, and turns its erase and size messages into calls
 * that derived panels override. CreateIn fixes the order: class, window, then controls. The free
 * functions below help with placing windows and converting rectangles.
 */
#include "panel.h"

namespace demo {

void Panel::CreateIn(HWND parent, unsigned id)
{
    constexpr wchar_t kClass[] = L"BrisvelPanel";
    RegisterCustomClass(kClass, CS_HREDRAW | CS_VREDRAW);
    Create(kClass, L"", kChildStyle | WS_CLIPCHILDREN, nullptr, parent, id);
    OpenToTabKey(m_hWnd);
    // Comes last because the controls need m_hWnd as their parent.
    CreateControls();
}

LRESULT Panel::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // TRUE tells Windows that the background is done, so it does not erase again.
        PaintBackground(reinterpret_cast<HDC>(wParam), ClientRectOf(window));
        return TRUE;
    case WM_SIZE:
        LayOut(ClientRectOf(window).Size());
        return 0;
    default:
        return NWnd::WndProc(window, message, wParam, lParam);
    }
}

void Panel::PaintBackground(HDC dc, const NRect& client)
{
    standin::Fill(dc, client, m_oHost.ChromeColor());
}

void Place(NWnd& window, const NRect& rect)
{
    window.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

NRect ButtonRect(HWND toolBar, UINT id)
{
    // Stays empty when the toolbar has no button with that id.
    RECT rect{};
    SendMessageW(toolBar, TB_GETRECT, id, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

NRect ToScreen(HWND window, NRect rect)
{
    NPoint origin;
    ClientToScreen(window, &origin);
    return rect.Moved(origin.x, origin.y);
}

void OpenToTabKey(HWND window)
{
    // Adds the bit to the present style, since writing it alone would clear the others.
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

} // namespace demo
