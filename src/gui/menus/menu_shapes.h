#pragma once

#include <norvane/base/geometry.h>

namespace norvane {

/// The rounded box that the gradation look puts behind a highlight or a check mark.
void DrawGradationBox(HDC dc, const NRect& rect, int radius, COLORREF outline);

} // namespace norvane
