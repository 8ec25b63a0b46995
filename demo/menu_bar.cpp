/*
 * Makes a row of toolbar buttons act as a menu bar. Clicks, Alt with a letter, and keys pressed on
 * a highlighted title all become a posted request, which Open answers by showing popups in a loop.
 * While a popup is up, a message hook watches the menu's own loop; to move to another title it
 * stores the next request and ends the current popup, and Open goes round again. The hook
 * procedure is static and finds its object through s_pOpen, so one menu bar at a time can be open.
 * The chosen command goes to the host after the last popup has closed.
 */
#include "menu_bar.h"

namespace demo {
namespace {

// Carries the menu's index in wParam and the OpenedBy value in lParam.
constexpr UINT kOpenMessage = WM_APP;
constexpr const wchar_t* kTitles[Menu::Count] = {L"&File", L"&View", L"&Go", L"&Tools", L"&Help"};
constexpr int kTitlePadding = 18;
constexpr NPoint kToolBarOrigin(4, 2);

// Compares the letter after the ampersand without regard to case, so 'v' finds "&View" and gives
// 1. Every title needs an ampersand, since the result of wcschr is used untested.
std::optional<int> MenuWithMnemonic(wchar_t character)
{
    for (int menu = 0; menu < Menu::Count; ++menu) {
        if (towupper(wcschr(kTitles[menu], L'&')[1]) == towupper(character))
            return menu;
    }
    return std::nullopt;
}

// DT_CALCRECT measures without drawing, and the ampersand adds no width. The font must be selected
// first, or the measure would be that of the context's default font.
int WidthOf(const wchar_t* title, HFONT font)
{
    const NClientDC dc(nullptr);
    const NSelectObjectGuard selection(dc, font);
    RECT bounds{};
    DrawTextW(dc, title, -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
    return bounds.right;
}

// Wraps at both ends. With five menus, left from 0 gives (0 + 4) % 5 = 4, and right from 4 gives 5
// % 5 = 0. Adding Count - 1 in place of subtracting 1 keeps the sum from going negative.
int Neighbour(int menu, WPARAM arrowKey)
{
    return (menu + (arrowKey == VK_LEFT ? Menu::Count - 1 : 1)) % Menu::Count;
}

} // namespace

void MenuBar::CreateControls()
{
    m_oToolBar.Create(TOOLBARCLASSNAMEW, L"", standin::kToolBarStyle, nullptr, m_hWnd, Control::MenuBar);
    m_oPainter.Install(m_oToolBar.GetHwnd());
    m_oToolBar.SetFont(m_oHost.UiFont(), false);
    // The toolbar has to know the structure's size before the first button is added.
    m_oToolBar.SendMessageW(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    m_oToolBar.SendMessageW(TB_SETBITMAPSIZE, 0, 0);
    for (int menu = 0; menu < Menu::Count; ++menu) {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        // The index doubles as the command id, so notifications and toolbar messages can use it
        // directly.
        button.idCommand = menu;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_DROPDOWN;
        button.iString = reinterpret_cast<INT_PTR>(kTitles[menu]);
        m_oToolBar.SendMessageW(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));

        TBBUTTONINFOW size{};
        size.cbSize = sizeof size;
        size.dwMask = TBIF_SIZE;
        size.cx = WidthOf(kTitles[menu], m_oHost.UiFont()) + kTitlePadding;
        m_oToolBar.SendMessageW(TB_SETBUTTONINFOW, menu, reinterpret_cast<LPARAM>(&size));
    }
    EnablePreTranslateMessage();
}

void MenuBar::LayOut(NSize size)
{
    Place(m_oToolBar, {kToolBarOrigin.x, kToolBarOrigin.y, size.cx, size.cy});
}

LRESULT MenuBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kOpenMessage) {
        Open({static_cast<int>(wParam), static_cast<OpenedBy>(lParam)});
        return 0;
    }
    if (message == WM_NOTIFY) {
        // The painter gets each notification first, and its result is returned when it has handled
        // the drawing.
        if (LRESULT result = 0; m_oPainter.CustomDraw(wParam, lParam, &result))
            return result;
        if (const auto* const notice = reinterpret_cast<NMTOOLBARW*>(lParam); notice->hdr.code == TBN_DROPDOWN)
            PostOpen({notice->iItem, OpenedBy::Mouse});
    }
    return Panel::WndProc(window, message, wParam, lParam);
}

// A second press takes the highlight away again. After Alt+D the last key is D, so letting go of
// Alt highlights nothing.
void MenuBar::OnMenuKey()
{
    // Windows does not notice a shortcut that was taken while Alt was held.
    if (m_nLastKey == VK_MENU || m_nLastKey == VK_F10)
        Highlight(m_nHighlighted ? std::nullopt : std::optional<int>(Menu::File));
}

// Keeps the member and the toolbar's hot item in step; -1 means no hot item.
void MenuBar::Highlight(std::optional<int> menu)
{
    m_nHighlighted = menu;
    m_oToolBar.SendMessageW(TB_SETHOTITEM, menu.value_or(-1), 0);
}

// True takes the message away from its window. Plain keys are looked at only while a title is
// highlighted, so typing elsewhere is undisturbed, and a mouse click drops the highlight but still
// takes effect.
bool MenuBar::PreTranslateMessage(MSG* message)
{
    switch (message->message) {
    case WM_SYSCHAR:
        return OpenFromKeyboard(MenuWithMnemonic(message->wParam));
    case WM_SYSKEYDOWN:
        m_nLastKey = message->wParam;
        return false;
    case WM_KEYDOWN:
        return m_nHighlighted && OnKeyWhileHighlighted(message->wParam);
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        Highlight(std::nullopt);
        return false;
    default:
        return false;
    }
}

