/*
 * Lays out and serves a bar with a toolbar on the left, an address box in the middle and a second
 * toolbar on the right. The left toolbar's buttons come from a settings file, whose names are
 * matched first with the built-in buttons and then with plug-in actions. Clicks go to the host as
 * commands, while drop-down arrows go straight to the main window, which shows the menu. The
 * address box reports through private messages, which open the entered address or start a drag. In
 * the other direction, callers push the address, title and command states in through the Show
 * methods.
 */
#include "navigation_bar.h"

#include "host/ole_data.h"
#include "pages.h"

#include <algorithm>

namespace demo {
namespace {

namespace Glyph = standin::Glyph;

// CreateAddressBox hands these to the address box, which sends them to this window.
constexpr UINT kAddressEntered = WM_APP;
constexpr UINT kAddressDragged = WM_APP + 1;
constexpr int kGap = 6;
constexpr int kAddressHeight = 24;
constexpr int kAddressListHeight = 74;

// The name is both the key in the settings file and, where labelled is set, the button's text. A
// split button also has an arrow with a menu of its own.
constexpr struct {
    const wchar_t* name;
    UINT command;
    bool labelled;
    bool split;
} kListableButtons[] = {
    {L"Back", Command::Back, true, true},
    {L"Forward", Command::Forward, false, true},
    {L"Reload", Command::Reload, false, false},
    {L"Home", Command::Home, false, false},
};

/// The installer makes "plugins.ini" from the style when it first has something to add.
std::vector<std::wstring> ListedButtons(const BrowserHost& host)
{
    NSetting list;
    // The style's own list serves as long as the plug-in list cannot be opened.
    if (!list.Open((host.folders.at(HostFolder::PluginList) / L"plugins.ini").c_str(), true))
        list.Open((host.folders.at(HostFolder::Styles) / L"default.ini").c_str(), true);
    list.SetSection(L"ToolBar");

    std::vector<std::wstring> names;
    for (;;) {
        // Keys count from one: ToolBar1, ToolBar2 and so on. The first missing or empty one ends
        // the list, so a gap hides all that follow it.
        const NString name = list.ReadString((L"ToolBar" + std::to_wstring(names.size() + 1)).c_str(), L"");
        if (name.IsEmpty())
            return names;
        names.emplace_back(name.c_str());
    }
}

/// From the toolbar's left top corner to the far corner of its last button.
NSize ExtentOf(NToolBarEx& toolBar)
{
    // Starts at zero because a toolbar without buttons has no last item to fill it in; the extent
    // is then 0 by 0.
    RECT last{};
    toolBar.SendMessageW(TB_GETITEMRECT, toolBar.SendMessageW(TB_BUTTONCOUNT, 0, 0) - 1,
                         reinterpret_cast<LPARAM>(&last));
    return {last.right, last.bottom};
}

/// Buttons stand edge to edge, so a blank one goes between them.
void AddSpacedButton(NToolBarEx& toolBar, UINT command, NIToolBarButtonData& record)
{
    // The count taken before the blank is added is also the blank's index. With two buttons
    // present the blank becomes number 2, and the new button number 3. The first button gets no
    // blank before it.
    if (const LRESULT count = toolBar.SendMessageW(TB_BUTTONCOUNT, 0, 0)) {
        TBBUTTON blank{};
        blank.iBitmap = I_IMAGENONE;
        blank.iString = -1;
        toolBar.SendMessageW(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&blank));

        TBBUTTONINFOW size{};
        size.cbSize = sizeof size;
        // Blanks have no command id of their own, so the size must be set by index.
        size.dwMask = TBIF_SIZE | TBIF_BYINDEX;
        size.cx = kGap;
        toolBar.SendMessageW(TB_SETBUTTONINFOW, count, reinterpret_cast<LPARAM>(&size));
    }
    standin::AddToolBarButton(toolBar.GetHwnd(), command, record);
}

/// "&Back\tAlt+Left" becomes "Back (Alt+Left)".
std::wstring ToolTipOf(std::wstring menuText)
{
    // A text without a tab has no shortcut, and only loses its ampersands.
    std::erase(menuText, L'&');
    const size_t tab = menuText.find(L'\t');
    return tab == std::wstring::npos ? menuText : menuText.replace(tab, 1, L" (") + L')';
}

} // namespace

NavigationBar::~NavigationBar()
{
    // The bar owns this icon; the address box is merely given its handle.
    DestroyIcon(m_hAddressIcon);
    NWebDataSourceFactory::ClearTempShortcutFile();
}

