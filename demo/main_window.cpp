#include "main_window.h"

#include <algorithm>

namespace demo {
namespace {

constexpr wchar_t kClass[] = L"Brisvel";
constexpr NSize kFirstSize(920, 600);
/// The pages do not scroll.
constexpr POINT kSmallestSize{890, 570};
constexpr int kNarrowestSidebar = 60;

NRect CentredOnScreen(NSize size)
{
    NRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    return work.Shrunk(std::max<int>(work.Width() - size.cx, 0) / 2, std::max<int>(work.Height() - size.cy, 0) / 2);
}

/// A class list that no style knows leaves a control without a theme.
BOOL CALLBACK SetUnthemed(HWND window, LPARAM unthemed)
{
    const wchar_t* const name = unthemed ? L" " : nullptr;
    SetWindowTheme(window, name, name);
    return TRUE;
}

} // namespace

MainWindow::MainWindow(BrowserHost& host, Plugins& plugins)
    : m_oHost(host), m_oPlugins(plugins), m_oMenuBar(host, std::bind_front(&MainWindow::FillMenu, this))
{}

bool MainWindow::Run(const std::wstring& firstAddress)
{
    RegisterCustomClass(kClass, CS_DBLCLKS);
    NRect place = CentredOnScreen(kFirstSize);
    if (!Create(kClass, kClass, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, &place, nullptr, 0))
        return false;
    m_oHost.mainWindow = m_hWnd;
    m_oHost.sibling.SetMainWindow(m_hWnd);
    SendMessageW(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXICON))));
    SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXSMICON))));
    NfxGetFrameSkinManager()->OnWindowCreate(m_hWnd);
    NfxGetFrameSkinManager()->OnSkinChanged();

    CreateParts();
    Navigate(firstAddress);
    LayOut();
    ShowWindow(SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);

    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        if (NfxGetGuiManager()->PreTranslateMessage(&message) || TakeKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return m_bRestart;
}

void MainWindow::CreateParts()
{
    m_oMenuBar.CreateIn(m_hWnd);
    m_oNavigationBar.CreateIn(m_hWnd);
    m_oSidebar.CreateIn(m_hWnd, Control::Sidebar);
    m_oView.Create(L"BrisvelView", kChildStyle | WS_CLIPCHILDREN, nullptr, m_hWnd, 0);
    OpenToTabKey(m_oView.GetHwnd());
    for (Page* const page : m_pPages)
        page->CreateIn(m_oView.GetHwnd());
    m_oStatusBar.CreateIn(m_hWnd);
}

bool MainWindow::TakeKey(MSG& message)
{
    const bool tab = message.message == WM_KEYDOWN && message.wParam == VK_TAB;
    return TranslateAcceleratorW(m_hWnd, Shortcuts(), &message) || (tab && IsDialogMessageW(m_hWnd, &message));
}

LRESULT MainWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame skin keeps this message to itself.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        OnDeactivate(reinterpret_cast<HWND>(lParam));

    LRESULT result = 0;
    if (NfxGetFrameSkinManager()->WindowProc(window, message, wParam, lParam, standin::FrameDefaultProc, window,
                                             &result) ||
        PopupMenu::RelayEvent(message, wParam, lParam, &result))
        return result;
    if (const std::optional<LRESULT> answer = OnMessage(message, wParam, lParam))
        return *answer;
    return NWnd::WndProc(window, message, wParam, lParam);
}

std::optional<LRESULT> MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            LayOut();
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kSmallestSize;
        return 0;
    case WM_SETFOCUS:
        if (const HWND before = std::exchange(m_hFocus, nullptr); IsChild(m_hWnd, before))
            ::SetFocus(before);
        return 0;
    case WM_COMMAND:
        RunCommand(LOWORD(wParam));
        return 0;
    case WM_SYSCOMMAND:
        if (wParam != SC_KEYMENU || lParam != 0)
            return std::nullopt;
        m_oMenuBar.OnMenuKey();
        return 0;
    case WM_MENUSELECT:
        m_oMenuBar.OnMenuSelect(HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_DRAWITEM:
        return m_oStatusBar.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_DESTROY:
        NfxGetFrameSkinManager()->OnWindowDestroy();
        m_oHost.mainWindow = nullptr;
        PostQuitMessage(0);
        return std::nullopt;
    case NWM_RESTART_HOST:
        RunCommand(Command::Restart);
        return 0;
    case AppMessage::StatusText:
        m_oStatusBar.SetWindowTextW((L' ' + m_oHost.StatusTexts().back()).c_str());
        m_oStatusBar.Invalidate(true);
        return 0;
    case AppMessage::OpenAddress:
        for (const std::wstring& address : std::exchange(m_oHost.openedAddresses, {}))
            Navigate(address);
        return 0;
    case AppMessage::StatusBarClick:
        m_oStatusBar.OnClick(*reinterpret_cast<NStatusBarClick*>(wParam));
        return 0;
    case AppMessage::SidebarWidth:
        m_nSidebarWidth = std::max<int>(wParam, kNarrowestSidebar);
        LayOut();
        return 0;
    case AppMessage::DropDown:
        ShowDropDown(wParam, *reinterpret_cast<NPoint*>(lParam));
        return 0;
    default:
        return std::nullopt;
    }
}

