/*
 * Binds the extended button to the same ButtonBody as NButton and adds a third glyph source, an
 * NIImageListEx. The glyph's kind selects the source at paint time, when DrawTheIcon hands the
 * descriptor and the extra list to the painter together.
 */
#include <norvane/gui/controls/button_ex.h>

#include "gui/controls/button_body.h"

using namespace norvane;

NButtonEx::NButtonEx() = default;
NButtonEx::NButtonEx(const NButtonEx&) = default;
NButtonEx& NButtonEx::operator=(const NButtonEx&) = default;

NButtonEx::~NButtonEx()
{
    // Ends the poll while the members it works on still exist.
    ButtonBody(*this).ForgetHover();
}

bool NButtonEx::Install(HWND window)
{
    return ButtonBody(*this).Install(window);
}

bool NButtonEx::Uninstall()
{
    return ButtonBody(*this).Uninstall();
}

bool NButtonEx::Create(const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return ButtonBody(*this).Create(title, style, rect, parent, id);
}

LRESULT NButtonEx::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ButtonBody(*this).WndProc(window, message, wParam, lParam);
}

void NButtonEx::OnMouseMove(UINT, POINT)
{
    StartHoverPoll(*this, m_oHover.polling);
}

bool NButtonEx::OnEraseBkgnd(HDC dc)
{
    return m_bFlat && EraseWithParent(m_hWnd, dc);
}

bool NButtonEx::DrawItem(int, DRAWITEMSTRUCT* item)
{
    return ButtonBody(*this).DrawItem(item);
}

void NButtonEx::DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawNormal(*item, *state);
}

void NButtonEx::DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawFlat(*item, *state);
}

void NButtonEx::DrawTheTitle(DRAWITEMSTRUCT* item, NButtonState* state)
{
    ButtonBody(*this).DrawTitle(*item, *state);
}

void NButtonEx::DrawTheIcon(HWND, HDC* dc, int hasText, RECT* item, RECT* text, int pressed, int)
{
    // The text rectangle is passed on only with a title; a null one makes the painter centre the
    // glyph instead of indenting it.
    DrawButtonGlyph(*dc, m_oGlyph, m_pImageListEx.Get(), *item, pressed, hasText ? text : nullptr);
}

void NButtonEx::SetIcon(HICON icon)
{
    m_oGlyph = {.kind = NButtonGlyph::Icon, .icon = icon};
}

void NButtonEx::SetImageList(HIMAGELIST images, int index)
{
    // An NIImageListEx set earlier stays held, but the new kind keeps the painter from using it.
    m_oGlyph = {.kind = NButtonGlyph::ImageList, .imageList = images, .index = index};
}

void NButtonEx::SetImageListEx(NIImageListEx* images, int index)
{
    // The list lives in a member beside the descriptor, which carries just the kind and the index
    // for it. Both must be set together, because an index means nothing without its list.
    m_pImageListEx = NComPtr<NIImageListEx>::Share(images);
    m_oGlyph = {.kind = NButtonGlyph::ImageListEx, .index = index};
}

void NButtonEx::SetFlatStyle(bool flat)
{
    m_bFlat = flat;
}

bool NButtonEx::IsFlatStyle()
{
    return m_bFlat;
}
