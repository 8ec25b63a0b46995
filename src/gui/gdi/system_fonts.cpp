#include "gui/gdi/system_fonts.h"

#include "text/text_tools.h"

#include <cstddef>

namespace norvane {

std::optional<LOGFONTW> SystemFont(LOGFONTW NONCLIENTMETRICSW::*which)
{
    // Windows XP refuses the longer structure of later versions.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(metrics.lfMessageFont);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return std::nullopt;
    return metrics.*which;
}

LOGFONTW GlyphFont(int height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfCharSet = SYMBOL_CHARSET;
    CopyCut(L"Marlett", font.lfFaceName, std::size(font.lfFaceName));
    return font;
}

LOGFONTW DescribeFont(HFONT font)
{
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    return description;
}

LOGFONTW CurrentFont(HDC dc)
{
    return DescribeFont(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
}

} // namespace norvane
