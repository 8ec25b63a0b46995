#include "host/window_facts.h"

namespace standin {

std::wstring TextOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), text.size()));
    return text;
}

NRect ScreenRectOf(HWND window)
{
    NRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

NRect ClientRectOf(HWND window)
{
    NRect rect;
    GetClientRect(window, &rect);
    return rect;
}

} // namespace standin
