#include <norvane/gui/controls/drop_down_button.h>

#include "gui/controls/button_body.h"
#include "gui/gdi/system_fonts.h"

#include <cstdlib>

using namespace norvane;

namespace {

constexpr wchar_t kDownArrow[] = L"6";
constexpr int kArrowPoints = 10;
constexpr int kPointsPerInch = 72;
constexpr int kArrowMargin = 3;

LOGFONTW ArrowFont(HDC dc)
{
    POINT span[] = {{0, 0}, {0, GetDeviceCaps(dc, LOGPIXELSY) * kArrowPoints / kPointsPerInch}};
    DPtoLP(dc, span, std::size(span));

    LOGFONTW font = GlyphFont(-std::abs(span[1].y - span[0].y));
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

} // namespace

bool NDropDownButton::DrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (!NButtonEx::DrawItem(id, item))
        return false;

    NFontHolder font;
    font.Create(ArrowFont(item->hDC));
    font.Select(item->hDC);
    const bool disabled = item->itemState & ODS_DISABLED;
    const TextStyleGuard style(item->hDC, GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));

    NRect area = ClientRectOf(m_hWnd);
    area.right -= kArrowMargin;
    DrawTextW(item->hDC, kDownArrow, kWholeText, &area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    return true;
}

void NDropDownButton::EnableSkin(bool enable)
{
    m_bSkinEnabled = enable;
}

void NDropDownButton::DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody<NButtonEx>(*this).DrawNormal(*item, *state, m_bSkinEnabled);
}

void NDropDownButton::DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody<NButtonEx>(*this).DrawFlat(*item, *state, m_bSkinEnabled);
}
