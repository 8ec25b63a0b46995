#pragma once

#include <norvane/base/object.h>

#include <dwmapi.h>

/// The functions of the Desktop Window Manager, each looked up at its first call. One that this Windows lacks answers
/// E_NOTIMPL or FALSE, touches no argument and sets the last error to 0xE0000001. They need no object.
class NORVANE_API NDWManager : public NObject {
public:
    /// These two do nothing.
    static void Initialize();
    static void Finalize();

    static BOOL DwmDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static HRESULT DwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blur);
    static HRESULT DwmEnableComposition(UINT action);
    static HRESULT DwmEnableMMCSS(BOOL enable);
    static HRESULT DwmExtendFrameIntoClientArea(HWND window, const MARGINS* margins);
    static HRESULT DwmGetColorizationColor(DWORD* color, BOOL* opaque);
    static HRESULT DwmGetCompositionTimingInfo(HWND window, DWM_TIMING_INFO* timing);
    static HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size);
    static HRESULT DwmIsCompositionEnabled(BOOL* enabled);
    static HRESULT DwmModifyPreviousDxFrameDuration(HWND window, int refreshes, BOOL relative);
    static HRESULT DwmQueryThumbnailSourceSize(HTHUMBNAIL thumbnail, SIZE* size);
    static HRESULT DwmRegisterThumbnail(HWND destination, HWND source, HTHUMBNAIL* thumbnail);
    static HRESULT DwmSetDxFrameDuration(HWND window, int refreshes);
    static HRESULT DwmSetPresentParameters(HWND window, DWM_PRESENT_PARAMETERS* parameters);
    static HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size);
    static HRESULT DwmUnregisterThumbnail(HTHUMBNAIL thumbnail);
    static HRESULT DwmUpdateThumbnailProperties(HTHUMBNAIL thumbnail, const DWM_THUMBNAIL_PROPERTIES* properties);
    static HRESULT DwmSetIconicThumbnail(HWND window, HBITMAP bitmap, DWORD flags);
    static HRESULT DwmSetIconicLivePreviewBitmap(HWND window, HBITMAP bitmap, POINT* offset, DWORD flags);
    static HRESULT DwmInvalidateIconicBitmaps(HWND window);

protected:
    /// Answer FALSE or E_NOTIMPL, and leave the last error alone.
    static BOOL WINAPI DwmDefWindowProc_Failed(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    static HRESULT WINAPI DwmGetColorizationColor_Failed(DWORD*, BOOL*);
    static HRESULT WINAPI DwmEnableMMCSS_Failed(BOOL);
    static HRESULT WINAPI DwmGetWindowAttribute_Failed(HWND, DWORD, void*, DWORD);
    static HRESULT WINAPI DwmRegisterThumbnail_Failed(HWND, HWND, HTHUMBNAIL*);
};

/// Always null.
NORVANE_API NDWManager* NfxGetDWManager();
