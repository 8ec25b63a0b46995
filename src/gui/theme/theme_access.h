#pragma once

#include <norvane/gui/theme/theme_manager.h>

namespace norvane {

/// The theme manager; when there is none, one that is never loaded.
NThemeManager& Themes();

/// False also where Windows has no desktop composition.
bool IsCompositionEnabled();

/// The visual-styles library, or null. It stays loaded whatever the theme manager does, so its entries may be kept.
HMODULE UxThemeModule();

// Functions that the visual styles of Windows XP lack, bound as those of NDWManager are and independent of the manager.
HRESULT LateDrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int count, DWORD flags,
                            RECT* rect, const DTTOPTS* options);
HPAINTBUFFER LateBeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* parameters,
                                    HDC* bufferDC);
HRESULT LateEndBufferedPaint(HPAINTBUFFER buffer, BOOL update);

} // namespace norvane
