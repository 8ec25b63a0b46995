#pragma once

#include <norvane/gui/window/wnd.h>

namespace norvane {

/// The receiver of a notification may destroy the control that sent it, and delete its object. A control that has more
/// to do after sending one asks this first, before it touches a member.
class BindingWatch {
public:
    explicit BindingWatch(NWnd& control) : m_hWnd(control.GetHwnd()), m_nObject(reinterpret_cast<LONG_PTR>(&control)) {}

    bool IsGone() const { return GetWindowLongPtrW(m_hWnd, GWLP_USERDATA) != m_nObject; }

private:
    HWND m_hWnd;
    LONG_PTR m_nObject;
};

} // namespace norvane
