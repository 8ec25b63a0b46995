#include "host/painting.h"

#include <algorithm>

namespace standin {

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    const COLORREF old = SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
}

void RoundedBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF border)
{
    const NRect box = rect;
    Fill(dc, box.Shrunk(2, 0), border);
    Fill(dc, box.Shrunk(0, 2), border);
    Fill(dc, box.Shrunk(1, 1), border);
    Fill(dc, box.Shrunk(2, 1), fill);
    Fill(dc, box.Shrunk(1, 2), fill);
}

void DownArrow(HDC dc, POINT center, COLORREF color)
{
    constexpr int kRows = 4;
    for (int row = 0; row < kRows; ++row) {
        const int reach = kRows - 1 - row;
        Fill(dc, NRect::At({center.x - reach, center.y - kRows / 2 + row}, {2 * reach + 1, 1}), color);
    }
}

void DrawLog::Add(const Drawing& drawing)
{
    // The demo draws for as long as it runs.
    constexpr size_t kMostKept = 10'000;
    if (m_deqDrawings.size() == kMostKept)
        m_deqDrawings.pop_front();
    m_deqDrawings.push_back(drawing);
}

int DrawLog::Count(std::string_view what) const
{
    return std::ranges::count(m_deqDrawings, what, &Drawing::what);
}

std::optional<Drawing> DrawLog::Last(std::string_view what) const
{
    const auto last = std::ranges::find(m_deqDrawings.rbegin(), m_deqDrawings.rend(), what, &Drawing::what);
    return last == m_deqDrawings.rend() ? std::nullopt : std::optional(*last);
}

} // namespace standin
