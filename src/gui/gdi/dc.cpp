#include <norvane/gui/gdi/dc.h>

#include <norvane/base/geometry.h>

#include "base/heap.h"
#include "base/system_library.h"
#include "gui/gdi/paint_tools.h"

#include <cstdlib>

using namespace norvane;

namespace {

constexpr int kHiMetricPerInch = 2540;
constexpr SIZE kHiMetricInch{kHiMetricPerInch, kHiMetricPerInch};

/// Paints the brush where the source is black, and keeps the destination where it is white.
constexpr DWORD kBrushThroughBlack = 0x00B8074A;
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);

void Scale(SIZE& size, SIZE times, SIZE over)
{
    size.cx = MulDiv(size.cx, std::abs(times.cx), std::abs(over.cx));
    size.cy = MulDiv(size.cy, std::abs(times.cy), std::abs(over.cy));
}

SIZE PixelsPerInch(HDC dc)
{
    return {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
}

/// In these modes a unit is a real length on the device; in the others an inch is the logical one of the fonts.
bool HasPhysicalUnits(int mapMode)
{
    return mapMode != MM_TEXT && mapMode < MM_ISOTROPIC;
}

void ConvertAsHiMetric(NDCT<1>& dc, bool (NDCT<1>::*convert)(SIZE*) const, SIZE* size)
{
    const int mode = dc.SetMapMode(MM_HIMETRIC);
    (dc.*convert)(size);
    dc.SetMapMode(mode);
}

/// A memory device context with a bitmap of its own.
struct Surface {
    Surface(HDC like, HBITMAP adopted) : dc(CreateCompatibleDC(like)), bitmap(adopted), ready(bitmap.Select(dc)) {}

    NDCT<1> dc;
    NGdiObjectHolder bitmap;
    bool ready;
};

/// Unlike a plain monochrome bitmap, it takes each colour that is copied into it as the nearer of black and white.
HBITMAP CreateBlackAndWhiteSection(HDC dc, int width, int height)
{
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[2]{{0, 0, 0, 0}, {255, 255, 255, 0}};
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;

    void* bits = nullptr;
    return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
}

/// Copies a picture into a black and white section. Its dark grey, which lies midway, is made to count as black.
bool CopySilhouette(NDCT<1>& target, HDC source, POINT from, SIZE size)
{
    Surface color(target, CreateCompatibleBitmap(source, size.cx, size.cy));
    Surface greyMask(target, CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    if (!color.ready || !greyMask.ready)
        return false;

    const NRect all = NRect::At({}, size);
    color.dc.BitBlt(&all, source, from, SRCCOPY);
    color.dc.SetBkColor(kDarkGrey);
    greyMask.dc.BitBlt(&all, color.dc, {}, SRCCOPY);
    color.dc.BitBlt(&all, greyMask.dc, {}, SRCINVERT);
    return target.BitBlt(&all, color.dc, {}, SRCCOPY);
}

void MakeFrame(NRgnT<1>& frame, const NRect& outer, SIZE thickness)
{
    const NRect shrunk = outer.Shrunk(thickness.cx, thickness.cy);
    NRect inner;
    IntersectRect(&inner, &shrunk, &outer);
    frame.CreateRectRgn(outer);
    CombineRgn(frame, frame, NRgnT<1>(inner), RGN_XOR);
}

void InvertWithBrush(NDCT<1>& dc, NRgnT<1>& region, HBRUSH brush)
{
    if (!region.GetHandle() || !region.Select(dc))
        return;
    const NSelectObjectGuard selection(dc, brush);
    NRect box;
    dc.GetClipBox(&box);
    dc.PatBlt(&box, PATINVERT);
    region.Deselect();
}

} // namespace

NDCT<1>::NDCT(HDC adopted) : m_hDC(adopted) {}

NDCT<1>::NDCT(const NDCT& other) : m_hDC(other.m_hDC), m_bOwned(false) {}

NDCT<1>& NDCT<1>::operator=(const NDCT& other)
{
    if (m_hDC != other.m_hDC) {
        InnerDestroy();
        Borrow(other.m_hDC);
    }
    return *this;
}

NDCT<1>::~NDCT()
{
    InnerDestroy();
}

NDCT<1>& NDCT<1>::operator=(HDC dc)
{
    m_hDC = dc;
    m_bOwned = true;
    return *this;
}

void NDCT<1>::Borrow(HDC dc)
{
    m_hDC = dc;
    m_bOwned = false;
}

void NDCT<1>::Attach(HDC dc)
{
    if (dc == m_hDC)
        return;
    InnerDestroy();
    *this = dc;
}

HDC NDCT<1>::Detach()
{
    return std::exchange(m_hDC, nullptr);
}

void NDCT<1>::Destroy()
{
    InnerDestroy();
}

void NDCT<1>::InnerDestroy()
{
    if (m_hDC && (!m_bOwned || DeleteDC(m_hDC)))
        m_hDC = nullptr;
}

NDCT<1>& NDCT<1>::Create(const wchar_t* driver, const wchar_t* device, const wchar_t* output, const DEVMODEW* mode)
{
    InnerDestroy();
    return *this = CreateDCW(driver, device, output, mode);
}

NDCT<1>& NDCT<1>::CreateCompatibleDC(HDC dc)
{
    // `dc` may be the very handle that is about to be deleted.
    Attach(::CreateCompatibleDC(dc));
    return *this;
}

bool NDCT<1>::DPtoLP(SIZE* size) const
{
    NSize window, viewport;
    if (!size || !GetWindowExt(&window) || !GetViewportExt(&viewport))
        return false;
    Scale(*size, window, viewport);
    return true;
}

bool NDCT<1>::LPtoDP(SIZE* size) const
{
    NSize window, viewport;
    if (!size || !GetWindowExt(&window) || !GetViewportExt(&viewport))
        return false;
    Scale(*size, viewport, window);
    return true;
}

void NDCT<1>::DPtoHIMETRIC(SIZE* size)
{
    if (HasPhysicalUnits(GetMapMode()))
        ConvertAsHiMetric(*this, &NDCT::DPtoLP, size);
    else if (size)
        Scale(*size, kHiMetricInch, PixelsPerInch(m_hDC));
}

void NDCT<1>::HIMETRICtoDP(SIZE* size)
{
    if (HasPhysicalUnits(GetMapMode()))
        ConvertAsHiMetric(*this, &NDCT::LPtoDP, size);
    else if (size)
        Scale(*size, PixelsPerInch(m_hDC), kHiMetricInch);
}

void NDCT<1>::LPtoHIMETRIC(SIZE* size)
{
    LPtoDP(size);
    DPtoHIMETRIC(size);
}

void NDCT<1>::HIMETRICtoLP(SIZE* size)
{
    HIMETRICtoDP(size);
    DPtoLP(size);
}

int NDCT<1>::GetClipRgn(NRgnT<1>& region) const
{
    if (!region.GetHandle())
        region.CreateRectRgn({});
    const int answer = ::GetClipRgn(m_hDC, region);
    if (answer != 1)
        region.Delete();
    return answer;
}

bool NDCT<1>::GetTextFaceW(NString& face) const
{
    const int size = GetTextFaceLen();
    const HeapArray<wchar_t> name(size > 0 ? AllocateArray<wchar_t>(size) : nullptr);
    if (!name || GetTextFaceW(name.get(), size) == 0)
        return false;
    face = name.get();
    return true;
}

bool NDCT<1>::DitherBlt(int x, int y, int width, int height, HDC source, HBITMAP bitmap, int xSource, int ySource,
                        HBRUSH background, HBRUSH effect3d, HBRUSH disabledImage)
{
    const NDCT ownSource(source ? nullptr : ::CreateCompatibleDC(m_hDC));
    const HDC picture = source ? source : ownSource.GetHandle();
    Surface silhouette(m_hDC, CreateBlackAndWhiteSection(m_hDC, width, height));
    if (!m_hDC || !picture || !silhouette.ready)
        return false;

    const NSelectObjectGuard bitmapSelection(picture, bitmap);
    if (!CopySilhouette(silhouette.dc, picture, {xSource, ySource}, {width, height}))
        return false;

    const auto stamp = [&](const NRect& where, HBRUSH brush) {
        const NSelectObjectGuard brushSelection(m_hDC, brush);
        BitBlt(&where, silhouette.dc, {}, kBrushThroughBlack);
    };
    const NRect place = NRect::At({x, y}, {width, height});
    if (background)
        FillRect(&place, background);
    stamp(place.Moved(1, 1), effect3d);
    stamp(place, disabledImage);
    return true;
}

void NDCT<1>::DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize, HBRUSH brush,
                           HBRUSH lastBrush)
{
    if (!rect)
        return;

    const NGdiObjectHolder halftone(brush ? nullptr : GetHalftoneBrush());
    if (!brush)
        brush = halftone.GetBrush();

    NRgnT<1> changed;
    MakeFrame(changed, *rect, size);
    if (lastRect) {
        NRgnT<1> lastFrame;
        MakeFrame(lastFrame, *lastRect, lastSize);
        // Where both frames lie, the same brush would invert twice, and that only flickers.
        if (!lastBrush || lastBrush == brush)
            CombineRgn(changed, changed, lastFrame, RGN_XOR);
        else
            InvertWithBrush(*this, lastFrame, lastBrush);
    }
    InvertWithBrush(*this, changed, brush);
}

