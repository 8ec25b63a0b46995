#include <norvane/gui/controls/tool_bar.h>

#include "gui/controls/tool_bar_painter.h"

using namespace norvane;

NToolBar::NToolBar() = default;

NToolBar::~NToolBar() = default;

bool NToolBar::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return CreateToolBar(*this, style, rect, parent, id);
}

bool NToolBar::CustomDraw(unsigned, LPARAM notification, LRESULT* result)
{
    const ToolBarPainter painter(m_hWnd, notification, m_bAutoHideDropDown, nullptr);
    return painter.Paint(result, [this] { return GetDropDownWidth(); });
}

int NToolBar::GetDropDownWidth()
{
    return DropDownWidth(m_nDropDownWidth);
}

void NToolBar::UpdateSysColor()
{
    m_nDropDownWidth = kDropDownNotMeasured;
}

void NToolBar::AutoHideDropDown(bool hide)
{
    m_bAutoHideDropDown = hide;
}

bool NToolBar::IsAutoHideDropDown() const
{
    return m_bAutoHideDropDown;
}
