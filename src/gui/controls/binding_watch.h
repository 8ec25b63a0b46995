#pragma once

#include "gui/window/binding.h"

namespace norvane {

/// The receiver of a notification may destroy the control that sent it, and delete its object. A control that has more
/// to do after sending one asks this first, before it touches a member.
class BindingWatch {
public:
    explicit BindingWatch(NWnd& control) : m_hWnd(control.GetHwnd()), m_pObject(&control) {}

    bool IsGone() const { return ObjectBoundTo(m_hWnd) != m_pObject; }

private:
    HWND m_hWnd;
    const NWnd* m_pObject;
};

} // namespace norvane