HBRUSH NDCT<1>::GetHalftoneBrush()
{
    constexpr WORD kRows[] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    constexpr int kSide = std::size(kRows);
    const UniqueHandle<HBITMAP, DeleteObject> pattern(CreateBitmap(kSide, kSide, 1, 1, kRows));
    return pattern ? CreatePatternBrush(pattern.get()) : nullptr;
}

void NDCT<1>::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    const NRect rect = NRect::At({x, y}, {width, height});
    FillSolidRect(&rect, color);
}

void NDCT<1>::FillSolidRect(const RECT* rect, COLORREF color)
{
    const COLORREF previous = SetBkColor(color);
    if (previous == CLR_INVALID)
        return;
    ExtTextOutW(0, 0, ETO_OPAQUE, rect, nullptr);
    SetBkColor(previous);
}

void NDCT<1>::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

void NDCT<1>::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

int NDCT<1>::DrawShadowText(const wchar_t* text, int length, RECT* rect, DWORD format, COLORREF textColor,
                            COLORREF shadowColor, int dx, int dy)
{
    // By its bare name, so that the program's manifest chooses the version. Every Windows has it.
    const UniqueModule controls(LoadLibraryW(L"comctl32.dll"));
    auto* const draw = FindEntry<decltype(::DrawShadowText)>(controls.get(), "DrawShadowText");
    return draw && text ? draw(m_hDC, text, LengthOf(text, length), rect, format, textColor, shadowColor, dx, dy) : 0;
}
