#pragma once

#include <norvane/host/gdi_resources.h>

#include "host/embedded.h"
#include "host/painting.h"

#include <cstdint>
#include <vector>

namespace standin {

/// The stand-in's pictures. An image list holds all of them, in this order.
namespace Glyph {
enum : int { Check, Cross, Back, Forward, Reload, Home, Star, Folder, Page, Globe, Plug, Count };
}

constexpr int kGlyphSize = 16;

/// One glyph in one colour, on a transparent ground.
class Image : public Embedded<NIImage> {
public:
    explicit Image(int glyph, COLORREF color = Palette::Accent);

    int GetWidth() override { return kGlyphSize; }
    int GetHeight() override { return kGlyphSize; }
    HICON ToIcon() override;

    void Draw(HDC dc, const NRect& rect) const;

private:
    COLORREF m_crColor;
    std::vector<BYTE> m_vecOpacity;
};

/// All glyphs, as the host's own kind of list and as a common-controls one.
class ImageList : public Embedded<NIImageListEx> {
public:
    /// Logs "DrawListImage" with the index as the state.
    explicit ImageList(DrawLog& log, COLORREF color = Palette::Accent);
    ImageList(const ImageList&) = delete;
    ~ImageList() override;

    void GetImageSize(int* width, int* height) override { *width = *height = kGlyphSize; }
    void Draw(int index, HDC dc, int x, int y) override;

    /// Stays this object's.
    HIMAGELIST Handle();

private:
    DrawLog& m_oLog;
    COLORREF m_crColor;
    HIMAGELIST m_hList = nullptr;
};

} // namespace standin
