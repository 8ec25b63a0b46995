#pragma once

#include <norvane/base/geometry.h>

#include <deque>
#include <optional>
#include <string_view>

namespace standin {

/// The colours of the stand-in's skin.
namespace Palette {
constexpr COLORREF Chrome = RGB(0xF1, 0xF4, 0xF9);
constexpr COLORREF Surface = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Border = RGB(0xC3, 0xCB, 0xD8);
constexpr COLORREF Hot = RGB(0xE1, 0xEC, 0xFC);
constexpr COLORREF Pressed = RGB(0xC4, 0xD9, 0xF8);
constexpr COLORREF Accent = RGB(0x25, 0x63, 0xC9);
constexpr COLORREF Text = RGB(0x1D, 0x25, 0x33);
constexpr COLORREF DimText = RGB(0x8C, 0x95, 0xA4);
constexpr COLORREF Danger = RGB(0xD1, 0x34, 0x38);
} // namespace Palette

/// These leave the device context as they found it, and make no GDI object.
void Fill(HDC dc, const RECT& rect, COLORREF color);
void RoundedBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF border);
void DownArrow(HDC dc, POINT center, COLORREF color);

/// One thing that a skin was told to draw.
struct Drawing {
    /// The name of the operation, such as "DrawButton".
    std::string_view what;
    NRect rect;
    /// The state, part, percentage or flag that came with it.
    unsigned state = 0;
};

/// What was drawn lately, oldest first.
class DrawLog {
public:
    void Add(const Drawing& drawing);
    void Clear() { m_deqDrawings.clear(); }

    const std::deque<Drawing>& All() const { return m_deqDrawings; }
    int Count(std::string_view what) const;
    std::optional<Drawing> Last(std::string_view what) const;

private:
    std::deque<Drawing> m_deqDrawings;
};

} // namespace standin
