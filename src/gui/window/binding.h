#pragma once

#include <norvane/gui/window/wnd.h>

namespace norvane {

/// Names the object of a bound window. The user data cannot tell that: in other windows it may hold anything, and
/// NWnd::Uninstall() leaves it as it is.
inline constexpr wchar_t kBindingProperty[] = L"NorvaneLib.NWnd";

/// Null for a window that is unbound or gone.
inline NWnd* ObjectBoundTo(HWND window)
{
    return window ? static_cast<NWnd*>(GetPropW(window, kBindingProperty)) : nullptr;
}

} // namespace norvane
