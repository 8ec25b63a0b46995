#pragma once

#include <norvane/base/platform.h>

#include <optional>

namespace norvane {

/// One of the fonts that the user has chosen for captions, menus and the like, such as &NONCLIENTMETRICSW::lfMenuFont.
std::optional<LOGFONTW> SystemFont(LOGFONTW NONCLIENTMETRICSW::*which);

/// Marlett, whose letters and digits are the arrows and marks of the system's controls.
LOGFONTW GlyphFont(int height);

LOGFONTW DescribeFont(HFONT font);
/// The font that is selected in `dc`.
LOGFONTW CurrentFont(HDC dc);

} // namespace norvane
