#include <norvane/gui/controls/tool_bar_ex.h>

#include "gui/controls/send_message.h"
#include "gui/controls/tool_bar_painter.h"

using namespace norvane;

namespace {

/// The release of the left button is not among these: it must end the press that began before the right one.
bool IsClickWhileOtherButtonHeld(UINT message, WPARAM keys)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return keys & MK_RBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return keys & MK_LBUTTON;
    default:
        return false;
    }
}

} // namespace

NToolBarEx::NToolBarEx() = default;

NToolBarEx::NToolBarEx(const NToolBarEx& other) = default;

NToolBarEx& NToolBarEx::operator=(const NToolBarEx& other) = default;

NToolBarEx::~NToolBarEx() = default;

LRESULT NToolBarEx::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsClickWhileOtherButtonHeld(message, wParam) && Send(window, TB_GETHOTITEM) >= 0)
        return 0;
    return NWnd::WndProc(window, message, wParam, lParam);
}

bool NToolBarEx::CustomDraw(unsigned, LPARAM notification, LRESULT* result)
{
    const ToolBarPainter painter(m_hWnd, notification, m_bAutoHideDropDown, &m_oImageLists);
    return painter.Paint(result, [this] { return GetDropDownWidth(); });
}

int NToolBarEx::GetDropDownWidth()
{
    return DropDownWidth(m_nDropDownWidth);
}

void NToolBarEx::UpdateSysColor()
{
    m_nDropDownWidth = kDropDownNotMeasured;
}

bool NToolBarEx::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return CreateToolBar(*this, style, rect, parent, id);
}

bool NToolBarEx::IsAutoHideDropDown() const
{
    return m_bAutoHideDropDown;
}

void NToolBarEx::AutoHideDropDown(bool hide)
{
    m_bAutoHideDropDown = hide;
}

void NToolBarEx::SetHImageList(HIMAGELIST list)
{
    m_oImageLists.handles[kNormalList] = list;
}

void NToolBarEx::SetHHotImageList(HIMAGELIST list)
{
    m_oImageLists.handles[kHotList] = list;
}

void NToolBarEx::SetHDisabledImageList(HIMAGELIST list)
{
    m_oImageLists.handles[kDisabledList] = list;
}

void NToolBarEx::SetImageListEx(NIImageListEx* list)
{
    m_oImageLists.objects[kNormalList] = NComPtr<NIImageListEx>::Share(list);
}

void NToolBarEx::SetHotImageListEx(NIImageListEx* list)
{
    m_oImageLists.objects[kHotList] = NComPtr<NIImageListEx>::Share(list);
}

void NToolBarEx::SetDisabledImageListEx(NIImageListEx* list)
{
    m_oImageLists.objects[kDisabledList] = NComPtr<NIImageListEx>::Share(list);
}
