#include <norvane/gui/skin/frame_skin_manager.h>

#include <norvane/os/misc.h>

#include "gui/skin/frame_geometry.h"
#include "gui/skin/frame_window.h"
#include "gui/window/window_tools.h"
#include "os/language.h"

#include <algorithm>
#include <utility>

using namespace norvane;

namespace {

/// Makes DefWindowProc() open the window menu at the screen point in lParam. The Windows headers have no name for it.
constexpr UINT kPopUpWindowMenu = 0x313;

struct ToolTipTexts {
    const wchar_t* normal;
    const wchar_t* maximized;
};

constexpr struct {
    UINT type;
    ToolTipTexts japanese, english;
} kButtons[] = {
    {SysButtonType::Close, {L"閉じる", L"閉じる"}, {L"Close", L"Close"}},
    {SysButtonType::Maximize, {L"最大化", L"元に戻す (縮小)"}, {L"Maximize", L"Restore Down"}},
    {SysButtonType::Minimize, {L"最小化", L"最小化"}, {L"Minimize", L"Minimize"}},
};

void OpenWindowMenu(HWND window, NPoint screenPoint)
{
    PostMessageW(window, kPopUpWindowMenu, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
}

} // namespace

void NFrameSkinManager::CreateSystemButton()
{
    DestroySystemButton();

    const bool inJapanese = NMisc::GetOSLocaleLangID() == kLangJapanese;
    // A derived manager's DestroySystemButton() may have left the old ones.
    m_oButtons.count = 0;
    for (const auto& [type, japanese, english] : kButtons) {
        const ToolTipTexts& texts = inJapanese ? japanese : english;
        NSysButton& button = m_oButtons.buttons[m_oButtons.count++] = NSysButton(type);
        button.LoadMetrics();
        button.SetToolTipText(texts.normal, texts.maximized);
    }
    PlaceButtons();
}

void NFrameSkinManager::DestroySystemButton()
{
    const bool tracking = m_nHotButton != SysButtonType::None || m_nPressedButton != SysButtonType::None;
    m_nHotButton = m_nPressedButton = SysButtonType::None;
    m_oButtons = ButtonList();

    HideToolTip();
    m_oToolTip.target = m_oToolTip.lastButton = nullptr;
    if (tracking)
        MyReleaseCapture();
}

NSysButton* NFrameSkinManager::GetSysButton(UINT type)
{
    NSysButton* const found = std::ranges::find(m_oButtons, type, &NSysButton::GetType);
    return found != m_oButtons.end() ? found : nullptr;
}

int NFrameSkinManager::ButtonAlignment()
{
    NIFrameSkin* const skin = FrameSkin();
    if (skin && m_nButtonAlignment == SkinAlignment::None)
        m_nButtonAlignment = skin->GetCaptionButtonAlignment();
    return m_nButtonAlignment;
}

void NFrameSkinManager::PlaceButtons()
{
    const NRect caption = GetCaptionRect();
    for (NSysButton& button : m_oButtons)
        button.SetRect(PlaceCaptionButton(caption, ButtonAlignment(), button.GetOffset(), button.GetSize()));
}

void NFrameSkinManager::UpdateCaption()
{
    PlaceButtons();
    // A null window would stand for the whole desktop.
    if (m_hWnd)
        RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawFrameNow);
}

NRect NFrameSkinManager::ButtonHitRect(NSysButton& button)
{
    // The caption of a maximized window is wider than the window by its two hidden borders.
    if (!IsZoomed(m_hWnd) || ButtonAlignment() != SkinAlignment::Right)
        return button.GetRect();
    const NRect thickness = GetFrameRect();
    return button.GetRect().Moved(thickness.left + thickness.right, 0);
}

NSysButton* NFrameSkinManager::ButtonAt(NPoint captionPoint)
{
    for (NSysButton& button : m_oButtons) {
        if (ButtonHitRect(button).Contains(captionPoint))
            return &button;
    }
    return nullptr;
}

NSysButton* NFrameSkinManager::GetSysButtonByCursor(const POINT* clientPoint)
{
    const NPoint point = clientPoint ? NPoint(*clientPoint) : ToClient(m_hWnd, CursorPosition());
    NSysButton* const button = ButtonAt(ToCaptionPoint(point));
    if (!button)
        m_oToolTip.popped = false;
    return button;
}

void NFrameSkinManager::RedrawCaptionButton(NSysButton* button)
{
    if (!button)
        return;
    const NRect hiddenBorders = IsZoomed(m_hWnd) ? GetFrameRect() : NRect();
    m_rcRepaint = ButtonHitRect(*button).Moved(-hiddenBorders.left, -hiddenBorders.top);
    SendMessageW(m_hWnd, WM_NCPAINT, 0, 0);
    m_rcRepaint = NRect();
    UpdateWindow(m_hWnd);
}

