/*
 * Plays a scripted tour of the running program on a thread of its own. Tour makes the robot, then
 * starts the thread, where Script::Play picks an act by the number of restarts. A step gives input
 * through the robot, then waits with Expect for what the main thread should show. The steps lean
 * on the page, window and plug-in state left by earlier ones, so moving one can break those after
 * it. An act finishes when the program ends, which the destructor of Tour reports to the waiting
 * robot before it joins the thread.
 */
#include "tour/tour.h"

#include "menu_bar.h"
#include "pages.h"

#include <cstring>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The number of restarts at which the program may end for good; the acts are 0, 1 and 2.
constexpr int kLastAct = 2;
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr int kFirstDialogButton = 1104;
constexpr int kRestartButton = 1018;
constexpr int kSamplePanePart = 2;

/// A visible window of this process. Of several, the topmost.
HWND FindVisible(const wchar_t* windowClass)
{
    // The search goes through the top-level windows from the top of the Z order, each call going
    // on after the window found before. Windows of other threads are passed over.
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, windowClass, nullptr));) {
        if (IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == NfxGetMainThreadId())
            return window;
    }
    return nullptr;
}

/// The visible window with that id, at any depth.
HWND FindPart(HWND parent, UINT id)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == static_cast<int>(id) && IsWindowVisible(child))
            return child;
        // A child is tried before its own descendants. One inside a hidden parent never matches,
        // because IsWindowVisible also asks for visible ancestors.
        if (const HWND found = FindPart(child, id))
            return found;
    }
    return nullptr;
}

HWND Dialog()
{
    return FindVisible(WC_DIALOG);
}

HMENU OpenMenu()
{
    // A submenu opens above its parent, so the topmost menu window is the innermost one.
    const HWND window = FindVisible(kMenuClass);
    return window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
}

/// The command of the highlighted item in the innermost open menu, or 0.
UINT HighlightedCommand()
{
    const HMENU menu = OpenMenu();
    // With no menu open the count is -1, so the loop does not run and the answer is 0.
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetMenuState(menu, position, MF_BYPOSITION) & MF_HILITE)
            return GetMenuItemID(menu, position);
    }
    return 0;
}

