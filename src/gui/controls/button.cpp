/*
 * Binds a plain owner-drawn button to ButtonBody, which is built anew for each forwarded call and
 * holds just a reference, so the flat style, the hover state and the glyph stay in the button. The
 * body calls back into the drawing steps here, and these lead into it again or on to the glyph
 * painter.
 */
#include <norvane/gui/controls/button.h>

#include "gui/controls/button_body.h"

using namespace norvane;

NButton::NButton() = default;
NButton::NButton(const NButton&) = default;
NButton& NButton::operator=(const NButton&) = default;

NButton::~NButton()
{
    ButtonBody(*this).ForgetHover();
}

bool NButton::Install(HWND window)
{
    return ButtonBody(*this).Install(window);
}

bool NButton::Uninstall()
{
    return ButtonBody(*this).Uninstall();
}

bool NButton::Create(const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return ButtonBody(*this).Create(title, style, rect, parent, id);
}

LRESULT NButton::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ButtonBody(*this).WndProc(window, message, wParam, lParam);
}

void NButton::OnMouseMove(UINT, POINT)
{
    // Neither argument matters: a move just starts the poll, and its timer ticks decide when the
    // button turns hot.
    StartHoverPoll(*this, m_oHover.polling);
}

bool NButton::OnEraseBkgnd(HDC dc)
{
    // False for a button that is not flat; ButtonBody::WndProc returns that as the message's
    // result, so default erasing is skipped too.
    return m_bFlat && EraseWithParent(m_hWnd, dc);
}

bool NButton::DrawItem(int, DRAWITEMSTRUCT* item)
{
    return ButtonBody(*this).DrawItem(item);
}

void NButton::DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawNormal(*item, *state);
}

void NButton::DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawFlat(*item, *state);
}

void NButton::DrawTheTitle(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawTitle(*item, *state);
}

void NButton::DrawTheIcon(HWND, HDC* dc, int hasText, RECT* item, RECT* text, int pressed, int)
{
    DrawButtonGlyph(*dc, m_oGlyph, nullptr, *item, pressed, hasText ? text : nullptr);
}

void NButton::SetIcon(HICON icon)
{
    // Replaces the whole descriptor, so an image list set earlier is forgotten.
    m_oGlyph = {.kind = NButtonGlyph::Icon, .icon = icon};
}

void NButton::SetImageList(HIMAGELIST images, int index)
{
    m_oGlyph = {.kind = NButtonGlyph::ImageList, .imageList = images, .index = index};
}

void NButton::SetFlatStyle(bool flat)
{
    m_bFlat = flat;
}

bool NButton::IsFlatStyle()
{
    return m_bFlat;
}