void NFrameSkinManager::OnTrackCaptionButtons(NPoint screenPoint)
{
    NSysButton* const button = GetSysButton(OnNcHitTest(screenPoint));
    const bool hot = button && button->IsEnabled();
    const UINT wasHot = std::exchange(m_nHotButton, hot ? button->GetType() : SysButtonType::None);
    if (hot)
        button->SetHot(true);
    if (m_nHotButton == wasHot)
        return;

    RedrawCaptionButton(button);
    if (NSysButton* const left = GetSysButton(wasHot)) {
        left->SetHot(false);
        RedrawCaptionButton(left);
    }

    // Without the capture, no message would tell that the cursor has left a button at the window's edge.
    if (m_nPressedButton != SysButtonType::None)
        return;
    if (!hot)
        MyReleaseCapture();
    else if (wasHot == SysButtonType::None)
        SetCapture(m_hWnd);
}

void NFrameSkinManager::StopCaptionButtonsTracking()
{
    const auto stop = [this](UINT& type, void (NSysButton::*setState)(bool)) {
        if (type == SysButtonType::None)
            return;
        NSysButton* const button = GetSysButton(std::exchange(type, SysButtonType::None));
        MyReleaseCapture();
        if (button) {
            (button->*setState)(false);
            RedrawCaptionButton(button);
        }
    };
    stop(m_nPressedButton, &NSysButton::SetPressed);
    stop(m_nHotButton, &NSysButton::SetHot);
}

bool NFrameSkinManager::MyReleaseCapture()
{
    HideToolTip();
    m_oToolTip.popped = false;
    return ReleaseCapture();
}

void NFrameSkinManager::PressHotButton()
{
    NSysButton* const button = GetSysButton(m_nHotButton);
    if (!button)
        return;
    m_nPressedButton = m_nHotButton;
    button->SetPressed(true);
    RedrawCaptionButton(button);
}

void NFrameSkinManager::OnNcMouseMove(UINT, NPoint screenPoint)
{
    OnTrackCaptionButtons(screenPoint);
}

void NFrameSkinManager::OnMouseMove(UINT, NPoint clientPoint)
{
    OnTrackCaptionButtons(ToScreen(m_hWnd, clientPoint));
    WorkToolTip(clientPoint);
}

void NFrameSkinManager::OnNcLButtonDown(UINT, NPoint screenPoint)
{
    NSysButton* const button = GetSysButton(OnNcHitTest(screenPoint));
    if (!button || !button->IsEnabled())
        return;
    m_nHotButton = button->GetType();
    button->SetHot(true);
    PressHotButton();
}

void NFrameSkinManager::OnLButtonDown(UINT, NPoint)
{
    PressHotButton();
    // A click does not activate a window that holds the capture.
    PostMessageW(m_hWnd, WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(m_hWnd));
}

void NFrameSkinManager::OnNcLButtonUp(UINT hit, NPoint screenPoint)
{
    OnLButtonUp(hit, screenPoint);
}

void NFrameSkinManager::OnLButtonUp(UINT, NPoint)
{
    if (const UINT command = CaptionButtonCommand(m_nPressedButton, WindowStyle(m_hWnd))) {
        const bool releasedOverItself = m_nHotButton == m_nPressedButton;
        StopCaptionButtonsTracking();
        if (releasedOverItself)
            PostMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
    }
    if (m_nCaptionHit == HTSYSMENU)
        OpenWindowMenu(m_hWnd, ToScreen(m_hWnd, NPoint()));
}

void NFrameSkinManager::OnNcRButtonUp(UINT, NPoint screenPoint)
{
    if (CaptionArea().Contains(ToCaptionPoint(ToClient(m_hWnd, screenPoint))))
        OpenWindowMenu(m_hWnd, screenPoint);
}

void NFrameSkinManager::OnLButtonDblClk(UINT, NPoint)
{
    if (IsZoomed(m_hWnd))
        PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void NFrameSkinManager::OnRButtonUp(UINT, NPoint clientPoint)
{
    const NPoint screenPoint = ToScreen(m_hWnd, clientPoint);
    if (IsZoomed(m_hWnd) && OnNcHitTest(screenPoint) == HTCLIENT)
        OpenWindowMenu(m_hWnd, screenPoint);
}

bool NFrameSkinManager::IsSystemMenuEnabled(UINT command)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STATE;
    return GetMenuItemInfoW(GetSystemMenu(m_hWnd, FALSE), command, FALSE, &item) && !(item.fState & MFS_DISABLED);
}
