#pragma once

#include "panel.h"
#include "popup_menu.h"

#include <functional>

namespace demo {

namespace Menu {
enum : int { File, View, Go, Tools, Help, Count };
}

/// A toolbar that NMenuBar paints. Making it behave as a menu bar, under the mouse and the keys, is the host's work.
class MenuBar : public Panel {
public:
    static constexpr int kHeight = 26;

    using Filler = std::function<void(int menu, PopupMenu& popup)>;

    MenuBar(BrowserHost& host, Filler fill) : Panel(host), m_fnFill(std::move(fill)) {}

    /// For the SC_KEYMENU that Alt or F10 alone brings.
    void OnMenuKey();
    /// For WM_MENUSELECT.
    void OnMenuSelect(UINT flags, HMENU menu);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;
    void CreateControls() override;
    void LayOut(NSize size) override;

private:
    enum class OpenedBy { Mouse, Keyboard };

    struct Request {
        int menu;
        OpenedBy by;
    };

    static LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam);

    void Highlight(std::optional<int> menu);
    bool OnKeyWhileHighlighted(WPARAM key);
    bool OpenFromKeyboard(std::optional<int> menu);
    void PostOpen(Request request);
    void Open(Request request);
    UINT ShowPopup(Request request);
    bool OnMenuLoopMessage(const MSG& message);
    bool SwitchTo(std::optional<Request> request);
    std::optional<int> MenuAt(NPoint screenPoint);

    static inline MenuBar* s_pOpen = nullptr;

    Filler m_fnFill;
    NWnd m_oToolBar;
    NMenuBar m_oPainter;
    /// The title that the keyboard is on while no popup is open.
    std::optional<int> m_nHighlighted;
    WPARAM m_nLastKey = 0;

    int m_nOpenMenu = 0;
    HMENU m_hOpenPopup = nullptr;
    std::optional<Request> m_oNext;
    NPoint m_ptCursor;
    bool m_bInSubMenu = false;
    bool m_bOnSubMenuItem = false;
};

} // namespace demo
