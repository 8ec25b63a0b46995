#pragma once

#include "controls_page.h"
#include "menu_bar.h"
#include "navigation_bar.h"
#include "sidebar.h"
#include "status_bar.h"

namespace demo {

/// The browser's window: it wears the frame skin, lays out its parts, keeps the history and runs the commands.
class MainWindow : public NWnd {
public:
    MainWindow(BrowserHost& host, Plugins& plugins);

    /// Shows the window, and returns when it has closed. True when the program is to start again.
    bool Run(const std::wstring& firstAddress);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateParts();
    bool TakeKey(MSG& message);
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnDeactivate(HWND successor);
    void LayOut();

    void Navigate(const std::wstring& address);
    void Visit(size_t index);
    Page& PageAt(const std::wstring& address);
    void ShowCommandStates();

    void SetLook(Look look);
    void OnFrameSkinChanged();
    void SetFullScreen(bool on);
    void RepaintAll();

    CommandState StateOf(UINT command);
    void RunCommand(UINT command);
    void Toggle(bool& shown);
    void UninstallSample();
    void AddCommands(PopupMenu& popup, std::initializer_list<UINT> commands);
    void FillMenu(int menu, PopupMenu& popup);
    void ShowDropDown(UINT command, NPoint screenPoint);

    BrowserHost& m_oHost;
    Plugins& m_oPlugins;

    MenuBar m_oMenuBar;
    NavigationBar m_oNavigationBar{m_oHost, m_oPlugins};
    Sidebar m_oSidebar{m_oHost};
    NHoldWnd m_oView;
    WelcomePage m_oWelcomePage{m_oHost};
    ControlsPage m_oControlsPage{m_oHost};
    ExtensionsPage m_oExtensionsPage{m_oHost, m_oPlugins};
    NoEnginePage m_oNoEnginePage{m_oHost};
    Page* const m_pPages[4] = {&m_oWelcomePage, &m_oControlsPage, &m_oExtensionsPage, &m_oNoEnginePage};
    StatusBar m_oStatusBar{m_oHost};

    std::vector<std::wstring> m_vecHistory;
    size_t m_nVisit = 0;
    int m_nSidebarWidth = 200;
    bool m_bSidebar = true;
    bool m_bStatusBar = true;
    /// Set while the window fills the screen.
    std::optional<WINDOWPLACEMENT> m_oPlacementBefore;
    HWND m_hFocus = nullptr;
    bool m_bRestart = false;
};

} // namespace demo