bool MenuBar::OnKeyWhileHighlighted(WPARAM key)
{
    if (key == VK_LEFT || key == VK_RIGHT) {
        Highlight(Neighbour(*m_nHighlighted, key));
        return true;
    }
    const bool opens = key == VK_DOWN || key == VK_UP || key == VK_RETURN;
    const bool isLetter = key >= 'A' && key <= 'Z';
    // Must be worked out before the highlight is cleared below. Virtual key codes for letters
    // equal the capital letters, so the key can serve as a character.
    const std::optional<int> menu = opens ? m_nHighlighted : isLetter ? MenuWithMnemonic(key) : std::nullopt;
    Highlight(std::nullopt);
    // Any other key has ended the highlight and goes on to its window; Escape is swallowed.
    return OpenFromKeyboard(menu) || key == VK_ESCAPE;
}

bool MenuBar::OpenFromKeyboard(std::optional<int> menu)
{
    if (menu)
        PostOpen({*menu, OpenedBy::Keyboard});
    return menu.has_value();
}

/// The toolbar finishes with its click before the menu's loop begins.
void MenuBar::PostOpen(Request request)
{
    PostMessageW(kOpenMessage, request.menu, static_cast<LPARAM>(request.by));
}

void MenuBar::Open(Request request)
{
    // The menu's loop dispatches messages, so a second request can arrive while a popup is up. It
    // is dropped.
    if (s_pOpen)
        return;
    s_pOpen = this;
    const HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, WatchMenuLoop, nullptr, GetCurrentThreadId());
    UINT command = 0;
    // The request is emptied before the popup shows, so the loop ends unless SwitchTo stores a new
    // one meanwhile. Pressing Right in File stores View, and the next round shows it.
    for (m_oNext = request; m_oNext;)
        command = ShowPopup(*std::exchange(m_oNext, std::nullopt));
    UnhookWindowsHookEx(hook);
    s_pOpen = nullptr;

    if (command)
        m_oHost.PostCommand(command);
}

// Everything that the hook reads has to be set before Show, which returns only when the popup has
// closed. The cursor position is taken so that the first mouse move can be told from a resting
// mouse.
UINT MenuBar::ShowPopup(Request request)
{
    PopupMenu popup;
    m_fnFill(request.menu, popup);
    m_nOpenMenu = request.menu;
    m_hOpenPopup = popup.Handle();
    m_bInSubMenu = m_bOnSubMenuItem = false;
    GetCursorPos(&m_ptCursor);
    Highlight(std::nullopt);

    // The menu's loop takes this key, and selects the first item.
    if (request.by == OpenedBy::Keyboard)
        PostMessageW(WM_KEYDOWN, VK_DOWN, 0);

    const NRect title = ToScreen(m_oToolBar.GetHwnd(), ButtonRect(m_oToolBar.GetHwnd(), request.menu));
    m_oToolBar.SendMessageW(TB_PRESSBUTTON, request.menu, TRUE);
    const UINT command = popup.Show(m_oHost.mainWindow, {title.left, title.bottom});
    m_oToolBar.SendMessageW(TB_PRESSBUTTON, request.menu, FALSE);
    return command;
}

void MenuBar::OnMenuSelect(UINT flags, HMENU menu)
{
    // Windows reports a closed menu with a null handle.
    if (!menu)
        return;
    m_bInSubMenu = menu != m_hOpenPopup;
    m_bOnSubMenuItem = flags & MF_POPUP;
}

// Open sets s_pOpen before it installs the hook and clears it after removing it, so the pointer is
// valid here. TRUE keeps the message from the menu.
LRESULT CALLBACK MenuBar::WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && s_pOpen->OnMenuLoopMessage(*reinterpret_cast<MSG*>(lParam)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MenuBar::OnMenuLoopMessage(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN: {
        // Left inside a submenu closes it, and Right on an item with a submenu opens it; those
        // keys stay with the menu. Otherwise they lead to the neighbouring title.
        const bool leaves = message.wParam == VK_LEFT ? !m_bInSubMenu : message.wParam == VK_RIGHT && !m_bOnSubMenuItem;
        return leaves && SwitchTo(Request{Neighbour(m_nOpenMenu, message.wParam), OpenedBy::Keyboard});
    }
    case WM_MOUSEMOVE: {
        // A new popup brings a mouse move, although the mouse rests.
        const bool moved = std::exchange(m_ptCursor, message.pt) != NPoint(message.pt);
        const std::optional<int> menu = MenuAt(message.pt);
        return moved && menu && menu != m_nOpenMenu && SwitchTo(Request{*menu, OpenedBy::Mouse});
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click on the title of the open menu closes it, with no popup to follow.
        return MenuAt(message.pt) == m_nOpenMenu && SwitchTo(std::nullopt);
    default:
        return false;
    }
}

// The request must be stored before EndMenu, since Open looks at it once the popup has closed. The
// constant true lets callers chain it and swallow the message.
bool MenuBar::SwitchTo(std::optional<Request> request)
{
    m_oNext = request;
    EndMenu();
    return true;
}

std::optional<int> MenuBar::MenuAt(NPoint screenPoint)
{
    for (int menu = 0; menu < Menu::Count; ++menu) {
        if (ToScreen(m_oToolBar.GetHwnd(), ButtonRect(m_oToolBar.GetHwnd(), menu)).Contains(screenPoint))
            return menu;
    }
    return std::nullopt;
}

} // namespace demo
