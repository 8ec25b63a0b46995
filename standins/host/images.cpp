/*
 * Draws small glyphs from lines instead of loading picture files. StrokesOf() gives the lines on a
 * 16 by 16 grid, OpacityOf() turns them into one opacity byte per pixel, and KeptOpacityOf() does
 * that once per glyph. CreateGlyphBitmap() adds the colour, in the alpha format that the caller
 * needs. An Image is painted with premultiplied alpha or turned into an icon with straight alpha,
 * and ImageList builds on Image for both of its forms.
 */
#include "host/images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace standin {
namespace {

using Point = std::complex<double>;
using Stroke = std::vector<Point>;

/// Points on an ellipse around the middle, clockwise from the top; a turn is 1.
Stroke Arc(double width, double height, double from, double to, int steps = 16)
{
    Stroke stroke;
    for (int step = 0; step <= steps; ++step) {
        const double angle = 2 * std::numbers::pi * std::lerp(from, to, double(step) / steps);
        // Since y grows downwards, subtracting the cosine puts turn 0 at the top. With a width and
        // height of 14, turn 0 is (8, 1) and turn 0.25 is (15, 8).
        stroke.emplace_back(8 + width / 2 * std::sin(angle), 8 - height / 2 * std::cos(angle));
    }
    return stroke;
}

Stroke Star()
{
    constexpr int kCorners = 10;
    // Even corners lie on the outer circle, and odd ones are replaced from the inner one. Point 10
    // equals point 0 and closes the outline.
    Stroke star = Arc(14, 14, 0, 1, kCorners);
    const Stroke inner = Arc(6.5, 6.5, 0, 1, kCorners);
    for (int corner = 1; corner < kCorners; corner += 2)
        star[corner] = inner[corner];
    return star;
}

std::vector<Stroke> StrokesOf(int glyph)
{
    // The entries must keep the order of the Glyph enumeration, which indexes them. A closed shape
    // repeats its first point, since nothing joins the ends otherwise.
    const std::vector<Stroke> glyphs[Glyph::Count] = {
        {{{2.5, 8.5}, {6.5, 12.5}, {13.5, 4}}},
        {{{3.5, 3.5}, {12.5, 12.5}}, {{12.5, 3.5}, {3.5, 12.5}}},
        {{{7.5, 2.5}, {2, 8}, {7.5, 13.5}}, {{2, 8}, {14, 8}}},
        {{{8.5, 2.5}, {14, 8}, {8.5, 13.5}}, {{2, 8}, {14, 8}}},
        {Arc(11, 11, 0.3, 1.17), {{13.5, 1.5}, {13.5, 5.5}, {9.5, 5.5}}},
        {{{1.5, 8}, {8, 1.5}, {14.5, 8}}, {{3.5, 6.5}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 6.5}}},
        {Star()},
        {{{1.5, 3.5}, {6, 3.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}, {1.5, 3.5}}},
        {{{3.5, 1.5}, {9, 1.5}, {12.5, 5}, {12.5, 14.5}, {3.5, 14.5}, {3.5, 1.5}}, {{6, 9.5}, {10, 9.5}}},
        {Arc(13, 13, 0, 1), Arc(5.5, 13, 0, 1), {{1.5, 8}, {14.5, 8}}},
        {{{3.5, 5.5}, {12.5, 5.5}, {12.5, 8.5}, {8, 12}, {3.5, 8.5}, {3.5, 5.5}},
         {{5.5, 1.5}, {5.5, 5.5}},
         {{10.5, 1.5}, {10.5, 5.5}},
         {{8, 12}, {8, 15}}},
    };
    return glyphs[glyph];
}

/// Round-ended lines with soft edges: a pixel is as opaque as it is near a line.
std::vector<BYTE> OpacityOf(int glyph)
{
    constexpr double kReach = 1.2;

    std::vector<BYTE> opacity(kGlyphSize * kGlyphSize);
    for (const Stroke& stroke : StrokesOf(glyph)) {
        for (size_t end = 1; end < stroke.size(); ++end) {
            const Point line = stroke[end] - stroke[end - 1];
            for (size_t pixel = 0; pixel < opacity.size(); ++pixel) {
                // Measured from the pixel's centre, hence the 0.5.
                const Point offset = Point(pixel % kGlyphSize + 0.5, pixel / kGlyphSize + 0.5) - stroke[end - 1];
                // The nearest spot on the line, from 0 at its start to 1 at its end. Clamping it
                // makes the ends round. Neighbouring points must differ, because the squared
                // length is the divisor.
                const double along = std::clamp((offset * std::conj(line)).real() / std::norm(line), 0.0, 1.0);
                // Full cover up to a distance of 0.2 and none from 1.2 on; a distance of 0.7 gives
                // 0.5, stored as 127.
                const double cover = std::clamp(kReach - std::sqrt(std::norm(offset - along * line)), 0.0, 1.0);
                // Taking the maximum keeps joints and crossings from being counted twice.
                opacity[pixel] = std::max(opacity[pixel], static_cast<BYTE>(cover * 255));
            }
        }
    }
    return opacity;
}

