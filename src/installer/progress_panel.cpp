#include "installer/progress_panel.h"

#include <norvane/gui/gdi/window_dc.h>
#include <norvane/os/misc.h>

#include "base/module.h"
#include "base/system_library.h"
#include "gui/gdi/paint_tools.h"
#include "gui/gdi/system_fonts.h"
#include "gui/window/window_tools.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <algorithm>
#include <cmath>

// The flat interface answers an error where the classes would crash: for a missing image, and without GDI+ started.
using namespace Gdiplus::DllExports;

namespace norvane {
namespace {

using Graphics = UniqueHandle<Gdiplus::GpGraphics*, GdipDeleteGraphics>;
using Region = UniqueHandle<HRGN, DeleteObject>;

/// Where the panel has this colour, there is no window.
constexpr COLORREF kKeyColor = RGB(0xFF, 0, 0xFF);
/// Keeps the message legible when the panel's image is missing.
constexpr COLORREF kPlainPanelColor = RGB(0x28, 0x2C, 0x34);
constexpr COLORREF kMessageColor = RGB(0xC8, 0xCB, 0xD1);

constexpr NPoint kLogoPosition(10, 10);
constexpr int kMessageTop = 30;
constexpr int kIndicatorTop = 60;
constexpr int kIndicatorFrames = 8;
constexpr int kFallbackFontHeight = -12;

constexpr int kShownAlpha = 228;
constexpr int kFadeInSteps = 15;
constexpr int kFadeInAlphaPerStep = 16;
constexpr int kFadeOutSteps = 45;
constexpr int kFadeOutHalvings = 10;
constexpr int kLeastFadeOutAlpha = 15;
constexpr DWORD kFadeStepMs = 16;
constexpr DWORD kAfterFadeInMs = 100;
constexpr DWORD kBeforeFinalFrameMs = 200;
constexpr DWORD kAfterFinalFrameMs = 100;

NSize SizeOf(Gdiplus::GpImage* image)
{
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    return NSize(width, height);
}

/// Pixel for pixel, whatever resolution the image's file claims.
void DrawPart(Gdiplus::GpGraphics* graphics, NPoint target, Gdiplus::GpImage* image, const NRect& part)
{
    GdipDrawImageRectRectI(graphics, image, target.x, target.y, part.Width(), part.Height(), part.left, part.top,
                           part.Width(), part.Height(), Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
}

void DrawWhole(Gdiplus::GpGraphics* graphics, NPoint target, Gdiplus::GpImage* image)
{
    DrawPart(graphics, target, image, NRect::At({}, SizeOf(image)));
}

NProgressPanel::Image Render(Gdiplus::GpImage* image, Gdiplus::PixelFormat format, Gdiplus::ARGB background)
{
    const NSize size = SizeOf(image);
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(size.cx, size.cy, 0, format, nullptr, &bitmap);
    NProgressPanel::Image rendered(bitmap);

    Gdiplus::GpGraphics* canvas = nullptr;
    GdipGetImageGraphicsContext(bitmap, &canvas);
    const Graphics graphics(canvas);
    GdipGraphicsClear(canvas, background);
    DrawWhole(canvas, {}, image);
    return rendered;
}

/// All pixels of `picture` but those of the key colour.
Region OpaqueRegion(NMemDC& picture)
{
    Region region(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int start = x;
            while (x < picture.GetWidth() && picture.GetPixel(x, y) != kKeyColor)
                ++x;
            if (x > start)
                CombineRgn(region.get(), region.get(), Region(CreateRectRgn(start, y, x, y + 1)).get(), RGN_OR);
        }
    }
    return region;
}

int DefaultGuiFontHeight()
{
    for (const int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
        if (LOGFONTW font; GetObjectW(GetStockObject(stock), sizeof font, &font))
            return -std::abs(font.lfHeight);
    }
    return kFallbackFontHeight;
}

} // namespace

NProgressPanel::NProgressPanel() : m_strProgramFolder(HostExecutableFolder() + L'\\') {}

void NProgressPanel::Initialize(HWND window)
{
    m_hWnd = window;
    m_bFadedIn = false;
    m_pPanelImage = LoadSkinImage(L"controls\\progress_dialog_panel.png");
    m_pIndicatorImage = LoadSkinImage(L"controls\\progress_dialog_indicator.png");
    m_pLogoImage = LoadSkinImage(L"controls\\progress_dialog_logo.png");

    const NSize size = m_pPanelImage ? SizeOf(m_pPanelImage.get()) : WindowRectOf(m_hWnd).Size();
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_oCache.Create(size.cx, size.cy);
    m_hBackground.reset(CreateSolidBrush(m_pPanelImage ? kKeyColor : kPlainPanelColor));
    m_hMessageFont = CreateBoldMessageFont();
    UpdateRegion();

    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    m_hUser32 = LoadSystemLibrary(L"user32.dll");
    m_fnSetLayeredAttributes =
        FindEntry<decltype(SetLayeredWindowAttributes)>(m_hUser32.get(), "SetLayeredWindowAttributes");
    SetAlpha(0);

    if (IsNtAtLeast(5, 1))
        SetClassLongW(window, GCL_STYLE, GetClassLongW(window, GCL_STYLE) | CS_DROPSHADOW);
}

void NProgressPanel::ReleaseUser32()
{
    m_fnSetLayeredAttributes = nullptr;
    m_hUser32.reset();
}

void NProgressPanel::UpdateRegion()
{
    m_hPanelBitmap = ImageToBitmap(m_pPanelImage.get(), kKeyColor);
    FillCache();
    if (!m_hPanelBitmap)
        return;
    // The window owns a region that it has accepted.
    if (Region region = OpaqueRegion(m_oCache); SetWindowRgn(m_hWnd, region.get(), TRUE))
        region.release();
}

double NProgressPanel::EaseOut(int step) const
{
    return 1 - std::exp2(-static_cast<double>(kFadeOutHalvings) * step / kFadeOutSteps);
}

void NProgressPanel::FadeOut()
{
    // A panel that never appeared would only flash.
    if (!m_bFadedIn || !NMisc::IsWinNT())
        return;
    for (int step = 0; step < kFadeOutSteps; ++step) {
        const int alpha = kShownAlpha - static_cast<int>(kShownAlpha * EaseOut(step));
        if (alpha < kLeastFadeOutAlpha)
            break;
        SetAlpha(alpha);
        Sleep(kFadeStepMs);
    }
}

void NProgressPanel::FadeIn()
{
    m_bFadedIn = true;
    if (!NMisc::IsWinNT())
        return;
    for (int step = 0; step < kFadeInSteps; ++step) {
        SetAlpha(kFadeInAlphaPerStep * step);
        Sleep(kFadeStepMs);
    }
    SetAlpha(kShownAlpha);
    Sleep(kAfterFadeInMs);
}

void NProgressPanel::SetMessage(const std::wstring& text)
{
    const ScopedLock lock(m_csMessage);
    m_strMessage = text;
}

void NProgressPanel::SetMessageAndDrawFinal(const std::wstring& text)
{
    SetMessage(text);
    DrawFinal();
}

void NProgressPanel::DrawFrame()
{
    Draw(m_bFadedIn);
    if (!m_bFadedIn)
        FadeIn();
}

void NProgressPanel::DrawFinal()
{
    Sleep(kBeforeFinalFrameMs);
    Draw(false);
    Sleep(kAfterFinalFrameMs);
}

void NProgressPanel::OnPaint()
{
    DrawPanel(NPaintDC(m_hWnd), WindowRectOf(m_hWnd));
}

NProgressPanel::Font NProgressPanel::CreateBoldMessageFont() const
{
    const LOGFONTW menu = SystemFont(&NONCLIENTMETRICSW::lfMenuFont).value_or(LOGFONTW());

    LOGFONTW font = {};
    font.lfHeight = menu.lfHeight < 0 ? std::max<int>(menu.lfHeight, DefaultGuiFontHeight()) : menu.lfHeight;
    font.lfWeight = FW_BOLD;
    font.lfItalic = menu.lfItalic;
    font.lfCharSet = GetTextCharsetInfo(NClientDC(nullptr), nullptr, 0);
    CopyCut(menu.lfFaceName, font.lfFaceName, LF_FACESIZE);
    return Font(CreateFontIndirectW(&font));
}

NProgressPanel::Image NProgressPanel::LoadSkinImage(const wchar_t* name) const
{
    Gdiplus::GpImage* loaded = nullptr;
    if (GdipLoadImageFromFile((m_strProgramFolder + L"..\\resources\\skins\\default\\" + name).c_str(), &loaded) !=
        Gdiplus::Ok)
        return nullptr;
    // GDI+ keeps the file of an image open, and the task under the panel may be replacing this very skin.
    return Render(Image(loaded).get(), PixelFormat32bppARGB, Gdiplus::Color::Transparent);
}

NProgressPanel::Bitmap NProgressPanel::ImageToBitmap(Gdiplus::GpImage* image, COLORREF background) const
{
    if (!image)
        return nullptr;
    const Gdiplus::ARGB color =
        Gdiplus::Color(GetRValue(background), GetGValue(background), GetBValue(background)).GetValue();
    const Image rendered = Render(image, PixelFormat32bppRGB, color);
    HBITMAP bitmap = nullptr;
    GdipCreateHBITMAPFromBitmap(static_cast<Gdiplus::GpBitmap*>(rendered.get()), &bitmap, color);
    return Bitmap(bitmap);
}

void NProgressPanel::DrawPanel(HDC dc, const NRect& window)
{
    BitBlt(dc, 0, 0, window.Width(), window.Height(), m_oCache.GetHdc(), 0, 0, SRCCOPY);
}

void NProgressPanel::DrawIndicator(Gdiplus::GpGraphics* graphics, const NRect& window)
{
    if (!m_pIndicatorImage)
        return;
    const NSize strip = SizeOf(m_pIndicatorImage.get());
    const NRect first(0, 0, strip.cx / kIndicatorFrames, strip.cy);
    DrawPart(graphics, NPoint((window.Width() - first.Width()) / 2, kIndicatorTop), m_pIndicatorImage.get(),
             first.Moved(m_nFrame++ % kIndicatorFrames * first.Width(), 0));
}

void NProgressPanel::DrawLogo(Gdiplus::GpGraphics* graphics)
{
    if (m_pLogoImage)
        DrawWhole(graphics, kLogoPosition, m_pLogoImage.get());
}

void NProgressPanel::DrawMessage(HDC dc, NRect rect, const std::wstring& text)
{
    const NSelectObjectGuard font(dc, m_hMessageFont.get());
    const TextStyleGuard style(dc, kMessageColor);
    DrawTextW(dc, text.c_str(), kWholeText, &rect,
              DT_CENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS);
}

std::wstring NProgressPanel::Message()
{
    const ScopedLock lock(m_csMessage);
    return m_strMessage;
}

void NProgressPanel::Draw(bool withIndicator)
{
    const NRect window = WindowRectOf(m_hWnd);
    NClientDC dc(m_hWnd);
    DrawPanel(dc, window);

    Gdiplus::GpGraphics* canvas = nullptr;
    GdipCreateFromHDC(dc, &canvas);
    Graphics graphics(canvas);
    if (withIndicator)
        DrawIndicator(canvas, window);
    DrawLogo(canvas);
    graphics.reset();

    DrawMessage(dc, NRect(0, kMessageTop, window.Width(), window.Height()), Message());
}

void NProgressPanel::FillCache()
{
    const NRect all(0, 0, m_oCache.GetWidth(), m_oCache.GetHeight());
    FillRect(m_oCache.GetHdc(), &all, m_hBackground.get());
    if (m_hPanelBitmap) {
        const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(m_oCache.GetHdc()));
        const NSelectObjectGuard bitmap(source.get(), m_hPanelBitmap.get());
        BitBlt(m_oCache.GetHdc(), 0, 0, all.Width(), all.Height(), source.get(), 0, 0, SRCCOPY);
    }
    GdiFlush();
}

void NProgressPanel::SetAlpha(int alpha) const
{
    if (m_fnSetLayeredAttributes)
        m_fnSetLayeredAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
}

} // namespace norvane