bool MenuOffers(UINT command)
{
    return OpenMenu() && GetMenuState(OpenMenu(), command, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

/// The text of the visible tooltip, which has a single tool.
std::wstring ToolTipText()
{
    const HWND tip = FindVisible(TOOLTIPS_CLASSW);
    wchar_t text[INFOTIPSIZE] = L"";
    TOOLINFOW tool{};
    // This size leaves out the structure's last member, which older common controls do not know.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = text;
    SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    return text;
}

NPoint Offset(NPoint point, int dx, int dy)
{
    return {point.x + dx, point.y + dy};
}

/// The steps of the tour, in the words of what is on the screen.
class Script {
public:
    Script(Robot& robot, BrowserHost& host) : robot(robot), host(host) {}

    void Play(int act);

private:
    using Where = Robot::Where;

    void Arrive();
    void MoveAndSize();
    void UseCaptionButtons();
    void ChangeFrame();
    void UseMenus();
    void Navigate();
    void UseSidebar();
    void UseControls();
    void UseDialogs();
    void ChangeLooks();
    void Install();
    void WatchProgressPanel(std::string_view name, const Robot::Condition& over);
    void UsePlugin();
    void Uninstall();
    void Leave();

    HWND Main() const { return host.mainWindow; }
    HWND Part(UINT id) const { return FindPart(Main(), id); }
    NRect Frame() const { return ScreenRectOf(Main()); }
    // The default argument is evaluated where the call stands, and the helpers pass it on, so that
    // a failure names the step of the script and not a helper's own line.
    NRect PartRect(UINT id, Where where = Where::current());
    NRect ToolRect(UINT toolBar, UINT command);
    NPoint CaptionButton(UINT command);
    NPoint TreeItem(int child);

    void ClickPart(UINT id, Where where = Where::current()) { robot.Click(PartRect(id, where).Center()); }
    void ClickMenuItem(int position, Where where = Where::current());
    void ClickInDialog(int id, Where where = Where::current());
    void Rest() { robot.MoveTo({WholeScreen().right - 1, WholeScreen().bottom - 1}); }

    void ExpectFrame(const NRect& rect, Where where = Where::current());
    void ExpectPage(const std::wstring& title, Where where = Where::current());
    void ExpectStatus(const std::wstring& text, Where where = Where::current());
    void ExpectCount(int clicks, Where where = Where::current());
    void Photograph(std::string_view name);

    Robot& robot;
    BrowserHost& host;
};

// Install and Uninstall come last in their acts because both wait for the program to end.
// UseControls, UseDialogs and the pictures of ChangeLooks need the Controls page, which UseSidebar
// opens and UseControls returns to.
void Script::Play(int act)
{
    switch (act) {
    case 0:
        Arrive();
        MoveAndSize();
        UseCaptionButtons();
        ChangeFrame();
        UseMenus();
        Navigate();
        UseSidebar();
        UseControls();
        UseDialogs();
        ChangeLooks();
        return Install();
    case 1:
        UsePlugin();
        return Uninstall();
    default:
        return Leave();
    }
}

void Script::Arrive()
{
    Robot::Say("Starting Brisvel");
    Rest();
    ExpectPage(L"Welcome");
    // Keys go to the foreground window, so nothing is typed before the main window is there and
    // its caption has been drawn.
    robot.Expect([&] { return GetForegroundWindow() == Main() && host.drawn.Last("DrawCaptionBackground"); });
    robot.Expect([&] { return host.statusBar.panes.size() == 1 && !Plugins::Sample(); });
    Photograph("welcome");
}

void Script::MoveAndSize()
{
    Robot::Say("Moving the window, and sizing it from every edge and corner");
    constexpr int kPull = 20;
    constexpr int kCaptionMiddle = 18;
    const NRect start = Frame();
    const NPoint grip(start.Center().x, start.top + kCaptionMiddle);
    robot.Drag(grip, Offset(grip, 2 * kPull, kPull));
    ExpectFrame(start.Moved(2 * kPull, kPull));

    // The edges pull outwards, and the corners, two of which meet at every edge, push that back in halves.
    constexpr POINT kDirections[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto [x, y] : kDirections) {
        NRect rect = Frame();
        const NRect border = rect.Shrunk(3, 3);
        const NPoint hold(x < 0   ? border.left
                          : x > 0 ? border.right
                                  : border.Center().x,
                          y < 0   ? border.top
                          : y > 0 ? border.bottom
                                  : border.Center().y);
        // The left edge goes out by 20 on its own, then in by 10 with each of its two corners (-1
        // times -10), so the frame ends as large as it began. An axis with direction 0 adds 0.
        const int distance = x && y ? -kPull / 2 : kPull;
        robot.Drag(hold, Offset(hold, x * distance, y * distance));
        (x < 0 ? rect.left : rect.right) += x * distance;
        (y < 0 ? rect.top : rect.bottom) += y * distance;
        ExpectFrame(rect);
    }
}

void Script::UseCaptionButtons()
{
    Robot::Say("Maximising, restoring and minimising with the caption buttons");
    const NRect normal = Frame();
    // A slow machine must not miss the tooltip.
    NFrameSkinManager::s_dwToolTip_AutoPopTime = USER_TIMER_MAXIMUM;
    // The first move lights the button, and the second one starts the wait for its tooltip.
    robot.MoveTo(Offset(CaptionButton(SC_MAXIMIZE), -1, 0));
    robot.MoveTo(CaptionButton(SC_MAXIMIZE));
    robot.Expect([] { return ToolTipText() == L"Maximize"; });
    Photograph("caption-tooltip");

    robot.Click(CaptionButton(SC_MAXIMIZE));
    robot.Expect([&] { return IsZoomed(Main()) && Frame() == WholeScreen(); });
    Photograph("maximised");
    robot.Click(CaptionButton(SC_RESTORE));
    ExpectFrame(normal);

    robot.Click(CaptionButton(SC_MINIMIZE));
    robot.Expect([&] { return IsIconic(Main()); });
    // There is no taskbar on the hidden display; this is what one would send.
    PostMessageW(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ExpectFrame(normal);
    Rest();
}

void Script::ChangeFrame()
{
    Robot::Say("Filling the screen, and taking the frame's skin off and putting it on");
    const NRect normal = Frame();
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a frame with only one of them has no
    // caption.
    const auto hasSystemCaption = [&] { return (GetWindowLongW(Main(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION; };
    // The variable tells the state before Ctrl+K. The first round starts with the skin and ends
    // with the system's caption, and the second ends with the skin back on.
    for (const bool skinned : {true, false}) {
        robot.Press({VK_F11});
        robot.Expect([&] { return ToScreen(Main(), ClientRectOf(Main())) == WholeScreen(); });
        if (skinned)
            Photograph("full-screen");
        robot.Press({VK_F11});
        ExpectFrame(normal);

        robot.Press({VK_CONTROL, 'K'});
        robot.Expect([&] { return hasSystemCaption() == skinned && Frame() == normal; });
        Photograph(skinned ? "frame-unskinned" : "frame-skinned-again");
    }
}

void Script::UseMenus()
{
    Robot::Say("Using the menus from the keyboard and with the mouse");
    robot.Press({VK_MENU, 'F'});
    robot.Expect([] { return HighlightedCommand() == Command::OpenAddress; });
    robot.Press({VK_RIGHT});
    robot.Expect([] { return HighlightedCommand() == Command::Reload; });
    // The letter opens a submenu of the menu that Right has led to, so the highlighted item is now
    // looked up in that submenu.
    robot.Press({'L'});
    robot.Expect([] { return HighlightedCommand() == Command::Skin; });
    Photograph("menu-skin");
    robot.Press({VK_LEFT});
    // Turns the status bar off, after which Part no longer finds it. The mouse turns it on again
    // at the end, and ExpectStatus relies on that later.
    robot.Press({'T'});
    robot.Expect([&] { return !OpenMenu() && ScreenRectOf(Part(Control::StatusBar)).IsEmpty(); });

    robot.Press({VK_F10});
    for (const BYTE key : {VK_RIGHT, VK_RIGHT, VK_DOWN})
        robot.Press({key});
    robot.Expect([] { return MenuOffers(Command::Home); });
    robot.Press({VK_ESCAPE});
    robot.Expect([] { return !OpenMenu(); });

    constexpr int kStatusBarItem = 4;
    robot.Click(ToolRect(Control::MenuBar, Menu::Help).Center());
    robot.Expect([] { return MenuOffers(Command::About); });
    // Hovering is enough here: while one menu is open, moving to another title opens that one.
    robot.MoveTo(ToolRect(Control::MenuBar, Menu::View).Center());
    robot.Expect([] { return MenuOffers(Command::StatusBar); });
    ClickMenuItem(kStatusBarItem);
    robot.Expect([&] { return !ScreenRectOf(Part(Control::StatusBar)).IsEmpty(); });
}

void Script::Navigate()
{
    Robot::Say("Going places with the address box and the toolbar");
    const auto isEnabled = [&](UINT command) {
        return SendMessageW(Part(Control::ToolBar), TB_ISBUTTONENABLED, command, 0) != 0;
    };
    robot.Expect([&] { return !isEnabled(Command::Back) && !isEnabled(Command::Forward); });
    robot.Press({VK_CONTROL, 'L'});
    robot.Type(L"news.example");
    robot.Press({VK_RETURN});
    ExpectPage(L"news.example");

    constexpr int kArrowMiddle = 6;
    const NRect address = PartRect(Control::Address);
    robot.Click({address.right - kArrowMiddle, address.Center().y});
    robot.Expect([] { return NComboBox::m_pActiveDropDown; });
    robot.Press({VK_DOWN});
    robot.Press({VK_DOWN});
    Photograph("address-list");
    robot.Press({VK_RETURN});
    ExpectPage(L"Controls");

    // The right end of the button opens the history. It holds two entries, the nearest first: item
    // 0 is news.example and item 1 is Welcome, so choosing item 1 goes back two pages.
    const NRect back = ToolRect(Control::ToolBar, Command::Back);
    robot.Click({back.right - kArrowMiddle, back.Center().y});
    robot.Expect([] { return GetMenuItemCount(OpenMenu()) == 2; });
    Photograph("history");
    ClickMenuItem(1);
    ExpectPage(L"Welcome");
    robot.Expect([&] { return !isEnabled(Command::Back) && isEnabled(Command::Forward); });
    // The left part goes one step forward, to news.example, though Controls lies further ahead.
    const NRect forward = ToolRect(Control::ToolBar, Command::Forward);
    robot.Click({forward.left + kArrowMiddle, forward.Center().y});
    ExpectPage(L"news.example");
}

void Script::UseSidebar()
{
    Robot::Say("Using the tree, and dragging the splitter");
    robot.Click(TreeItem(1));
    ExpectPage(L"Controls");

    constexpr int kPull = 20;
    const NRect sidebar = PartRect(Control::Sidebar);
    const NPoint splitter(sidebar.right - 3, sidebar.Center().y);
    robot.Drag(splitter, Offset(splitter, -kPull, 0));
    robot.Expect([&] { return ScreenRectOf(Part(Control::Sidebar)).right == sidebar.right - kPull; });

    const auto isChecked = [&] {
        return SendMessageW(Part(Control::ViewBar), TB_ISBUTTONCHECKED, Command::Sidebar, 0);
    };
    robot.Click(ToolRect(Control::ViewBar, Command::Sidebar).Center());
    robot.Expect([&] { return !Part(Control::Sidebar) && !isChecked(); });
    robot.Press({VK_CONTROL, 'B'});
    robot.Expect([&] { return Part(Control::Sidebar) && isChecked(); });
}

void Script::UseControls()
{
    Robot::Say("Trying every control");
    for (const UINT button : {Control::PlainButton, Control::IconButton, Control::ImageButton, Control::FlatButton}) {
        ClickPart(button);
        ExpectStatus(L"You pressed: " + TextOf(Part(button)));
    }
    // The text is still that of the flat button, the last of the loop. Click returns only when the
    // main thread has dealt with it, so a wrong answer would show by now.
    ClickPart(Control::DisabledButton);
    ExpectStatus(L"You pressed: Flat");
    ClickPart(Control::DropDownButton);
    ClickMenuItem(2);
    ExpectStatus(L"You chose: Large");

    // The typed text has to land behind the word already in the field; Tab then moves to the
    // control that Space sets off.
    ClickPart(Control::Name);
    robot.Type(L" of Brisvel");
    robot.Press({VK_TAB});
    robot.Press({VK_SPACE});
    ExpectStatus(L"Hello, world of Brisvel!");

    ClickPart(Control::Fruit);
    robot.Expect([] { return NComboBox::m_pActiveDropDown; });
    robot.Press({VK_DOWN});
    Photograph("list");
    robot.Press({VK_RETURN});
    ExpectStatus(L"You chose: Cherry");

    ClickPart(Control::Advance);
    robot.Expect([&] { return host.drawn.Last("DrawProgressBar").value_or(standin::Drawing()).state == 60; });

    constexpr int kIconMiddle = 11;
    const NRect address = PartRect(Control::Address);
    robot.Drag({address.left + kIconMiddle, address.Center().y}, PartRect(Control::DropZone).Center());
    robot.Expect([&] { return TextOf(Part(Control::DropZone)).ends_with(L"(brisvel:controls)"); });

    robot.MoveTo(PartRect(Control::Link).Center());
    robot.Expect([] { return ToolTipText() == kMakerAddress; });
    Photograph("controls-used");
    ClickPart(Control::Link);
    ExpectPage(L"Norvane");
    robot.Press({VK_MENU, VK_LEFT});
    ExpectPage(L"Controls");
}

void Script::UseDialogs()
{
    Robot::Say("Answering both custom dialogs and the message box");
    const struct {
        UINT command;
        std::string_view name;
        int button;
        const wchar_t* report;
    } dialogs[] = {
        {Command::Question, "question", kFirstDialogButton + 1, L"You answered: Reload"},
        {Command::About, "about", kFirstDialogButton, L"Thank you for your interest"},
        {Command::Message, "message-box", IDNO, L"You answered: Stay"},
    };
    // The custom dialogs number their buttons upwards from kFirstDialogButton, so the second is
    // 1105; the message box keeps the system's IDNO.
    for (const auto& [command, name, button, report] : dialogs) {
        ClickPart(command);
        robot.Expect(Dialog);
        Photograph(name);
        ClickInDialog(button);
        ExpectStatus(report);
    }
}

void Script::ChangeLooks()
{
    Robot::Say("Switching to visual styles, to the classic look and back to the skin");
    const struct {
        Look look;
        std::string name;
    } looks[] = {{Look::VisualStyles, "visual-styles"}, {Look::Classic, "classic"}, {Look::Skin, "skin"}};
    for (const auto& [look, name] : looks) {
        robot.Click(ToolRect(Control::ViewBar, Command::LookMenu).Center());
        // The menu lists the looks in the order of their values, so a look's value is also its
        // item's position.
        ClickMenuItem(static_cast<int>(look));
        Rest();
        // Clearing and invalidating happen in one job, so nothing is painted in between and the
        // later counts belong to the new look alone. The lambda must return something, because Ask
        // stores the answer.
        robot.Ask([&] {
            host.drawn.Clear();
            return RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        });
        robot.Expect([&] {
            // Skin needs both recorded buttons and a loaded theme manager, visual styles only the
            // manager, and classic neither.
            return (host.drawn.Count("DrawButton") > 0) == (look == Look::Skin) &&
                   NfxGetThemeManager()->IsLoaded() == (look != Look::Classic);
        });
        Photograph("controls-" + name);
        // The skin comes last and stays on. Its menu was photographed in UseMenus.
        if (look == Look::Skin)
            break;

        robot.Press({VK_MENU, 'V'});
        robot.Press({'L'});
        robot.Expect([] { return HighlightedCommand() == Command::Skin; });
        Photograph("menu-" + name);
        robot.Press({VK_ESCAPE});
        robot.Press({VK_ESCAPE});
        robot.Expect([] { return !OpenMenu(); });
    }
}

void Script::Install()
{
    Robot::Say("Downloading the sample plug-in from the loopback site");
    robot.Click(TreeItem(2));
    ExpectPage(L"Extensions");
    ClickPart(Command::Install);
    robot.Expect(Dialog);
    Photograph("install-question");
    ClickInDialog(kFirstDialogButton);

    WatchProgressPanel("downloading", [] { return GetDlgItem(Dialog(), kRestartButton); });
    robot.Expect([] { return Plugins::Sample() && Plugins::Sample()->IsInstallPending(); });
    Photograph("restart-question");
    Robot::Say("Restarting");
    ClickInDialog(kRestartButton);
    robot.ExpectProgramToEnd();
}

/// The panel comes and goes by itself, so a slow machine may miss it.
void Script::WatchProgressPanel(std::string_view name, const Robot::Condition& over)
{
    constexpr int kAround = 20;
    constexpr int kLooksUntilDrawn = 12;
    int looks = 0;
    robot.Expect([&] {
        // The layered style tells the panel from the other dialogs. With no dialog the style reads
        // as 0.
        const bool shown = GetWindowLongW(Dialog(), GWL_EXSTYLE) & WS_EX_LAYERED;
        // The count rises with every look that sees the panel, and equality allows one picture, at
        // the twelfth. PhotographNow is needed because the condition runs on the main thread
        // already, where Photograph would wait for itself.
        if (shown && ++looks == kLooksUntilDrawn)
            robot.PhotographNow(name, ScreenRectOf(Dialog()).Shrunk(-kAround, -kAround));
        return over();
    });
}

void Script::UsePlugin()
{
    Robot::Say("Installing, in the new process");
    // The installation runs before the main window is shown, so a visible window ends the watch.
    WatchProgressPanel("installing", [&] { return IsWindowVisible(Main()); });
    ExpectPage(L"Extensions");
    robot.Expect([&] { return Plugins::Sample() && !IsPending(*Plugins::Sample()) && Part(Command::Uninstall); });

    Robot::Say("Clicking the plug-in's toolbar button, status pane and menu item");
    ExpectCount(0);
    robot.Click(ToolRect(Control::ToolBar, Command::FirstAction).Center());
    ExpectCount(1);
    ExpectStatus(L"The sample plug-in has counted a click.");

    // SB_GETRECT answers in the status bar's own coordinates. The point is kept for the right
    // click below, so the pane has to stay in its place while its count changes.
    const NPoint pane = robot.Ask([&] {
        RECT rect{};
        SendMessageW(Part(Control::StatusBar), SB_GETRECT, kSamplePanePart, reinterpret_cast<LPARAM>(&rect));
        return ToScreen(Part(Control::StatusBar), rect).Center();
    });
    robot.Click(pane);
    ExpectCount(2);
    Rest();
    robot.Press({VK_MENU, 'T'});
    robot.Expect([] { return MenuOffers(Command::FirstAction); });
    Photograph("menu-with-action");
    robot.Press({'C'});
    ExpectCount(3);
    Photograph("installed");
    robot.RightClick(pane);
    ExpectCount(0);

    robot.Press({VK_MENU, 'G'});
    robot.Press({'C'});
    ExpectPage(L"Controls");
    Rest();
    Photograph("controls-with-plug-in");
}

void Script::Uninstall()
{
    Robot::Say("Uninstalling it, and restarting");
    robot.Press({VK_MENU, 'T'});
    robot.Press({'U'});
    ClickInDialog(IDYES);
    robot.ExpectProgramToEnd();
}

void Script::Leave()
{
    ExpectPage(L"Extensions");
    robot.Expect([&] {
        // All three traces must be gone: the page offers the installation again, the plug-in's
        // pane is missing and its file is deleted.
        return Part(Command::Install) && host.statusBar.panes.size() == 1 &&
               !fs::exists(host.folders.at(HostFolder::Program) / L"plugins" / L"Sample.fx");
    });
    Photograph("uninstalled");

    Robot::Say("Closing the window with its caption button");
    robot.Click(CaptionButton(SC_CLOSE));
    robot.ExpectProgramToEnd();
}

NRect Script::PartRect(UINT id, Where where)
{
    // A part may not exist until its page is up, so this waits; ToolRect reads at once and needs
    // its toolbar to be there.
    robot.Expect([&] { return Part(id); }, where);
    return ScreenRectOf(Part(id));
}

NRect Script::ToolRect(UINT toolBar, UINT command)
{
    return robot.Ask([&] { return ToScreen(Part(toolBar), ButtonRect(Part(toolBar), command)); });
}

NPoint Script::CaptionButton(UINT command)
{
    NRect button;
    host.frameSkin.GetCaptionButtonRect(&button, command);
    // The skin measures from the frame's top right corner, so that corner is added to get a point
    // on the screen.
    return button.Moved(Frame().right, Frame().top).Center();
}

/// A child of the tree's first folder.
NPoint Script::TreeItem(int child)
{
    return robot.Ask([&] {
        const HWND tree = Part(Control::Tree);
        HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
        for (int skipped = 0; skipped < child; ++skipped)
            item = TreeView_GetNextSibling(tree, item);
        RECT rect{};
        // TVM_GETITEMRECT reads the item's handle from the first bytes of the rectangle that it
        // then fills. TRUE asks for the text's part alone.
        std::memcpy(&rect, &item, sizeof item);
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return ToScreen(tree, rect).Center();
    });
}

void Script::ClickMenuItem(int position, Where where)
{
    NRect item;
    // Positions count from 0 in the innermost open menu. The main thread stores the rectangle, and
    // it is read only after Expect has returned.
    robot.Expect([&] { return OpenMenu() && GetMenuItemRect(nullptr, OpenMenu(), position, &item); }, where);
    robot.Click(item.Center());
}

void Script::ClickInDialog(int id, Where where)
{
    robot.Expect([&] { return GetDlgItem(Dialog(), id); }, where);
    robot.Click(ScreenRectOf(GetDlgItem(Dialog(), id)).Center());
}

void Script::ExpectFrame(const NRect& rect, Where where)
{
    robot.Expect([&] { return Frame() == rect; }, where);
}

void Script::ExpectPage(const std::wstring& title, Where where)
{
    robot.Expect([&] { return IsWindowVisible(Main()) && TextOf(Main()) == title + L" - Brisvel"; }, where);
}

void Script::ExpectStatus(const std::wstring& text, Where where)
{
    // Only the end is compared, so the bar may show something before the text.
    robot.Expect([&] { return TextOf(Part(Control::StatusBar)).ends_with(text); }, where);
}

void Script::ExpectCount(int clicks, Where where)
{
    const auto shown = [&] { return TextFrom(host.statusBar.panes.at(0).Get(), &NIStatusBarItemData4::GetPaneText); };
    robot.Expect([&] { return shown() == L"Clicks: " + std::to_wstring(clicks); }, where);
}

void Script::Photograph(std::string_view name)
{
    robot.Photograph(name, [&] { return Frame(); });
}

} // namespace

// The robot is declared before the thread, so it exists when the thread starts and outlives it.
// The first job waits until the main thread runs its message loop.
Tour::Tour(BrowserHost& host, int restarts)
    : m_oRobot(host.root / L"screenshots"),
      m_oThread([this, &host, restarts] { Script(m_oRobot, host).Play(restarts); })
{}

Tour::~Tour()
{
    // This must come before the join: the last step of an act waits for this event, and joining
    // first would block until the robot gave up.
    m_oRobot.OnProgramEnded();
    m_oThread.join();
}

void Tour::ReportEnd(int restarts)
{
    // Ending without a restart is right after two restarts only; with 0 or 1 the tour was cut
    // short.
    Robot::Say(restarts == kLastAct ? "The tour is complete." : "FAILED: the program ended instead of restarting");
}

} // namespace demo