void MainWindow::OnDeactivate(HWND successor)
{
    // The next activation gives the focus to this window, which hands it back to the control that had it.
    m_hFocus = GetFocus();

    // An NCustomDialog, and so each question of the installer, would open in the window's corner.
    if (GetWindow(successor, GW_OWNER) == m_hWnd && !::IsWindowVisible(successor)) {
        const NPoint middle = ScreenRectOf(m_hWnd).Center();
        const NSize size = ScreenRectOf(successor).Size();
        ::SetWindowPos(successor, nullptr, middle.x - size.cx / 2, middle.y - size.cy / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::LayOut()
{
    if (!m_oStatusBar.GetHwnd())
        return;
    const auto [width, height] = static_cast<SIZE>(ClientRectOf(m_hWnd).Size());
    const int top = MenuBar::kHeight + NavigationBar::kHeight;
    const int bottom = height - (m_bStatusBar ? StatusBar::kHeight : 0);
    const int split = m_bSidebar ? std::min<int>(m_nSidebarWidth, width - kNarrowestSidebar) : 0;

    Place(m_oMenuBar, {0, 0, width, MenuBar::kHeight});
    Place(m_oNavigationBar, {0, MenuBar::kHeight, width, top});
    Place(m_oSidebar, {0, top, split, bottom});
    Place(m_oView, {split, top, width, bottom});
    m_oStatusBar.MoveTo({0, bottom, width, height});
    m_oSidebar.ShowWindow(m_bSidebar ? SW_SHOW : SW_HIDE);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::Navigate(const std::wstring& address)
{
    if (address.empty())
        return;
    if (m_vecHistory.empty() || m_vecHistory[m_nVisit] != address) {
        m_vecHistory.resize(std::min(m_nVisit + 1, m_vecHistory.size()));
        m_vecHistory.push_back(address);
        m_nVisit = m_vecHistory.size() - 1;
    }
    Visit(m_nVisit);
}

void MainWindow::Visit(size_t index)
{
    m_nVisit = index;
    const std::wstring& address = m_vecHistory.at(index);
    Page& shown = PageAt(address);
    m_oView.Hold(shown.GetHwnd());
    shown.Refresh();
    for (Page* const page : m_pPages)
        page->ShowWindow(page == &shown ? SW_SHOW : SW_HIDE);
    // A control of the page that was left would go on taking the keys.
    if (GetFocus() && !::IsWindowVisible(GetFocus()))
        SetFocus();

    m_oNavigationBar.ShowAddress(address, TitleOf(address));
    m_oSidebar.ShowAddress(address);
    m_oHost.ShowStatusText(L"Ready");
    SetWindowTextW((TitleOf(address) + L" - Brisvel").c_str());
    ShowCommandStates();
    RepaintAll();
}

Page& MainWindow::PageAt(const std::wstring& address)
{
    if (address == kWelcomeAddress)
        return m_oWelcomePage;
    if (address == kControlsAddress)
        return m_oControlsPage;
    if (address == kExtensionsAddress)
        return m_oExtensionsPage;
    return m_oNoEnginePage;
}

void MainWindow::ShowCommandStates()
{
    for (const UINT command : {Command::Back, Command::Forward, Command::Sidebar})
        m_oNavigationBar.ShowState(command, StateOf(command));
}

void MainWindow::SetLook(Look look)
{
    m_oHost.SetLook(look);
    EnumChildWindows(m_hWnd, SetUnthemed, look == Look::Classic);
    m_oNavigationBar.OnLookChanged();
    m_oSidebar.OnLookChanged();
    for (Page* const page : m_pPages)
        page->Refresh();
    OnFrameSkinChanged();
}

void MainWindow::OnFrameSkinChanged()
{
    NfxGetFrameSkinManager()->OnSkinChanged();
    RepaintAll();
}

void MainWindow::SetFullScreen(bool on)
{
    constexpr LONG kFrameStyles = WS_CAPTION | WS_THICKFRAME;
    NFrameSkinManager& frame = *NfxGetFrameSkinManager();
    if (!on) {
        SetWindowLongW(GWL_STYLE, GetWindowLongW(GWL_STYLE) | kFrameStyles);
        frame.OnClientFullScreenStateChanged(false);
        SetWindowPlacement(m_hWnd, &*m_oPlacementBefore);
        m_oPlacementBefore.reset();
        m_oHost.ShowStatusText(L"Ready");
        return;
    }

    m_oPlacementBefore.emplace().length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(m_hWnd, &*m_oPlacementBefore);
    m_oHost.ShowStatusText(L"F11 brings the window back");
    ShowWindow(SW_SHOWNORMAL);
    SetWindowLongW(GWL_STYLE, GetWindowLongW(GWL_STYLE) & ~kFrameStyles);
    frame.OnClientFullScreenStateChanged(true);
    if (frame.IsFrameSkinEnabled())
        return;

    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    Place(*this, monitor.rcMonitor);
}

void MainWindow::RepaintAll()
{
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace demo
