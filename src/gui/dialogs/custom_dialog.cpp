#include <norvane/gui/dialogs/custom_dialog.h>

#include "gui/dialogs/custom_dialog_body.h"

using namespace norvane;

using Body = CustomDialogBody;

NCustomDialog::NCustomDialog(HWND parent, const wchar_t* caption, unsigned height)
    : m_pBody(Body::Make(Body::Variant::Plain, parent, caption, height))
{}

NCustomDialog::NCustomDialog(const NCustomDialog& other) : m_pBody(Body::Copy(other.m_pBody)) {}

NCustomDialog& NCustomDialog::operator=(const NCustomDialog& other)
{
    Body::Assign(m_pBody, other.m_pBody);
    return *this;
}

NCustomDialog::~NCustomDialog()
{
    delete m_pBody;
}

int NCustomDialog::DoModal()
{
    return m_pBody ? m_pBody->Run(DialogProc, this) : Body::kCancelled;
}

INT_PTR CALLBACK NCustomDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return NoThrow([&] { return Body::Route<NCustomDialog>(dialog, message, wParam, lParam); });
}

void NCustomDialog::OnInitDialog()
{
    Forward(m_pBody, &Body::Open);
}

void NCustomDialog::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    Forward(m_pBody, &Body::DrawButtons, id, item);
}

void NCustomDialog::OnPaint(HDC dc)
{
    Forward(m_pBody, &Body::Paint, dc);
}

void NCustomDialog::OnDestroy()
{
    Forward(m_pBody, &Body::Close);
}

bool NCustomDialog::OnCommand(unsigned, long)
{
    return true;
}

void NCustomDialog::OnMouseMove(int, int x, int y)
{
    Forward(m_pBody, &Body::UpdateCursor, NPoint(x, y));
}

void NCustomDialog::OnLButtonDown(int, int x, int y)
{
    Forward(m_pBody, &Body::FollowLinks, NPoint(x, y));
}

HWND NCustomDialog::GetDlgItem(int id)
{
    return Forward(m_pBody, &Body::Control, id);
}

bool NCustomDialog::WasButtonPressed() const
{
    return Forward(m_pBody, &Body::WasButtonPressed);
}

void NCustomDialog::AddButtonInfo(unsigned width, const wchar_t* caption, unsigned imageIndex)
{
    Forward(m_pBody, &Body::AddButton, width, caption, imageIndex);
}

void NCustomDialog::SetButtonFocus(unsigned index)
{
    Forward(m_pBody, &Body::SetButtonFocus, index);
}

void NCustomDialog::SetIcon(unsigned type)
{
    Forward(m_pBody, &Body::SetIcon, type);
}

void NCustomDialog::AddText(const NPoint& point, const wchar_t* text)
{
    AddTextEx(point, text, false, 0, nullptr);
}

void NCustomDialog::AddTextEx(const NPoint& point, const wchar_t* text, bool useColor, unsigned long color, HFONT font)
{
    Forward(m_pBody, &Body::AddText, point, text, useColor, color, font);
}

void NCustomDialog::AddLink(const NPoint& point, const wchar_t* text, const wchar_t* address, bool useColor,
                            unsigned long color, HFONT font)
{
    Forward(m_pBody, &Body::AddLink, point, text, address, useColor, color, font);
}
