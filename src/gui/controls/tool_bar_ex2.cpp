#include <norvane/gui/controls/tool_bar_ex2.h>

#include "gui/controls/tool_bar_painter.h"
#include "gui/window/window_tools.h"

using namespace norvane;

NToolBarEx2::NToolBarEx2() = default;

LRESULT NToolBarEx2::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> painted = PaintThroughBackBuffer(*this, message, lParam))
        return *painted;
    return NToolBarEx::WndProc(window, message, wParam, lParam);
}

bool NToolBarEx2::CustomDraw(unsigned id, LPARAM notification, LRESULT* result)
{
    const ToolBarPainter painter(m_hWnd, notification, m_bAutoHideDropDown, &m_oImageLists);
    if (!(m_bGlass || m_bCustomizing || m_bGlassArrow) || !painter.IsFromToolBar())
        return NToolBarEx::CustomDraw(id, notification, result);

    if (painter.Stage() == CDDS_ITEMPREPAINT && m_bCustomizing && !IsToolBarSkinned())
        return painter.DrawImage() && Answer(result, CDRF_SKIPDEFAULT);

    if (painter.Stage() == CDDS_ITEMPOSTPAINT && (!IsToolBarSkinned() || HasGlassSkin()) && painter.ShowsOwnImage()) {
        if (!painter.DrawGlassParts(m_bGlass && m_bCustomizing, m_bGlass && m_bGlassArrow))
            return false;
        if (m_bCustomizing)
            return Answer(result, CDRF_SKIPDEFAULT);
    }
    return NToolBarEx::CustomDraw(id, notification, result);
}

void NToolBarEx2::SetGlassMode(bool glass, bool glassArrow)
{
    m_bGlass = glass;
    m_bGlassArrow = glassArrow;
}

void NToolBarEx2::SetCustomizing(bool customizing)
{
    m_bCustomizing = customizing;
}
