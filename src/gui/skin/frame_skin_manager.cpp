#include <norvane/gui/skin/frame_skin_manager.h>

#include <norvane/formats/setting_manager.h>
#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "gui/skin/frame_geometry.h"
#include "gui/skin/frame_window.h"
#include "gui/theme/theme_access.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"
#include "os/registry_key.h"
#include "os/version.h"

#include <dwmapi.h>
#include <shellapi.h>

using namespace norvane;

namespace {

constexpr struct {
    UINT appBarEdge;
    unsigned edge;
} kScreenEdges[] = {{ABE_BOTTOM, Side::Bottom}, {ABE_TOP, Side::Top}, {ABE_LEFT, Side::Left}, {ABE_RIGHT, Side::Right}};

unsigned AutoHideEdges()
{
    unsigned edges = 0;
    for (const auto& [appBarEdge, edge] : kScreenEdges) {
        APPBARDATA bar{};
        bar.cbSize = sizeof(bar);
        bar.uEdge = appBarEdge;
        if (IsWindow(reinterpret_cast<HWND>(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &bar))))
            edges |= edge;
    }
    return edges;
}

/// Nothing before Windows 7, or when the registry does not tell.
std::optional<bool> IsSnappingActive()
{
    if (!IsNtAtLeast(6, 1))
        return std::nullopt;
    const auto value =
        RegistryKey::Open(HKEY_CURRENT_USER, L"Control Panel\\Desktop").ReadString(L"WindowArrangementActive");
    return value ? std::optional(*value == L"1") : std::nullopt;
}

NSetting* SkinDescription()
{
    NSettingManager* const settings = NfxGetSettingManager();
    const auto folder = HostFolderPath(HostFolder::Skin);
    return settings && folder ? settings->GetSetting((*folder + L"skin.ini").c_str()) : nullptr;
}

/// Under desktop composition, Windows would draw its own frame over the skin's.
void SetFrameRendering(HWND window, DWMNCRENDERINGPOLICY policy)
{
    if (IsCompositionEnabled())
        Themes().DwmSetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
}

void CallDefault(NFrameSkinManager::DefaultProc defaultProc, void* context, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (defaultProc)
        defaultProc(context, message, wParam, lParam, nullptr);
}

} // namespace

NFrameSkinManager::NFrameSkinManager() = default;
NFrameSkinManager::NFrameSkinManager(const NFrameSkinManager& other) = default;
NFrameSkinManager& NFrameSkinManager::operator=(const NFrameSkinManager& other) = default;

NFrameSkinManager::~NFrameSkinManager()
{
    HideToolTip();
}

void NFrameSkinManager::Initialize()
{
    OnSettingChangeImpl();
}

void NFrameSkinManager::Finalize() {}

void NFrameSkinManager::OnWindowCreate(HWND window)
{
    m_hWnd = window;
    CreateSystemButton();
}

void NFrameSkinManager::OnWindowDestroy() {}

void NFrameSkinManager::OnSkinChanged()
{
    if (IsFrameSkinEnabled())
        OnChangeFrameSkinManager(true);
    else if (m_bApplied)
        OnChangeFrameSkinManager(false);
}

bool NFrameSkinManager::IsFrameSkinEnabled()
{
    return EnabledFrameSkin() != nullptr;
}

bool NFrameSkinManager::OnClientFullScreenStateChanged(bool fullScreen)
{
    m_bFullScreen = fullScreen;
    if (!IsFrameSkinEnabled())
        return true;

    if (fullScreen)
        SetFullScreen(true);
    else
        OnChangeFrameSkinManager(true);
    return true;
}

bool NFrameSkinManager::IsWindowActive()
{
    return m_bActive;
}

bool NFrameSkinManager::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DefaultProc defaultProc,
                                   void* context, LRESULT* result)
{
    if (!IsFrameSkinEnabled())
        return false;
    if (!m_hWnd)
        m_hWnd = window;
    if (window != m_hWnd)
        return false;

    if (m_oToolTip.control)
        m_oToolTip.control.RelayEvent(window, message, wParam, lParam);

    LRESULT unwanted = 0;
    return Dispatch(message, wParam, lParam, defaultProc, context, result ? *result : unwanted);
}

