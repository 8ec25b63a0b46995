// The main window's commands, and the menus that offer them.

#include "main_window.h"

#include "dialogs.h"

namespace demo {
namespace {

// Zero marks a separator in the command lists, so AddCommands tests for it before it looks a
// command up.
constexpr UINT kSeparator = 0;
constexpr std::initializer_list<UINT> kLooks = {Command::Skin, Command::VisualStyles, Command::Classic};

// The three look commands must be numbered in the order of the Look values, beginning with Skin,
// which gives 0.
Look LookOf(UINT command)
{
    return static_cast<Look>(command - Command::Skin);
}

} // namespace

// The one source for whether a command is enabled, checked or a radio item: RunCommand obeys it
// and AddCommands shows it. Commands without a case get a default CommandState, which has to be
// enabled, or RunCommand would drop them.
CommandState MainWindow::StateOf(UINT command)
{
    switch (command) {
    case Command::Print:
    case Command::Stop:
        return {.enabled = false};
    case Command::Sidebar:
        return {.checked = m_bSidebar};
    case Command::StatusBar:
        return {.checked = m_bStatusBar};
    case Command::Skin:
    case Command::VisualStyles:
    case Command::Classic:
        return {.checked = m_oHost.GetLook() == LookOf(command), .radio = true};
    case Command::SkinnedFrame:
        return {.checked = m_oHost.frameSkin.enabled};
    case Command::FullScreen:
        // Full screen has no flag of its own. The saved placement exists just as long as the mode
        // lasts.
        return {.checked = m_oPlacementBefore.has_value()};
    case Command::Reload:
    case Command::Home:
        return {.isDefault = true};
    case Command::Back:
        return {.enabled = m_nVisit > 0};
    case Command::Forward:
        // Adding on the left avoids size() - 1, which would wrap around for an empty history. With
        // three entries and m_nVisit at 2, 3 < 3 is false and Forward is disabled.
        return {.enabled = m_nVisit + 1 < m_vecHistory.size()};
    case Command::Install:
        return {.enabled = !Plugins::Sample()};
    case Command::Uninstall:
        return {.enabled = Plugins::Sample() && !IsPending(*Plugins::Sample())};
    default:
        return {};
    }
}

void MainWindow::RunCommand(UINT command)
{
    // The cases below lean on this test. Back, for one, gets through only when m_nVisit is above
    // 0, so m_nVisit - 1 cannot wrap.
    if (!StateOf(command).enabled)
        return;
    // Visits must be numbered above the actions, because this test comes first and takes
    // everything from FirstVisit up. FirstVisit + 2 opens history entry 2.
    if (command >= Command::FirstVisit)
        return Visit(command - Command::FirstVisit);
    if (command >= Command::FirstAction) {
        m_oPlugins.Actions().at(command - Command::FirstAction).data->Execute();
        return;
    }

    switch (command) {
    case Command::OpenAddress:
        return m_oNavigationBar.FocusAddress();
    case Command::Restart:
    case Command::Exit:
        // Both commands close the window and differ only in this flag. Exit clears it again,
        // should an earlier Restart have set it.
        m_bRestart = command == Command::Restart;
        PostMessageW(WM_CLOSE, 0, 0);
        return;
    case Command::Sidebar:
        return Toggle(m_bSidebar);
    case Command::StatusBar:
        return Toggle(m_bStatusBar);
    case Command::LookMenu: {
        // The welcome page's button has the command as its control id, so the menu can open at
        // that button's lower left corner.
        const NRect button = ScreenRectOf(GetDlgItem(m_oWelcomePage.GetHwnd(), command));
        return ShowDropDown(command, {button.left, button.bottom});
    }
    case Command::Skin:
    case Command::VisualStyles:
    case Command::Classic:
        return SetLook(LookOf(command));
    case Command::SkinnedFrame:
        m_oHost.frameSkin.enabled = !m_oHost.frameSkin.enabled;
        return OnFrameSkinChanged();
    case Command::FullScreen:
        return SetFullScreen(!m_oPlacementBefore);
    case Command::Reload:
        return Visit(m_nVisit);
    case Command::Back:
        return Visit(m_nVisit - 1);
    case Command::Forward:
        return Visit(m_nVisit + 1);
    case Command::Home:
        return Navigate(kWelcomeAddress);
    case Command::Controls:
        return Navigate(kControlsAddress);
    case Command::Extensions:
        return Navigate(kExtensionsAddress);
    case Command::Install:
        m_oPlugins.InstallSample();
        return m_oExtensionsPage.Refresh();
    case Command::Uninstall:
        return UninstallSample();
    case Command::Question:
        return AskQuestion(m_oHost);
    case Command::Message:
        return ShowMessage(m_oHost);
    case Command::About:
        return ShowAbout(m_oHost);
    }
}

// Takes the member flag itself by reference. It must flip before the other calls, since StateOf
// reads it for the check mark.
void MainWindow::Toggle(bool& shown)
{
    shown = !shown;
    LayOut();
    ShowCommandStates();
}

// Sample() is used without a null test because StateOf enables Uninstall only when there is a
// sample. The restart depends on the request having registered as pending; otherwise the user gets
// a warning and the program goes on.
void MainWindow::UninstallSample()
{
    if (NMessageBox(L"Remove the sample plug-in, and restart?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Plugins::Sample()->RequestUninstall();
    if (Plugins::Sample()->IsUninstallPending())
        RunCommand(Command::Restart);
    else
        NMessageBox(L"The plug-in could not be removed.", MB_ICONWARNING);
}

// Calls itself for the look submenu, one level deep, as kLooks does not contain LookMenu. Every
// listed command but the separator needs an entry that FindCommand can find, since its text is
// read untested.
void MainWindow::AddCommands(PopupMenu& popup, std::initializer_list<UINT> commands)
{
    for (const UINT command : commands) {
        if (command == kSeparator) {
            popup.AddSeparator();
        } else if (command == Command::LookMenu) {
            PopupMenu looks;
            AddCommands(looks, kLooks);
            popup.AddSubMenu(FindCommand(command)->text, looks);
        } else {
            popup.Add(command, FindCommand(command)->text, StateOf(command));
        }
    }
}

void MainWindow::FillMenu(int menu, PopupMenu& popup)
{
    switch (menu) {
    case Menu::File:
        return AddCommands(popup, {Command::OpenAddress, Command::Print, kSeparator, Command::Restart, Command::Exit});
    case Menu::View:
        return AddCommands(popup, {Command::Reload, Command::Stop, kSeparator, Command::Sidebar, Command::StatusBar,
                                   kSeparator, Command::LookMenu, Command::SkinnedFrame, Command::FullScreen});
    case Menu::Go:
        return AddCommands(popup, {Command::Back, Command::Forward, kSeparator, Command::Home, Command::Controls,
                                   Command::Extensions});
    case Menu::Tools:
        AddCommands(popup, {Command::Install, Command::Uninstall, kSeparator});
        // Each action's command must be FirstAction plus its position in this list, because
        // RunCommand finds the action by subtracting.
        for (const Plugins::Action& action : m_oPlugins.Actions()) {
            popup.Add(action.command, TextFrom(action.data.Get(), &NIActionData2::GetLabel).c_str(), {},
                      action.data->GetIcon());
        }
        return;
    default:
        return AddCommands(popup, {Command::Question, Command::Message, kSeparator, Command::About});
    }
}

// Offers the looks, or the history on one side of the current entry, nearest first. With four
// entries and m_nVisit at 2, Back lists 1 and 0, and Forward lists 3. A command other than
// LookMenu or Back counts as Forward.
void MainWindow::ShowDropDown(UINT command, NPoint screenPoint)
{
    PopupMenu popup;
    if (command == Command::LookMenu) {
        AddCommands(popup, kLooks);
    } else {
        const int step = command == Command::Back ? -1 : 1;
        // A step back from the first entry wraps around to beyond the last.
        for (size_t visit = m_nVisit + step; visit < m_vecHistory.size(); visit += step)
            popup.Add(Command::FirstVisit + visit, TitleOf(m_vecHistory[visit]).c_str());
    }
    // Show returns zero when nothing was chosen.
    if (const UINT chosen = popup.Show(m_hWnd, screenPoint))
        m_oHost.PostCommand(chosen);
}

} // namespace demo
