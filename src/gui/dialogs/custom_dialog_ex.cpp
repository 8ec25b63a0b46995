#include <norvane/gui/dialogs/custom_dialog_ex.h>

#include "gui/dialogs/custom_dialog_body.h"

using namespace norvane;

using Body = CustomDialogBody;

NCustomDialogEx::NCustomDialogEx(HWND parent, const wchar_t* caption, unsigned height)
    : m_pBody(Body::Make(Body::Variant::Extended, parent, caption, height))
{}

NCustomDialogEx::NCustomDialogEx(const NCustomDialogEx& other) : m_pBody(Body::Copy(other.m_pBody)) {}

NCustomDialogEx& NCustomDialogEx::operator=(const NCustomDialogEx& other)
{
    Body::Assign(m_pBody, other.m_pBody);
    return *this;
}

NCustomDialogEx::~NCustomDialogEx()
{
    delete m_pBody;
}

int NCustomDialogEx::DoModal()
{
    return m_pBody ? m_pBody->Run(DialogProc, this) : Body::kCancelled;
}

INT_PTR CALLBACK NCustomDialogEx::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return NoThrow([&] { return Body::Route<NCustomDialogEx>(dialog, message, wParam, lParam); });
}

void NCustomDialogEx::OnInitDialog()
{
    Forward(m_pBody, &Body::Open);
}

void NCustomDialogEx::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    Forward(m_pBody, &Body::DrawButtons, id, item);
}

void NCustomDialogEx::OnPaint(HDC dc)
{
    Forward(m_pBody, &Body::Paint, dc);
}

void NCustomDialogEx::OnDestroy()
{
    Forward(m_pBody, &Body::Close);
}

bool NCustomDialogEx::OnCommand(unsigned, long)
{
    return true;
}

void NCustomDialogEx::OnMouseMove(int, int x, int y)
{
    Forward(m_pBody, &Body::UpdateCursor, NPoint(x, y));
}

void NCustomDialogEx::OnLButtonDown(int, int x, int y)
{
    Forward(m_pBody, &Body::FollowLinks, NPoint(x, y));
}

HWND NCustomDialogEx::GetDlgItem(int id)
{
    return Forward(m_pBody, &Body::Control, id);
}

void NCustomDialogEx::AddButtonInfo(unsigned width, const wchar_t* caption, unsigned imageIndex)
{
    Forward(m_pBody, &Body::AddButton, width, caption, imageIndex);
}

void NCustomDialogEx::SetButtonFocus(unsigned index)
{
    Forward(m_pBody, &Body::SetButtonFocus, index);
}

void NCustomDialogEx::SetIcon(unsigned type)
{
    Forward(m_pBody, &Body::SetIcon, type);
}

void NCustomDialogEx::AddText(const NPoint& point, const wchar_t* text)
{
    AddTextEx(point, text, false, 0, nullptr);
}

void NCustomDialogEx::AddTextEx(const NPoint& point, const wchar_t* text, bool useColor, unsigned long color,
                                HFONT font)
{
    Forward(m_pBody, &Body::AddText, point, text, useColor, color, font);
}

void NCustomDialogEx::AddLink(const NPoint& point, const wchar_t* text, const wchar_t* address, bool useColor,
                              unsigned long color, HFONT font)
{
    Forward(m_pBody, &Body::AddLink, point, text, address, useColor, color, font);
}

void NCustomDialogEx::SetWidth(unsigned width)
{
    Forward(m_pBody, &Body::SetWidth, width);
}

void NCustomDialogEx::SetButtonsRightAlign()
{
    Forward(m_pBody, &Body::AlignButtonsRight);
}

void NCustomDialogEx::AddImageInfo(const NPoint& point, NIImage* image)
{
    Forward(m_pBody, &Body::AddImage, point, image);
}

void NCustomDialogEx::ReleaseImage(const NImageInfo& item)
{
    NfxGuardedRelease(item.image);
}
