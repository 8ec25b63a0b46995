#pragma once

#include <norvane/gui/gdi/mem_dc.h>
#include <norvane/gui/theme/theme_manager.h>

#include "host/host.h"

#include <ostream>

namespace support {

/// The ways in which a control can draw. The last is the classic one with a host that offers nothing.
enum class Tier { Skin, Theme, Classic, NoServices };

inline constexpr Tier kAllTiers[] = {Tier::Skin, Tier::Theme, Tier::Classic, Tier::NoServices};

inline std::ostream& operator<<(std::ostream& out, Tier tier)
{
    constexpr const char* kNames[] = {"Skin", "Theme", "Classic", "NoServices"};
    return out << kNames[static_cast<int>(tier)];
}

/// Applies to the controls that exist, too, from their next painting on.
inline void UseTier(standin::Host& host, Tier tier)
{
    host.skin.enabled = tier == Tier::Skin;
    host.offers.WithholdAll(tier == Tier::NoServices);
    NfxGetThemeManager()->ThemeChanged();
    if (tier == Tier::Classic || tier == Tier::NoServices)
        NfxGetThemeManager()->Finalize();
}

/// Pixels to draw on, in one colour at first.
class Picture : public NMemDC {
public:
    explicit Picture(SIZE size, COLORREF color = RGB(255, 255, 255))
    {
        Create(size.cx, size.cy);
        standin::Fill(GetHdc(), Rect(), color);
    }

    operator HDC() const { return GetHdc(); }
    NRect Rect() const { return {0, 0, GetWidth(), GetHeight()}; }

    /// The smallest rectangle around the pixels in which the two differ; all zero when they are alike.
    NRect DifferenceFrom(const Picture& other) const
    {
        return Bounds([&](int x, int y) { return GetPixel(x, y) != other.GetPixel(x, y); });
    }

    /// The same around the pixels that have `color`, and around those that have not.
    NRect Around(COLORREF color) const
    {
        return Bounds([&](int x, int y) { return GetPixel(x, y) == color; });
    }

    NRect AroundAllBut(COLORREF color) const
    {
        return Bounds([&](int x, int y) { return GetPixel(x, y) != color; });
    }

private:
    template <class Predicate>
    NRect Bounds(Predicate matches) const
    {
        NRect bounds;
        for (int y = 0; y < GetHeight(); ++y) {
            for (int x = 0; x < GetWidth(); ++x) {
                const NRect pixel = NRect::At({x, y}, {1, 1});
                if (matches(x, y))
                    UnionRect(&bounds, &bounds, &pixel);
            }
        }
        return bounds;
    }
};

} // namespace support
