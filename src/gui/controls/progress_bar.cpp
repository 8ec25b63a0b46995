#include <norvane/gui/controls/progress_bar.h>

#include <norvane/gui/gdi/window_dc.h>

#include "gui/controls/send_message.h"
#include "gui/theme/theme_access.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <commctrl.h>

using namespace norvane;

namespace {

int Percentage(int position, int limit)
{
    return limit == 0 ? 0 : static_cast<int>(position * 100LL / limit);
}

} // namespace

bool NProgressBar::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    if (!NWnd::Create(PROGRESS_CLASSW, L"", style, rect, parent, id))
        return false;
    EraseAgainOnceBound(m_hWnd);
    UpdateSysColor();
    return true;
}

void NProgressBar::UpdateSysColor()
{
    const LONG before = GetWindowLongW(GWL_EXSTYLE);
    const LONG after = UseSkin() || Themes().IsLoaded() ? before & ~WS_EX_STATICEDGE : before | WS_EX_STATICEDGE;
    if (after == before)
        return;
    SetWindowLongW(GWL_EXSTYLE, after);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT NProgressBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && UseSkin()) {
        OnPaint(NPaintDC(window));
        return 0;
    }
    if (message == WM_ERASEBKGND && UseSkin())
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    return NWnd::WndProc(window, message, wParam, lParam);
}

bool NProgressBar::UseSkin()
{
    const auto skin = HostService<NISkinService>();
    return skin && skin->IsProgressBarSkinned();
}

bool NProgressBar::OnEraseBkgnd(HDC dc)
{
    const auto skin = HostService<NISkinService>();
    if (!skin || !skin->IsProgressBarSkinned())
        return false;
    const NRect client = ClientRectOf(m_hWnd);
    skin->DrawProgressBackground(dc, &client);
    return true;
}

void NProgressBar::OnPaint(HDC dc)
{
    const auto skin = HostService<NISkinService>();
    if (!skin)
        return;
    const NRect client = ClientRectOf(m_hWnd);
    skin->DrawProgressBar(dc, &client, Percentage(Send<int>(m_hWnd, PBM_GETPOS), Send<int>(m_hWnd, PBM_GETRANGE)));
}
