#pragma once

#include <norvane/gui/gdi/mem_dc.h>

#include "host/painting.h"

#include <commctrl.h>

#include <concepts>
#include <tuple>
#include <vector>

/// A white picture to draw on, whose font, colours and mode are like nothing that a bar would set.
class Canvas {
public:
    Canvas()
    {
        m_oPixels.Create(kArea.Width(), kArea.Height());
        Clear();
        SetTextColor(*this, RGB(1, 2, 3));
        SetBkColor(*this, RGB(4, 5, 6));
        SetBkMode(*this, OPAQUE);
        m_oInitialStyle = Style();
    }

    operator HDC() const { return m_oPixels.GetHdc(); }

    void Clear() { standin::Fill(*this, kArea, kWhite); }
    bool KeptItsStyle() const { return Style() == m_oInitialStyle; }

    /// Around all that is not white; all zero when there is nothing.
    NRect Ink() const
    {
        return Around([](COLORREF pixel) { return pixel != kWhite; });
    }

    NRect Around(COLORREF color) const
    {
        return Around([color](COLORREF pixel) { return pixel == color; });
    }

private:
    using TextStyle = std::tuple<HGDIOBJ, COLORREF, COLORREF, int>;

    static constexpr NRect kArea{0, 0, 160, 40};
    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    TextStyle Style() const
    {
        return {GetCurrentObject(*this, OBJ_FONT), GetTextColor(*this), GetBkColor(*this), GetBkMode(*this)};
    }

    NRect Around(std::predicate<COLORREF> auto matches) const
    {
        NRect bounds;
        for (int y = 0; y < kArea.bottom; ++y) {
            for (int x = 0; x < kArea.right; ++x) {
                if (const NRect pixel(x, y, x + 1, y + 1); matches(m_oPixels.GetPixel(x, y)))
                    UnionRect(&bounds, &bounds, &pixel);
            }
        }
        return bounds;
    }

    NMemDC m_oPixels;
    TextStyle m_oInitialStyle;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

/// An image list with two squares of 16 pixels: a yellow one, and at kIndex one in `color`.
class Squares {
public:
    static constexpr int kIndex = 1;

    explicit Squares(COLORREF color) : m_hList(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0))
    {
        for (const COLORREF fill : {RGB(255, 255, 0), color}) {
            const std::vector<COLORREF> pixels(16 * 16, RGB(GetBValue(fill), GetGValue(fill), GetRValue(fill)));
            const HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, pixels.data());
            ImageList_AddMasked(m_hList, bitmap, RGB(255, 0, 255));
            DeleteObject(bitmap);
        }
    }
    Squares(const Squares&) = delete;
    ~Squares() { ImageList_Destroy(m_hList); }

    operator HIMAGELIST() const { return m_hList; }

    /// For the caller to destroy.
    HICON ToIcon() const { return ImageList_GetIcon(m_hList, kIndex, ILD_NORMAL); }

private:
    HIMAGELIST m_hList;
};

constexpr NRect SquareAt(int x, int y)
{
    return NRect::At({x, y}, {16, 16});
}