bool NFrameSkinManager::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context,
                                 LRESULT& result)
{
    const auto handled = [&](LRESULT answer) {
        result = answer;
        return true;
    };
    const auto handledIf = [&](bool answer) {
        result = answer;
        return answer;
    };

    switch (message) {
    case WM_TIMER:
        return OnTimer(wParam) && handled(0);
    case WM_SIZE:
        m_eSizeState = SizeState::Sizing;
        OnSize(wParam, lParam, defaultProc, context);
        m_eSizeState = SizeState::Sized;
        return false;
    case WM_ACTIVATE:
        OnActivate(wParam, lParam, defaultProc, context);
        return handled(0);
    case WM_ERASEBKGND:
        return handledIf(OnEraseBkgnd(reinterpret_cast<HDC>(wParam)));
    case WM_SETTINGCHANGE:
        OnSettingChange(wParam, reinterpret_cast<const wchar_t*>(lParam));
        return false;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return false;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        return false;
    case WM_NCCREATE:
        OnNcCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return false;
    case WM_NCCALCSIZE:
        return handledIf(OnNcCalcSize(wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)));
    case WM_NCHITTEST: {
        const UINT hit = OnNcHitTest(NPoint::FromLParam(lParam));
        return hit != HTNOWHERE && handled(hit);
    }
    case WM_NCPAINT:
        OnNcPaint(wParam, lParam, defaultProc, context);
        return handled(0);
    case WM_NCACTIVATE:
        return handledIf(OnNcActivate(wParam, lParam, defaultProc, context));
    case WM_INITMENUPOPUP:
        return handledIf(OnInitMenuPopup(wParam, lParam, defaultProc, context));
    default:
        DispatchMouse(message, wParam, NPoint::FromLParam(lParam));
        return false;
    }
}

void NFrameSkinManager::DispatchMouse(UINT message, UINT wParam, NPoint point)
{
    static constexpr struct {
        UINT message;
        void (NFrameSkinManager::*handler)(UINT, NPoint);
    } kHandlers[] = {
        {WM_NCMOUSEMOVE, &NFrameSkinManager::OnNcMouseMove}, {WM_NCLBUTTONDOWN, &NFrameSkinManager::OnNcLButtonDown},
        {WM_NCLBUTTONUP, &NFrameSkinManager::OnNcLButtonUp}, {WM_NCRBUTTONUP, &NFrameSkinManager::OnNcRButtonUp},
        {WM_MOUSEMOVE, &NFrameSkinManager::OnMouseMove},     {WM_LBUTTONDOWN, &NFrameSkinManager::OnLButtonDown},
        {WM_LBUTTONUP, &NFrameSkinManager::OnLButtonUp},     {WM_LBUTTONDBLCLK, &NFrameSkinManager::OnLButtonDblClk},
        {WM_RBUTTONUP, &NFrameSkinManager::OnRButtonUp},
    };
    for (const auto& entry : kHandlers) {
        if (entry.message == message)
            (this->*entry.handler)(wParam, point);
    }
}

void NFrameSkinManager::OnSize(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context)
{
    const NRect rect = WindowRectOf(m_hWnd);
    WINDOWPOS position{m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_FRAMECHANGED};
    OnWindowPosChanging(&position);
    UpdateCaption();
    if (wParam != SIZE_MINIMIZED)
        CallDefault(defaultProc, context, WM_SIZE, wParam, lParam);
}

void NFrameSkinManager::OnWindowPosChanged(WINDOWPOS* position)
{
    if (!position || !(position->flags & SWP_FRAMECHANGED) || m_eSizeState == SizeState::NeverSized)
        return;
    OnWindowPosChanging(position);
    if (m_eSizeState == SizeState::Sizing)
        m_eSizeState = SizeState::NeverSized;
}

void NFrameSkinManager::OnWindowPosChanging(WINDOWPOS* position)
{
    if (m_bChangingFrame || !position || (position->flags & (SWP_NOSIZE | SWP_FRAMECHANGED)) == SWP_NOSIZE)
        return;
    m_bChangingFrame = true;
    m_bHasRegion = OnSetWindowRegion(NSize(position->cx, position->cy));
    m_bChangingFrame = false;
}

void NFrameSkinManager::OnActivate(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context)
{
    CallDefault(defaultProc, context, WM_ACTIVATE, wParam, lParam);
    if (LOWORD(wParam) == WA_CLICKACTIVE)
        UpdateWindow(m_hWnd);
}

bool NFrameSkinManager::OnNcActivate(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context)
{
    LRESULT active = FALSE;
    if (!IsWindowVisible(m_hWnd) || !defaultProc || !defaultProc(context, WM_NCACTIVATE, wParam, lParam, &active))
        return false;

    m_bActive = active != FALSE;
    SendMessageW(m_hWnd, WM_NCPAINT, 0, 0);
    const NRect nothing;
    RedrawWindow(m_hWnd, &nothing, nullptr, kRedrawFrameNow);
    return true;
}

bool NFrameSkinManager::OnNcCreate(CREATESTRUCTW*)
{
    OnChangeFrameSkinManager(true);
    return true;
}

bool NFrameSkinManager::OnEraseBkgnd(HDC)
{
    return true;
}

