/*
 * Declares a panel that sets an address box between two toolbars and keeps both in step with the
 * current address and command states. Panel::CreateIn calls its CreateControls, and its message
 * procedure stands in front of the one that lays out and paints a Panel. Buttons come from two
 * sources, fixed commands and names looked up among plug-ins.
 */
#pragma once

#include "panel.h"
#include "plugins.h"
#include "popup_menu.h"

namespace demo {

/// The address box between two toolbars. The first has the buttons that the style lists, to which the installer adds.
class NavigationBar : public Panel {
public:
    static constexpr int kHeight = 36;

    NavigationBar(BrowserHost& host, const Plugins& plugins) : Panel(host), m_oPlugins(plugins) {}
    ~NavigationBar() override;

    void ShowAddress(const std::wstring& address, const std::wstring& title);
    void ShowState(UINT command, CommandState state);
    void FocusAddress();
    void OnLookChanged();

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls() override;
    void LayOut(NSize size) override;
    void PaintBackground(HDC dc, const NRect& client) override;

private:
    void CreateToolBar(NToolBarEx& toolBar, unsigned id);
    void AddButton(NToolBarEx& toolBar, UINT command, int glyph, const wchar_t* label, bool dropDown);
    void AddListedButton(const std::wstring& name);
    void CreateAddressBox();
    LRESULT OnNotify(WPARAM id, LPARAM lParam);
    void DragAddress();

    // Held by reference, so the Plugins object has to outlive this bar.
    const Plugins& m_oPlugins;
    std::list<standin::ToolBarButton> m_lstButtons;
    NToolBarEx2 m_oToolBar;
    NToolBarEx2 m_oViewBar;
    NComboBox m_oAddress;
    HICON m_hAddressIcon = standin::Image(standin::Glyph::Globe).ToIcon();
    std::wstring m_strTitle;
};

} // namespace demo
