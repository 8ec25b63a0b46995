/*
 * Wraps the system status bar control and draws it in the host's skin when there is one. Messages,
 * clicks and painting go through a StatusBarBody made for each call, which calls back into the
 * handlers here; skinned painting reaches DrawPane once for each part. The icon handle is only
 * borrowed: copies share it and nothing here destroys it.
 */
#include <norvane/gui/controls/status_bar.h>

#include "gui/controls/status_bar_body.h"

#include <climits>

using namespace norvane;

NStatusBar::NStatusBar()
{
    StatusBarBody(*this).CreateBackBuffer();
}

// Starts from the default constructor, since the assignment leaves the back buffer out and the
// copy needs its own.
NStatusBar::NStatusBar(const NStatusBar& other) : NStatusBar()
{
    *this = other;
}

NStatusBar& NStatusBar::operator=(const NStatusBar& other)
{
    NWnd::operator=(other);
    m_nNotifyMessage = other.m_nNotifyMessage;
    m_nProgressBarState = other.m_nProgressBarState;
    SetIcon(other.m_hIcon);
    return *this;
}

NStatusBar::~NStatusBar() = default;

bool NStatusBar::Install(HWND window)
{
    return StatusBarBody(*this).Install(window);
}

LRESULT NStatusBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return StatusBarBody(*this).WndProc(window, message, wParam, lParam);
}

bool NStatusBar::OnEraseBkgnd(HDC)
{
    return false;
}

void NStatusBar::OnSize(int, int width, int height)
{
    GrowBackBuffer(m_oBackBuffer, {width, height});
}

void NStatusBar::OnPaint(HDC dc)
{
    // With INT_MIN no part is too narrow to be drawn.
    StatusBarBody(*this).Paint(dc, INT_MIN);
}

void NStatusBar::OnLButtonDown(unsigned, POINT point)
{
    StatusBarBody(*this).ReportLeftClick(point);
}

void NStatusBar::OnRButtonDown(unsigned, POINT point)
{
    StatusBarBody(*this).ReportRightClick(point);
}

bool NStatusBar::UseSkin() const
{
    return IsStatusBarSkinned();
}

bool NStatusBar::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return StatusBarBody(*this).Create(style, rect, parent, id);
}

bool NStatusBar::DrawItem(DRAWITEMSTRUCT* item)
{
    return StatusBarBody(*this).DrawItem(item);
}

void NStatusBar::SetIcon(HICON icon)
{
    StatusBarBody(*this).SetIcon(icon);
}

void NStatusBar::SetNotifyMessage(unsigned message)
{
    m_nNotifyMessage = message;
}

void NStatusBar::SetProgressBarState(NStatusBarState state)
{
    m_nProgressBarState = state;
}

void NStatusBar::UpdateSysColor() {}

void NStatusBar::DrawPane(HDC dc, RECT* rect, int part)
{
    if (!dc || !rect)
        return;
    if (part == kMainPart)
        return DrawMainPart(m_hWnd, dc, *rect, m_hIcon, false);

    // Part 1 has no pane record, so it ends here with nothing but its frame.
    const NComPtr<NIStatusBarItemData4> pane = PaneOfPart(part);
    if (!pane)
        return;
    const unsigned style = pane->GetPaneStyle();
    // An owner-drawn pane does everything itself; its icon and text flags are not looked at.
    if (style & PaneStyle::OwnerDraw)
        return pane->OnPaneDraw(dc, rect);

    if (style & PaneStyle::Icon) {
        const bool centered = style & PaneStyle::CenterIcon;
        const SIZE extent{centered ? rect->right : rect->left + kPaneIconSize, rect->bottom};
        DrawPaneIcon(dc, pane->GetPaneIconHandle(), PaneIconPosition(*rect, centered), extent);
    }
    DrawPaneText(dc, *rect, *pane.Get(), style, kPaneTextFormat | DT_NOCLIP);
}