bool NFrameSkinManager::OnInitMenuPopup(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context)
{
    const bool windowMenu = HIWORD(lParam) != 0;
    if (windowMenu)
        CallDefault(defaultProc, context, WM_INITMENUPOPUP, wParam, lParam);
    return windowMenu;
}

void NFrameSkinManager::OnSettingChange(UINT, const wchar_t*)
{
    OnSettingChangeImpl();
}

void NFrameSkinManager::OnSettingChangeImpl()
{
    if (NMisc::IsWin9X())
        return;
    m_nAutoHideEdges = AutoHideEdges();
    m_bSnapping = NoThrow(IsSnappingActive).value_or(m_bSnapping);
}

bool NFrameSkinManager::ModifyStyle(UINT remove, UINT add, UINT flags)
{
    const UINT style = WindowStyle(m_hWnd);
    const UINT newStyle = (style & ~remove) | add;
    if (newStyle == style)
        return false;

    SetWindowLongW(m_hWnd, GWL_STYLE, newStyle);
    if (flags)
        PlaceWindow(m_hWnd, NRect(), flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return true;
}

void NFrameSkinManager::SetFullScreen(bool on)
{
    if (on)
        PlaceWindow(m_hWnd, NearestMonitor(m_hWnd).whole, SWP_FRAMECHANGED);
}

void NFrameSkinManager::OnChangeFrameSkinManager(bool enable)
{
    const NSize windowSize = WindowRectOf(m_hWnd).Size();
    const UINT style = WindowStyle(m_hWnd);
    m_bApplied = enable;
    if (enable) {
        ApplySkin(windowSize, style);
        if (!LoadTitleTextHeight())
            return;
    } else {
        RemoveSkin(windowSize, style);
    }
    SetFrameRendering(m_hWnd, enable ? DWMNCRP_DISABLED : DWMNCRP_USEWINDOWSTYLE);
    UpdateCaption();
}

void NFrameSkinManager::ApplySkin(NSize windowSize, UINT style)
{
    m_rcIcon = NRect();
    m_rcThickness = NRect();
    m_rcParts.fill(NRect());
    m_nButtonAlignment = SkinAlignment::None;

    if ((style & WS_CAPTION) == WS_CAPTION)
        ShowSystemCaption(false);
    m_bHasRegion = OnSetWindowRegion(windowSize);
    CreateSystemButton();

    if (m_bFullScreen) {
        SetFullScreen(true);
    } else if (style & WS_MAXIMIZE) {
        const NPoint origin = NearestMonitor(m_hWnd).origin;
        MINMAXINFO info{};
        OnGetMinMaxInfo(&info);
        const NRect maximized = NRect::At(info.ptMaxPosition, NSize(info.ptMaxSize.x, info.ptMaxSize.y));
        PlaceWindow(m_hWnd, maximized.Moved(origin.x, origin.y), SWP_NOACTIVATE);
    }
}

void NFrameSkinManager::RemoveSkin(NSize windowSize, UINT style)
{
    if ((style & WS_CAPTION) == (m_bFullScreen ? WS_CAPTION : 0))
        ShowSystemCaption(!m_bFullScreen);
    if (std::exchange(m_bHasRegion, false))
        SetWindowRgn(m_hWnd, nullptr, TRUE);
    DestroySystemButton();

    if (m_bFullScreen) {
        PlaceWindow(m_hWnd, NearestMonitor(m_hWnd).whole, 0);
    } else if (style & WS_MAXIMIZE) {
        // Windows keeps the borders of a maximized window just outside the work area.
        NRect rect = NearestMonitor(m_hWnd).work;
        AdjustWindowRectEx(&rect, (style & ~WS_CAPTION) | WS_BORDER, FALSE, GetWindowLongW(m_hWnd, GWL_EXSTYLE));
        PlaceWindow(m_hWnd, rect, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else {
        // Only a change of size makes Windows work out and paint its own frame again.
        for (const int extra : {1, 0}) {
            PlaceWindow(m_hWnd, NRect(0, 0, windowSize.cx + extra, windowSize.cy + extra), SWP_NOMOVE | SWP_NOACTIVATE);
        }
    }
}

void NFrameSkinManager::ShowSystemCaption(bool show)
{
    m_bChangingFrame = true;
    ModifyStyle(show ? 0 : WS_CAPTION, show ? WS_CAPTION : 0, SWP_FRAMECHANGED);
    m_bChangingFrame = false;
}

bool NFrameSkinManager::LoadTitleTextHeight()
{
    NSetting* const description = NoThrow(SkinDescription);
    if (!description)
        return false;
    description->SetSection(L"Controls");
    m_nTitlePoints = description->ReadDWord(L"TitleBarTextHeight", 0);
    return true;
}
