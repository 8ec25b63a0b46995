#include <norvane/gui/controls/combo_edit.h>

#include <norvane/gui/controls/combo_box.h>
#include <norvane/gui/gdi/window_dc.h>
#include <norvane/os/misc.h>

#include "gui/controls/binding_watch.h"
#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/window/hover_poll.h"
#include "gui/window/window_tools.h"

#include <utility>

using namespace norvane;

namespace {

/// From the edit's coordinates to those that the combo box is given for a mouse move.
constexpr int kMoveOffset = 2;

/// The click that focuses an edit selects all its text. Until the button is up, moves must not undo that.
bool s_bHoldingSelection = false;

struct Selection {
    DWORD start = 0;
    DWORD end = 0;
};

Selection SelectionOf(HWND edit)
{
    Selection selection;
    Send(edit, EM_GETSEL, &selection.start, &selection.end);
    return selection;
}

/// Posted, so that it follows the edit's own handling of the click.
void SelectAllLater(NWnd& edit)
{
    edit.PostMessageW(EM_SETSEL, 0, -1);
}

} // namespace

void NComboEdit::SetParentCombo(NComboBox* combo)
{
    m_pParentCombo = combo;
}

void NComboEdit::SetIdleText(const wchar_t* text)
{
    m_strIdleText = text;
}

LRESULT NComboEdit::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const BindingWatch watch(*this);
    switch (message) {
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KEYDOWN:
        OnKeyDown(wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_PAINT:
        if (GetFocus() == window)
            break;
        PaintWithoutFocus(NPaintDC(window));
        return TRUE;
    case WM_ERASEBKGND:
        if (GetFocus() == window)
            break;
        return TRUE;
    case WM_CANCELMODE:
    case WM_LBUTTONUP:
        if (std::exchange(s_bHoldingSelection, false))
            ReleaseCapture();
        break;
    case WM_MOUSEMOVE:
        if (s_bHoldingSelection)
            return TRUE;
        if (const NPoint point = NPoint::FromLParam(lParam); m_pParentCombo)
            m_pParentCombo->OnMouseMove(wParam, {point.x + kMoveOffset, point.y + kMoveOffset});
        break;
    case WM_LBUTTONDBLCLK:
        SelectAllLater(*this);
        return TRUE;
    case WM_RBUTTONDOWN:
        if (SelectionOf(window).end == 0)
            Send(window, EM_SETSEL, 0, -1);
        break;
    case WM_PASTE:
        if (const Selection selection = SelectionOf(window); selection.start == selection.end)
            break;
        PasteOverSelection();
        return TRUE;
    }
    return watch.IsGone() ? 0 : NWnd::WndProc(window, message, wParam, lParam);
}

void NComboEdit::OnKeyDown(unsigned key, unsigned, unsigned)
{
    if (key != VK_F4 || !m_pParentCombo)
        return;
    const HWND combo = m_pParentCombo->GetHwnd();
    m_pParentCombo->ShowDropWnd();
    ::SetFocus(combo);
}

void NComboEdit::OnSetFocus(HWND)
{
    if (!NMisc::IsRightButtonDown(false)) {
        if (!NMisc::IsLeftButtonDown(false)) {
            SelectAllLater(*this);
        } else if (IsCursorOver(m_hWnd)) {
            SelectAllLater(*this);
            s_bHoldingSelection = true;
            SetCapture();
        }
    }
    if (m_pParentCombo)
        m_pParentCombo->OnEditFocusChange(ComboSlot::EditFocused);
}

void NComboEdit::OnKillFocus(HWND)
{
    if (m_pParentCombo)
        m_pParentCombo->OnEditFocusChange(ComboSlot::EditUnfocused);
}

void NComboEdit::PaintWithoutFocus(HDC dc)
{
    // A new text invalidates only the edit, and would be drawn over the old one.
    EraseWithParent(m_hWnd, dc);

    const NSelectObjectGuard font(dc, GetFont());
    const TextStyleGuard style(dc, GetSysColor(COLOR_WINDOWTEXT));
    NRect place = ClientRectOf(m_hWnd);
    ++place.left;
    --place.bottom;
    DrawTextW(dc, GetWindowTextW().c_str(), kWholeText, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void NComboEdit::PasteOverSelection()
{
    const HWND window = m_hWnd;
    NWnd::WndProc(window, WM_PASTE, 0, 0);

    // By way of the start, so that a short text is not left scrolled out of sight.
    const DWORD end = SelectionOf(window).end;
    Send(window, EM_SETSEL, 0, 0);
    Send(window, EM_SETSEL, end, end);
}
