#include <norvane/gui/gdi/mem_dc.h>

#include <norvane/gui/gdi/dc.h>

#include "base/unique_handle.h"

#include <algorithm>
#include <climits>

using namespace norvane;

namespace {

constexpr int kBytesPerPixel = sizeof(unsigned);

/// Turns a stored pixel into a COLORREF and back, without alpha.
unsigned SwapRedAndBlue(unsigned value)
{
    return RGB(GetBValue(value), GetGValue(value), GetRValue(value));
}

} // namespace

NMemDC::NMemDC() = default;

NMemDC::NMemDC(const NMemDC& other)
{
    *this = other;
}

NMemDC& NMemDC::operator=(const NMemDC& other)
{
    if (this != &other && Create(other.m_nWidth, other.m_nHeight))
        std::copy_n(other.GetBitsPtr(), m_nWidth * m_nHeight, m_pPixels);
    return *this;
}

NMemDC::~NMemDC()
{
    Destroy();
}

bool NMemDC::Create(int width, int height)
{
    Destroy();
    if (width <= 0 || height <= 0 || width > INT_MAX / kBytesPerPixel / height)
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBytesPerPixel * CHAR_BIT;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = width * height * kBytesPerPixel;

    NDCT<1> dc(CreateCompatibleDC(nullptr));
    void* pixels = nullptr;
    UniqueHandle<HBITMAP, DeleteObject> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!dc || !bitmap)
        return false;

    m_hPreviousBitmap = dc.SelectBitmapDC(bitmap.get());
    m_hDC = dc.Detach();
    m_hBitmap = bitmap.release();
    m_pPixels = static_cast<unsigned*>(pixels);
    m_nWidth = width;
    m_nHeight = height;
    m_bCreated = true;
    return true;
}

void NMemDC::Destroy()
{
    if (!std::exchange(m_bCreated, false))
        return;
    SelectObject(m_hDC, std::exchange(m_hPreviousBitmap, nullptr));
    DeleteDC(std::exchange(m_hDC, nullptr));
    DeleteObject(std::exchange(m_hBitmap, nullptr));
    m_pPixels = nullptr;
    m_nWidth = m_nHeight = 0;
}

unsigned* NMemDC::GetBitsPtr() const
{
    // Windows may still be holding back drawing calls.
    GdiFlush();
    return m_pPixels;
}

unsigned* NMemDC::PixelAt(int x, int y) const
{
    if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return nullptr;
    return GetBitsPtr() + (m_nHeight - y - 1) * m_nWidth + x;
}

COLORREF NMemDC::GetPixel(int x, int y) const
{
    const unsigned* const pixel = PixelAt(x, y);
    return pixel ? SwapRedAndBlue(*pixel) : CLR_INVALID;
}

void NMemDC::SetPixel(int x, int y, COLORREF color)
{
    if (unsigned* const pixel = PixelAt(x, y))
        *pixel = SwapRedAndBlue(color);
}
