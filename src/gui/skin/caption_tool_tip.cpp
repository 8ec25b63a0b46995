#include <norvane/gui/skin/frame_skin_manager.h>

#include "host/host_access.h"

#include <utility>

using namespace norvane;

namespace {

constexpr UINT kToolId = 1;

UINT StartTimer(HWND window, UINT id, DWORD period)
{
    return window && SetTimer(window, id, period, nullptr) ? id : 0;
}

void StopTimer(HWND window, UINT& timer)
{
    if (timer)
        KillTimer(window, std::exchange(timer, 0));
}

} // namespace

UINT NFrameSkinManager::s_uToolTip_InitAutoPopTimerId = 77;
UINT NFrameSkinManager::s_uToolTip_InitShowDelayTimerId = 79;
DWORD NFrameSkinManager::s_dwToolTip_MonitoringTime = 100;
DWORD NFrameSkinManager::s_dwToolTip_AutoPopTime = 4000;
DWORD NFrameSkinManager::s_dwToolTip_ShowDelayTime = 1000;

void NFrameSkinManager::WorkToolTip(NPoint clientPoint)
{
    ToolTip& tip = m_oToolTip;
    NSysButton* const button = GetSysButtonByCursor(&clientPoint);
    if (!button) {
        HideToolTip();
        return;
    }
    if (tip.showTimer || (tip.control.IsWindowVisible() && tip.control.GetToolCount() > 0))
        return;

    StopTimer(m_hWnd, tip.autoPopTimer);
    tip.target = button;
    tip.targetMaximized = IsZoomed(m_hWnd);
    tip.showTimer = StartTimer(m_hWnd, s_uToolTip_InitShowDelayTimerId, s_dwToolTip_ShowDelayTime);
}

bool NFrameSkinManager::OnTimer(UINT id)
{
    ToolTip& tip = m_oToolTip;
    if (tip.showTimer && id == tip.showTimer) {
        TimerTooltipCallback(true);
        if (tip.showTimer)
            tip.showTimer = StartTimer(m_hWnd, tip.showTimer, s_dwToolTip_MonitoringTime);
        return true;
    }
    if (tip.autoPopTimer && id == tip.autoPopTimer) {
        TimerTooltipCallback(false);
        return true;
    }
    return false;
}

void NFrameSkinManager::TimerTooltipCallback(bool show)
{
    ToolTip& tip = m_oToolTip;
    if (!show) {
        HideToolTip();
        tip.popped = true;
    }

    NSysButton* const button = GetSysButtonByCursor(nullptr);
    NSysButton* const previous = std::exchange(tip.lastButton, button);
    if (!button || (tip.popped && button == previous))
        return;
    tip.popped = false;

    const NString text = button->GetToolTipText(tip.targetMaximized);
    // The tooltip window goes with the main window that it was made for.
    if (!IsWindow(tip.control.GetSafeHwnd()) && !CreateToolTip(text))
        return;

    const bool changed = !tip.control.IsWindowVisible() || !(text == tip.control.GetText(kToolId));
    if (changed)
        tip.control.UpdateTipText(kToolId, text.c_str());
    tip.control.TrackActivate(kToolId, true);
    tip.control.Update();
    if (changed)
        tip.autoPopTimer = StartTimer(m_hWnd, s_uToolTip_InitAutoPopTimerId, s_dwToolTip_AutoPopTime);
}

bool NFrameSkinManager::CreateToolTip(const NString& text)
{
    NToolTipCtrl& control = m_oToolTip.control;
    const HWND owner = HostMainWindow() ? HostMainWindow() : m_hWnd;
    if (!control.Create(owner, owner, 0, TTS_ALWAYSTIP))
        return false;

    control.AddTool(kToolId, text.c_str());
    // A tool that covered the client area would show a button's name wherever the cursor came to rest there.
    const NRect nowhere;
    control.SetToolRect(kToolId, &nowhere);
    control.SetToolTips();
    return true;
}

void NFrameSkinManager::HideToolTip()
{
    if (m_oToolTip.control)
        m_oToolTip.control.TrackActivate(kToolId, false);
    StopTimer(m_hWnd, m_oToolTip.showTimer);
    StopTimer(m_hWnd, m_oToolTip.autoPopTimer);
}
