#pragma once

#include <norvane/base/geometry.h>
#include <norvane/gui/gdi/mem_dc.h>

#include "base/lock.h"
#include "base/unique_handle.h"

#include <objidl.h>

#include <gdiplus.h>

#include <string>

namespace norvane {

/// Draws the installer's shaped, translucent panel from the default skin's images, of which any may be missing. The
/// host has started GDI+. Only SetMessage() may be called from another thread than the window's.
class NProgressPanel {
public:
    using Image = UniqueHandle<Gdiplus::GpImage*, Gdiplus::DllExports::GdipDisposeImage>;
    using Bitmap = UniqueHandle<HBITMAP, DeleteObject>;
    using Font = UniqueHandle<HFONT, DeleteObject>;

    NProgressPanel();
    virtual ~NProgressPanel() = default;

    /// Gives the window the panel's size and shape, and leaves it fully transparent.
    virtual void Initialize(HWND window);
    virtual void ReleaseUser32();
    virtual void UpdateRegion();

    /// How much of the fading out is done after `step` steps, from 0 to 1.
    virtual double EaseOut(int step) const;
    /// Both block until they are done.
    virtual void FadeOut();
    virtual void FadeIn();

    /// Shown with the next frame.
    virtual void SetMessage(const std::wstring& text);
    virtual void SetMessageAndDrawFinal(const std::wstring& text);
    /// Draws the next frame of the animation; after the first one, it fades in.
    virtual void DrawFrame();
    /// Draws the panel without the indicator, between two pauses.
    virtual void DrawFinal();
    virtual void OnPaint();

    virtual HBRUSH GetBackgroundBrush() const { return m_hBackground.get(); }
    virtual Font CreateBoldMessageFont() const;
    virtual Image LoadSkinImage(const wchar_t* name) const;
    virtual Bitmap ImageToBitmap(Gdiplus::GpImage* image, COLORREF background) const;

    virtual void DrawPanel(HDC dc, const NRect& window);
    virtual void DrawIndicator(Gdiplus::GpGraphics* graphics, const NRect& window);
    virtual void DrawLogo(Gdiplus::GpGraphics* graphics);
    virtual void DrawMessage(HDC dc, NRect rect, const std::wstring& text);

private:
    std::wstring Message();
    void Draw(bool withIndicator);
    void FillCache();
    void SetAlpha(int alpha) const;

    HWND m_hWnd = nullptr;
    UniqueHandle<HBRUSH, DeleteObject> m_hBackground;
    Bitmap m_hPanelBitmap;
    Image m_pPanelImage;
    Image m_pIndicatorImage;
    Image m_pLogoImage;
    Font m_hMessageFont;
    CriticalSection m_csMessage;
    std::wstring m_strMessage;
    unsigned m_nFrame = 0;
    std::wstring m_strProgramFolder;
    NMemDC m_oCache;
    bool m_bFadedIn = false;
    UniqueModule m_hUser32;
    decltype(SetLayeredWindowAttributes)* m_fnSetLayeredAttributes = nullptr;
};

} // namespace norvane
