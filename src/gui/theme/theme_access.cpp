#include "gui/theme/theme_access.h"

#include <norvane/gui/theme/dw_manager.h>

#include "base/system_library.h"

namespace norvane {

NThemeManager& Themes()
{
    if (NThemeManager* const manager = NfxGetThemeManager())
        return *manager;

    // Never destroyed: the destructor of a static window object may still come here.
    alignas(NThemeManager) static std::byte storage[sizeof(NThemeManager)];
    static NThemeManager* const unloaded = new (storage) NThemeManager;
    return *unloaded;
}

bool IsCompositionEnabled()
{
    BOOL enabled = FALSE;
    return SUCCEEDED(NDWManager::DwmIsCompositionEnabled(&enabled)) && enabled;
}

HMODULE UxThemeModule()
{
    static constinit SystemLibrary library(L"uxtheme.dll");
    return library.Load();
}

HRESULT LateDrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int count, DWORD flags,
                            RECT* rect, const DTTOPTS* options)
{
    static constinit LateEntry<decltype(DrawThemeTextEx)> entry(UxThemeModule, "DrawThemeTextEx");
    return entry(theme, dc, part, state, text, count, flags, rect, options);
}

HPAINTBUFFER LateBeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* parameters,
                                    HDC* bufferDC)
{
    static constinit LateEntry<decltype(BeginBufferedPaint)> entry(UxThemeModule, "BeginBufferedPaint");
    return entry(target, rect, format, parameters, bufferDC);
}

HRESULT LateEndBufferedPaint(HPAINTBUFFER buffer, BOOL update)
{
    static constinit LateEntry<decltype(EndBufferedPaint)> entry(UxThemeModule, "EndBufferedPaint");
    return entry(buffer, update);
}

} // namespace norvane
