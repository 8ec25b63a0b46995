#pragma once

#include "support/tiers.h"

#include <commctrl.h>

#include <tuple>
#include <vector>

/// A white picture to draw on, whose font, colours and mode are like nothing that a bar would set.
class Canvas : public support::Picture {
public:
    Canvas() : Picture({160, 40}, kWhite)
    {
        SetTextColor(*this, RGB(1, 2, 3));
        SetBkColor(*this, RGB(4, 5, 6));
        SetBkMode(*this, OPAQUE);
        m_oInitialStyle = Style();
    }

    void Clear() { standin::Fill(*this, Rect(), kWhite); }
    bool KeptItsStyle() const { return Style() == m_oInitialStyle; }
    NRect Ink() const { return AroundAllBut(kWhite); }

private:
    using TextStyle = std::tuple<HGDIOBJ, COLORREF, COLORREF, int>;

    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    TextStyle Style() const
    {
        return {GetCurrentObject(*this, OBJ_FONT), GetTextColor(*this), GetBkColor(*this), GetBkMode(*this)};
    }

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