void NavigationBar::CreateControls()
{
    CreateToolBar(m_oToolBar, Control::ToolBar);
    for (const std::wstring& name : ListedButtons(m_oHost))
        AddListedButton(name);

    CreateAddressBox();

    CreateToolBar(m_oViewBar, Control::ViewBar);
    AddButton(m_oViewBar, Command::Sidebar, Glyph::Folder, L"Sidebar", false);
    AddButton(m_oViewBar, Command::LookMenu, Glyph::Star, L"Look", true);
}

void NavigationBar::CreateToolBar(NToolBarEx& toolBar, unsigned id)
{
    toolBar.Create(standin::kToolBarStyle | TBSTYLE_TOOLTIPS, nullptr, m_hWnd, id);
    standin::SetUpToolBar(toolBar.GetHwnd(), m_oHost.glyphs.Handle(), m_oHost.UiFont());
    // Normal and hot buttons share one image list, and disabled ones take the dimmed glyphs at the
    // same indexes.
    toolBar.SetHImageList(m_oHost.glyphs.Handle());
    toolBar.SetHHotImageList(m_oHost.glyphs.Handle());
    toolBar.SetHDisabledImageList(m_oHost.dimGlyphs.Handle());
}

void NavigationBar::AddButton(NToolBarEx& toolBar, UINT command, int glyph, const wchar_t* label, bool dropDown)
{
    // A drop-down button without a command of its own is not split.
    const int own = command == Command::LookMenu ? NIToolBarButtonData::kNoCommand : command;
    // The toolbar button keeps the real command even when its record says kNoCommand. The
    // drop-down notice for Look therefore still names LookMenu, which the main window needs to
    // choose the menu.
    AddSpacedButton(toolBar, command, m_lstButtons.emplace_back(own, glyph, label, dropDown));
}

// Built-in names win over a plug-in action of the same name. A name that fits neither, or an
// action without a button, is passed over silently, so a stale entry costs nothing but its button.
void NavigationBar::AddListedButton(const std::wstring& name)
{
    for (const auto& [ownName, command, labelled, split] : kListableButtons) {
        // The glyph is read untested, so each command in kListableButtons needs one in its command
        // entry.
        if (name == ownName)
            return AddButton(m_oToolBar, command, *FindCommand(command)->glyph, labelled ? ownName : nullptr, split);
    }
    if (const Plugins::Action* const action = m_oPlugins.FindAction(name); action && action->button) {
        // The toolbar draws from the host's glyphs, so the plug-in's button needs an index into
        // that list.
        action->button->SetButtonImageIndex(Glyph::Plug);
        AddSpacedButton(m_oToolBar, action->command, *action->button.Get());
    }
}

void NavigationBar::CreateAddressBox()
{
    // The size does not matter yet, since LayOut places the box.
    NRect empty;
    m_oAddress.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, &empty, m_hWnd, Control::Address);
    OpenToTabKey(m_oAddress.GetHwnd());
    m_oHost.GiveUiFont(m_oAddress.GetEditHwnd());
    m_oAddress.SetComboHeight(kAddressListHeight);
    m_oAddress.SetIcon(m_hAddressIcon);
    m_oAddress.SetIconClickMode(ComboIconMode::Drag);
    // Enter and a choice from the list share a message, as both open whatever the edit field then
    // holds.
    m_oAddress.SetNotifyMessage(ComboSlot::Enter, kAddressEntered);
    m_oAddress.SetNotifyMessage(ComboSlot::Chosen, kAddressEntered);
    m_oAddress.SetNotifyMessage(ComboSlot::IconDragged, kAddressDragged);
    for (const Destination& destination : kDestinations)
        m_oAddress.SetItem(m_oAddress.GetCount(), destination.address);
}

// The toolbars take the width of their buttons, and the address box gets what lies between, less a
// gap on either side. If the left one ends at 300 and the right one starts at 700, the box starts
// at 306 and is 700 - 300 - 12 = 388 wide.
void NavigationBar::LayOut(NSize size)
{
    // One pixel is left out for the line that PaintBackground draws at the bottom. A part 24 high
    // in a bar of 40 starts at (39 - 24) / 2 = 7.
    const auto centred = [&](int left, NSize part) { return NRect::At({left, (size.cy - 1 - part.cy) / 2}, part); };
    const NRect toolBar = centred(kGap, ExtentOf(m_oToolBar));
    const NRect viewBar = centred(size.cx - kGap - ExtentOf(m_oViewBar).cx, ExtentOf(m_oViewBar));
    Place(m_oToolBar, toolBar);
    Place(m_oViewBar, viewBar);
    Place(m_oAddress, centred(toolBar.right + kGap, {viewBar.left - toolBar.right - 2 * kGap, kAddressHeight}));
}

