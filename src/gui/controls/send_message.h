#pragma once

#include <norvane/base/platform.h>

#include <type_traits>

namespace norvane {

/// A number, a handle or an address as a parameter of a message.
template <class Value>
LPARAM MessageParameter(Value value)
{
    if constexpr (std::is_pointer_v<Value>)
        return reinterpret_cast<LPARAM>(value);
    else
        return static_cast<LPARAM>(value);
}

/// SendMessageW() without the casts. With no window it answers zero.
template <class Result = LRESULT, class First = int, class Second = int>
Result Send(HWND window, UINT message, First wParam = 0, Second lParam = 0)
{
    const LRESULT answer =
        window ? SendMessageW(window, message, static_cast<WPARAM>(MessageParameter(wParam)), MessageParameter(lParam))
               : 0;
    if constexpr (std::is_pointer_v<Result>)
        return reinterpret_cast<Result>(answer);
    else
        return static_cast<Result>(answer);
}

} // namespace norvane
