#include <norvane/gui/controls/combo_list_box.h>

#include <norvane/base/geometry.h>
#include <norvane/gui/controls/combo_box.h>

#include "gui/controls/binding_watch.h"
#include "gui/controls/send_message.h"

using namespace norvane;

void NComboListBox::SetParentCombo(NComboBox* combo)
{
    m_pParentCombo = combo;
}

bool NComboListBox::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return NWnd::Create(L"LISTBOX", L"", style, rect, parent, id);
}

bool NComboListBox::DestroyWindow()
{
    return NWnd::DestroyWindow();
}

LRESULT NComboListBox::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const BindingWatch watch(*this);
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, NPoint::FromLParam(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(wParam, NPoint::FromLParam(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(wParam, NPoint::FromLParam(lParam));
        break;
    case WM_KEYDOWN:
        OnKeyDown(wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    }
    return watch.IsGone() ? 0 : NWnd::WndProc(window, message, wParam, lParam);
}

void NComboListBox::OnMouseMove(unsigned, POINT point)
{
    SelectItemAt(point);
}

void NComboListBox::OnLButtonUp(unsigned, POINT point)
{
    SelectItemAt(point);
    Close(ComboCommand::Chosen);
}

void NComboListBox::OnKeyDown(unsigned key, unsigned, unsigned)
{
    if (key == VK_RETURN)
        Close(ComboCommand::Chosen);
    else if (key == VK_ESCAPE || key == VK_F4)
        Close(ComboCommand::Closed);
}

void NComboListBox::SelectItemAt(POINT point)
{
    const LRESULT item = Send(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const bool missed = HIWORD(item) != 0;
    if (!missed && item != Send(m_hWnd, LB_GETCURSEL))
        Send(m_hWnd, LB_SETCURSEL, item);
}

void NComboListBox::Close(unsigned code)
{
    NComboBox::HideActiveDropDown();
    if (m_pParentCombo)
        m_pParentCombo->SendListMessage(code);
}
