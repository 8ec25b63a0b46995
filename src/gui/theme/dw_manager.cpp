#include <norvane/gui/theme/dw_manager.h>

#include "base/system_library.h"

using namespace norvane;

namespace {

HMODULE DwmModule()
{
    static constinit SystemLibrary library(L"dwmapi.dll");
    return library.Load();
}

} // namespace

void NDWManager::Initialize() {}

void NDWManager::Finalize() {}

BOOL NDWManager::DwmDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    static constinit LateEntry<decltype(::DwmDefWindowProc)> entry(DwmModule, "DwmDefWindowProc");
    return entry(window, message, wParam, lParam, result);
}

HRESULT NDWManager::DwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blur)
{
    static constinit LateEntry<decltype(::DwmEnableBlurBehindWindow)> entry(DwmModule, "DwmEnableBlurBehindWindow");
    return entry(window, blur);
}

HRESULT NDWManager::DwmEnableComposition(UINT action)
{
    static constinit LateEntry<decltype(::DwmEnableComposition)> entry(DwmModule, "DwmEnableComposition");
    return entry(action);
}

HRESULT NDWManager::DwmEnableMMCSS(BOOL enable)
{
    static constinit LateEntry<decltype(::DwmEnableMMCSS)> entry(DwmModule, "DwmEnableMMCSS");
    return entry(enable);
}

HRESULT NDWManager::DwmExtendFrameIntoClientArea(HWND window, const MARGINS* margins)
{
    static constinit LateEntry<decltype(::DwmExtendFrameIntoClientArea)> entry(DwmModule,
                                                                               "DwmExtendFrameIntoClientArea");
    return entry(window, margins);
}

HRESULT NDWManager::DwmGetColorizationColor(DWORD* color, BOOL* opaque)
{
    static constinit LateEntry<decltype(::DwmGetColorizationColor)> entry(DwmModule, "DwmGetColorizationColor");
    return entry(color, opaque);
}

HRESULT NDWManager::DwmGetCompositionTimingInfo(HWND window, DWM_TIMING_INFO* timing)
{
    static constinit LateEntry<decltype(::DwmGetCompositionTimingInfo)> entry(DwmModule, "DwmGetCompositionTimingInfo");
    return entry(window, timing);
}

HRESULT NDWManager::DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size)
{
    static constinit LateEntry<decltype(::DwmGetWindowAttribute)> entry(DwmModule, "DwmGetWindowAttribute");
    return entry(window, attribute, value, size);
}

HRESULT NDWManager::DwmIsCompositionEnabled(BOOL* enabled)
{
    static constinit LateEntry<decltype(::DwmIsCompositionEnabled)> entry(DwmModule, "DwmIsCompositionEnabled");
    return entry(enabled);
}

HRESULT NDWManager::DwmModifyPreviousDxFrameDuration(HWND window, int refreshes, BOOL relative)
{
    static constinit LateEntry<decltype(::DwmModifyPreviousDxFrameDuration)> entry(DwmModule,
                                                                                   "DwmModifyPreviousDxFrameDuration");
    return entry(window, refreshes, relative);
}

HRESULT NDWManager::DwmQueryThumbnailSourceSize(HTHUMBNAIL thumbnail, SIZE* size)
{
    static constinit LateEntry<decltype(::DwmQueryThumbnailSourceSize)> entry(DwmModule, "DwmQueryThumbnailSourceSize");
    return entry(thumbnail, size);
}

HRESULT NDWManager::DwmRegisterThumbnail(HWND destination, HWND source, HTHUMBNAIL* thumbnail)
{
    static constinit LateEntry<decltype(::DwmRegisterThumbnail)> entry(DwmModule, "DwmRegisterThumbnail");
    return entry(destination, source, thumbnail);
}

HRESULT NDWManager::DwmSetDxFrameDuration(HWND window, int refreshes)
{
    static constinit LateEntry<decltype(::DwmSetDxFrameDuration)> entry(DwmModule, "DwmSetDxFrameDuration");
    return entry(window, refreshes);
}

HRESULT NDWManager::DwmSetPresentParameters(HWND window, DWM_PRESENT_PARAMETERS* parameters)
{
    static constinit LateEntry<decltype(::DwmSetPresentParameters)> entry(DwmModule, "DwmSetPresentParameters");
    return entry(window, parameters);
}

HRESULT NDWManager::DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size)
{
    static constinit LateEntry<decltype(::DwmSetWindowAttribute)> entry(DwmModule, "DwmSetWindowAttribute");
    return entry(window, attribute, value, size);
}

HRESULT NDWManager::DwmUnregisterThumbnail(HTHUMBNAIL thumbnail)
{
    static constinit LateEntry<decltype(::DwmUnregisterThumbnail)> entry(DwmModule, "DwmUnregisterThumbnail");
    return entry(thumbnail);
}

HRESULT NDWManager::DwmUpdateThumbnailProperties(HTHUMBNAIL thumbnail, const DWM_THUMBNAIL_PROPERTIES* properties)
{
    static constinit LateEntry<decltype(::DwmUpdateThumbnailProperties)> entry(DwmModule,
                                                                               "DwmUpdateThumbnailProperties");
    return entry(thumbnail, properties);
}

HRESULT NDWManager::DwmSetIconicThumbnail(HWND window, HBITMAP bitmap, DWORD flags)
{
    static constinit LateEntry<decltype(::DwmSetIconicThumbnail)> entry(DwmModule, "DwmSetIconicThumbnail");
    return entry(window, bitmap, flags);
}

HRESULT NDWManager::DwmSetIconicLivePreviewBitmap(HWND window, HBITMAP bitmap, POINT* offset, DWORD flags)
{
    static constinit LateEntry<decltype(::DwmSetIconicLivePreviewBitmap)> entry(DwmModule,
                                                                                "DwmSetIconicLivePreviewBitmap");
    return entry(window, bitmap, offset, flags);
}

HRESULT NDWManager::DwmInvalidateIconicBitmaps(HWND window)
{
    static constinit LateEntry<decltype(::DwmInvalidateIconicBitmaps)> entry(DwmModule, "DwmInvalidateIconicBitmaps");
    return entry(window);
}

BOOL WINAPI NDWManager::DwmDefWindowProc_Failed(HWND, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

HRESULT WINAPI NDWManager::DwmGetColorizationColor_Failed(DWORD*, BOOL*)
{
    return E_NOTIMPL;
}

HRESULT WINAPI NDWManager::DwmEnableMMCSS_Failed(BOOL)
{
    return E_NOTIMPL;
}

HRESULT WINAPI NDWManager::DwmGetWindowAttribute_Failed(HWND, DWORD, void*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT WINAPI NDWManager::DwmRegisterThumbnail_Failed(HWND, HWND, HTHUMBNAIL*)
{
    return E_NOTIMPL;
}

NDWManager* NfxGetDWManager()
{
    return nullptr;
}