const std::vector<BYTE>& KeptOpacityOf(int glyph)
{
    static std::array<std::vector<BYTE>, Glyph::Count> kept;
    // An index outside the array makes at() throw std::out_of_range.
    if (kept.at(glyph).empty())
        kept[glyph] = OpacityOf(glyph);
    return kept[glyph];
}

enum class Alpha { Straight, Premultiplied };

HBITMAP CreateGlyphBitmap(const std::vector<BYTE>& opacity, COLORREF color, Alpha alpha)
{
    BITMAPINFO info{};
    // The negative height puts the top row first, matching the order of the opacity bytes.
    info.bmiHeader = {sizeof info.bmiHeader, kGlyphSize, -kGlyphSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::ranges::transform(opacity, static_cast<RGBQUAD*>(bits), [&](BYTE cover) {
        const auto scale = [&](BYTE channel) -> BYTE {
            // AlphaBlend() expects channels already scaled by alpha, so 200 at cover 128 becomes
            // 100. Icons take the channels unscaled.
            return alpha == Alpha::Straight ? channel : channel * cover / 255;
        };
        return RGBQUAD{scale(GetBValue(color)), scale(GetGValue(color)), scale(GetRValue(color)), cover};
    });
    return bitmap;
}

} // namespace

Image::Image(int glyph, COLORREF color) : m_crColor(color), m_vecOpacity(KeptOpacityOf(glyph)) {}

HICON Image::ToIcon()
{
    // For those who draw an icon without its alpha channel.
    std::array<BYTE, kGlyphSize * kGlyphSize / 8> mask{};
    // A set bit means transparent, here an opacity below 96. Pixel 10 is bit 0x20 of byte 1.
    for (size_t pixel = 0; pixel < m_vecOpacity.size(); ++pixel)
        mask[pixel / 8] |= m_vecOpacity[pixel] < 96 ? 0x80 >> pixel % 8 : 0;

    ICONINFO info{TRUE, 0, 0, CreateBitmap(kGlyphSize, kGlyphSize, 1, 1, mask.data()),
                  CreateGlyphBitmap(m_vecOpacity, m_crColor, Alpha::Straight)};
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect() copies both bitmaps, so they are still ours to delete.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

void Image::Draw(HDC dc, const NRect& rect) const
{
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, CreateGlyphBitmap(m_vecOpacity, m_crColor, Alpha::Premultiplied));
    AlphaBlend(dc, rect.left, rect.top, rect.Width(), rect.Height(), source, 0, 0, kGlyphSize, kGlyphSize,
               {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    // A bitmap can't be deleted while it is selected, so the old one goes back first;
    // SelectObject() then returns the glyph bitmap.
    DeleteObject(SelectObject(source, old));
    DeleteDC(source);
}

ImageList::ImageList(DrawLog& log, COLORREF color) : m_oLog(log), m_crColor(color) {}

ImageList::~ImageList()
{
    if (m_hList)
        ImageList_Destroy(m_hList);
}

void ImageList::Draw(int index, HDC dc, int x, int y)
{
    const NRect rect = NRect::At({x, y}, {kGlyphSize, kGlyphSize});
    m_oLog.Add({"DrawListImage", rect, static_cast<unsigned>(index)});
    // Any index is logged, but one out of range draws nothing and never reaches the Image
    // constructor, which would throw.
    if (index >= 0 && index < Glyph::Count)
        Image(index, m_crColor).Draw(dc, rect);
}

HIMAGELIST ImageList::Handle()
{
    // Built on the first call and kept until the destructor destroys it, so callers must not.
    if (m_hList)
        return m_hList;

    m_hList = ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR32 | ILC_MASK, Glyph::Count, 0);
    for (int glyph = 0; glyph < Glyph::Count; ++glyph) {
        const HICON icon = Image(glyph, m_crColor).ToIcon();
        // The list copies the icon, which can go at once.
        ImageList_AddIcon(m_hList, icon);
        DestroyIcon(icon);
    }
    return m_hList;
}

} // namespace standin
