#pragma once

#include <norvane/base/geometry.h>

#include <string>

namespace standin {

std::wstring TextOf(HWND window);
NRect ScreenRectOf(HWND window);
NRect ClientRectOf(HWND window);

} // namespace standin