void NavigationBar::PaintBackground(HDC dc, const NRect& client)
{
    // The panel's background comes first, or it would cover the line.
    Panel::PaintBackground(dc, client);
    standin::Fill(dc, {client.left, client.bottom - 1, client.right, client.bottom}, standin::Palette::Border);
}

LRESULT NavigationBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        return OnNotify(wParam, lParam);
    case WM_COMMAND:
        // Lower ids belong to child controls such as the address box, whose notifications need no
        // answer here.
        if (LOWORD(wParam) >= Command::First)
            m_oHost.PostCommand(LOWORD(wParam));
        return 0;
    case kAddressEntered:
        m_oHost.Open(m_oAddress.GetEditText().c_str());
        return 0;
    case kAddressDragged:
        DragAddress();
        return 0;
    default:
        return Panel::WndProc(window, message, wParam, lParam);
    }
}

LRESULT NavigationBar::OnNotify(WPARAM id, LPARAM lParam)
{
    LRESULT result = 0;
    // Each toolbar recognises its own drawing notices; the second is asked only if the first
    // declines.
    if (m_oToolBar.CustomDraw(id, lParam, &result) || m_oViewBar.CustomDraw(id, lParam, &result))
        return result;

    const NMHDR& header = *reinterpret_cast<NMHDR*>(lParam);
    if (header.code == TBN_DROPDOWN) {
        const int command = reinterpret_cast<NMTOOLBARW*>(lParam)->iItem;
        const NRect button = ToScreen(header.hwndFrom, ButtonRect(header.hwndFrom, command));
        // This point lives on the stack and its address travels in the message, so the message has
        // to be sent and not posted: the receiver must read it before the call returns.
        const NPoint below(button.left, button.bottom);
        ::SendMessageW(m_oHost.mainWindow, AppMessage::DropDown, command, reinterpret_cast<LPARAM>(&below));
    } else if (header.code == TBN_GETINFOTIPW) {
        const auto& tip = *reinterpret_cast<NMTBGETINFOTIPW*>(lParam);
        // Commands that FindCommand does not know get no text here. lstrcpynW cuts a long tip to
        // the buffer and still ends it with a null.
        if (const CommandInfo* const command = FindCommand(tip.iItem))
            lstrcpynW(tip.pszText, ToolTipOf(command->text).c_str(), tip.cchTextMax);
    }
    return result;
}

// Drags the text now in the box, even if it was typed and not yet opened, along with the title
// last given to ShowAddress. Nothing is dragged when the factory cannot fill the source.
void NavigationBar::DragAddress()
{
    NWebDataSourceFactory factory;
    factory.SetUri(m_oAddress.GetEditText().c_str());
    factory.SetTitle(m_strTitle.c_str());
    if (standin::OleDataSource source; factory.CreateDataSource(&source))
        source.Drag();
}

void NavigationBar::ShowAddress(const std::wstring& address, const std::wstring& title)
{
    m_oAddress.SetEditText(address.c_str());
    // Kept only for DragAddress; the bar does not display it.
    m_strTitle = title;
}

// Goes to both toolbars, so callers need not know which one holds the command. A toolbar without
// that button ignores the message.
void NavigationBar::ShowState(UINT command, CommandState state)
{
    for (NToolBarEx* const toolBar : {&m_oToolBar, &m_oViewBar}) {
        toolBar->SendMessageW(TB_ENABLEBUTTON, command, state.enabled);
        toolBar->SendMessageW(TB_CHECKBUTTON, command, state.checked);
    }
}

// Selects the whole text as well, so that typing replaces the old address.
void NavigationBar::FocusAddress()
{
    ::SetFocus(m_oAddress.GetEditHwnd());
    ::SendMessageW(m_oAddress.GetEditHwnd(), EM_SETSEL, 0, -1);
}

void NavigationBar::OnLookChanged()
{
    m_oToolBar.UpdateSysColor();
    m_oViewBar.UpdateSysColor();
    // Button sizes can change with the look, and LayOut measures them afresh.
    LayOut(ClientRectOf(m_hWnd).Size());
}

} // namespace demo
