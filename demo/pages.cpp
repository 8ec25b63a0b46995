/*
 * Paints the built-in pages as a title above a column of cards, and turns clicks on their buttons
 * into commands for the host. AddButton gives each button an id and stores a painter under it;
 * WndProc uses that id to route WM_DRAWITEM to the painter and hands WM_COMMAND to OnCommand.
 * Cards are painted while buttons are real child windows, so both take their place from the same
 * row number. Erasing the background paints the whole page, which is why a change of content needs
 * an invalidation with erasing.
 */
#include "pages.h"

namespace demo {
namespace {

namespace Glyph = standin::Glyph;
namespace Palette = standin::Palette;

constexpr COLORREF kBodyColor = RGB(0x56, 0x61, 0x73);
constexpr int kTitleIconSize = 48;
constexpr int kTitleTop = 28;
constexpr int kCardHeight = 72;
constexpr int kCardGap = 12;
constexpr int kCardPadding = 18;
constexpr int kBadgeSize = 36;
constexpr int kCardButtonWidth = 120;
constexpr int kLineHeight = 20;

// The position in this array is the card's row. CreateControls and PaintContent both walk it from
// row 0, which keeps each button on its own card.
constexpr struct {
    int glyph;
    const wchar_t* heading;
    const wchar_t* text;
    const wchar_t* button;
    UINT command;
} kWelcomeCards[] = {
    {Glyph::Page, L"Controls and dialogs", L"Buttons, text boxes, links, drag and drop, and three kinds of dialog.",
     L"Try them", Command::Controls},
    {Glyph::Star, L"Three looks", L"Everything draws with the host's skin, with visual styles, or the classic way.",
     L"Choose a look", Command::LookMenu},
    {Glyph::Plug, L"Extensions", L"Download a plug-in, restart, and find it in the menu and on both bars.",
     L"Get a plug-in", Command::Extensions},
    {Glyph::Globe, L"A frame of its own", L"The caption, its buttons and the borders are the library's work too.",
     L"Full screen", Command::FullScreen},
};

// The order of the tests matters: null comes first because the rest use the pointer, and the
// pending states come before the last line because a staged plug-in is listed too, and would
// otherwise be reported as installed.
std::wstring StateOf(NPluginItem* plugin)
{
    if (!plugin)
        return L"Not installed. It adds an action, a toolbar button and a status-bar pane.";
    if (plugin->IsInstallPending())
        return L"Downloaded. It will be installed at the next start.";
    if (plugin->IsUninstallPending())
        return L"It will be removed at the next start.";
    return L"Installed: version " + std::to_wstring(plugin->GetVersion()) + L", by " +
           TextFrom(plugin, &NKavalonItemBase::GetAuthor) + L" " + TextFrom(plugin, &NKavalonItemBase::GetDescription);
}

} // namespace

std::wstring TitleOf(const std::wstring& address)
{
    for (const Destination& destination : kDestinations) {
        // Compares the characters, not the pointers, and needs an exact match: "brisvel:welcome"
        // gives "Welcome", while "brisvel:welcome/" comes back unchanged.
        if (address == destination.address)
            return destination.title;
    }
    return address;
}

LRESULT Page::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_DRAWITEM, wParam is the control's id, the key that AddButton used. An id without a
    // painter goes on to Panel, and the check also keeps at() from throwing.
    if (message == WM_DRAWITEM && m_mapButtonPainters.contains(wParam))
        return m_mapButtonPainters.at(wParam)(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    if (message != WM_COMMAND)
        return Panel::WndProc(window, message, wParam, lParam);
    OnCommand(wParam, reinterpret_cast<HWND>(lParam));
    return 0;
}

void Page::OnCommand(WPARAM wParam, HWND)
{
    // The low word is the control's id and the high word the notification code. Ids below
    // Command::First are a page's own and are not posted; a page that has such controls overrides
    // this method.
    if (LOWORD(wParam) >= Command::First && HIWORD(wParam) == BN_CLICKED)
        m_oHost.PostCommand(LOWORD(wParam));
}

void Page::PaintBackground(HDC dc, const NRect& client)
{
    standin::Fill(dc, client, m_oHost.PageColor());
    // PaintText changes the text colour and the background mode of the DC and does not set them
    // back; restoring the saved state undoes that for whoever paints next.
    const int saved = SaveDC(dc);
    PaintContent(dc);
    RestoreDC(dc, saved);
}

void Page::PaintText(HDC dc, NPoint origin, const std::wstring& text, Style style)
{
    const NSelectObjectGuard font(dc, style == Style::Title     ? m_oHost.titleFont.GetHandle()
                                      : style == Style::Heading ? m_oHost.headingFont.GetHandle()
                                                                : m_oHost.UiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style == Style::Body ? kBodyColor : Palette::Text);
    TextOutW(dc, origin.x, origin.y, text.c_str(), text.size());
}

void Page::PaintTitle(HDC dc, const std::wstring& title, const std::wstring& subtitle)
{
    // Text starts right of the icon: 32 + 48 + 16 = 96. The subtitle's top is 28 + 33 = 61, which
    // stays above the cards at 104.
    constexpr int kTextLeft = kMargin + kTitleIconSize + 16;
    constexpr int kSubtitleTop = kTitleTop + 33;
    DrawIconEx(dc, kMargin, kTitleTop, ProgramIcon(kTitleIconSize), 0, 0, 0, nullptr, DI_NORMAL);
    PaintText(dc, {kTextLeft, kTitleTop}, title, Style::Title);
    PaintText(dc, {kTextLeft, kSubtitleTop}, subtitle, Style::Body);
}

NRect Page::CardRect(int row)
{
    // Rows are 72 + 12 = 84 apart: row 0 starts at 104, row 1 at 188 and row 3 at 356.
    return NRect::At({kMargin, kContentTop + row * (kCardHeight + kCardGap)}, {kContentWidth, kCardHeight});
}

NRect Page::CardButtonRect(int row)
{
    // Shrinking by (72 - 28) / 2 = 22 above and below leaves exactly the button's height. For row
    // 0 the card spans 32 to 672 across, so the button runs from 534 to 654 and from 126 to 154
    // down.
    NRect button = CardRect(row).Shrunk(kCardPadding, (kCardHeight - kButtonHeight) / 2);
    button.left = button.right - kCardButtonWidth;
    return button;
}

void Page::PaintCard(HDC dc, int row, int glyph, const std::wstring& heading, const std::wstring& text)
{
    const NRect card = CardRect(row);
    standin::RoundedBox(dc, card, m_oHost.PageColor(), Palette::Border);

    // The badge fills the card's height within the padding, as 72 - 2 * 18 = 36. In row 0 it spans
    // 50 to 86 across, and the texts start at 98.
    const NRect badge = NRect::At(card.Shrunk(kCardPadding, kCardPadding).TopLeft(), {kBadgeSize, kBadgeSize});
    constexpr int kAroundGlyph = (kBadgeSize - standin::kGlyphSize) / 2;
    standin::RoundedBox(dc, badge, Palette::Hot, Palette::Hot);
    standin::Image(glyph).Draw(dc, badge.Shrunk(kAroundGlyph, kAroundGlyph));

    PaintText(dc, {badge.right + kCardGap, badge.top}, heading, Style::Heading);
    PaintText(dc, {badge.right + kCardGap, badge.top + kLineHeight}, text, Style::Body);
}

void WelcomePage::CreateControls()
{
    // AddButton's painter keeps a reference to the button, so the buttons must not move. A list
    // leaves its elements in place as it grows; a vector could relocate them and leave the
    // painters dangling.
    for (int row = 0; const auto& card : kWelcomeCards)
        AddButton(m_lstButtons.emplace_back(), card.button, CardButtonRect(row++), card.command);
}

void WelcomePage::PaintContent(HDC dc)
{
    PaintTitle(dc, L"Welcome to Brisvel", L"A browser without the web: a small host that shows what NorvaneLib does.");
    for (int row = 0; const auto& card : kWelcomeCards)
        PaintCard(dc, row++, card.glyph, card.heading, card.text);
}

void ExtensionsPage::CreateControls()
{
    // All three share one place on card 0 and are created visible, so Refresh() has to run to
    // leave a single one showing.
    AddButton(m_oInstall, L"Install...", CardButtonRect(0), Command::Install);
    AddButton(m_oUninstall, L"Uninstall...", CardButtonRect(0), Command::Uninstall);
    AddButton(m_oRestart, L"Restart now", CardButtonRect(0), Command::Restart);
}

void ExtensionsPage::Refresh()
{
    NPluginItem* const sample = Plugins::Sample();
    // Null is tested before IsPending() uses the item. Nothing listed offers the installation, a
    // staged change offers the restart that completes it, and an installed plug-in at rest offers
    // its removal.
    const NButton* const offered = !sample ? &m_oInstall : IsPending(*sample) ? &m_oRestart : &m_oUninstall;
    for (NButton* const button : {&m_oInstall, &m_oUninstall, &m_oRestart})
        button->ShowWindow(button == offered ? SW_SHOW : SW_HIDE);
    // The card's text is painted from the same plug-in state, so it has to be drawn again along
    // with the change of button.
    Invalidate(true);
}

void ExtensionsPage::PaintContent(HDC dc)
{
    PaintTitle(dc, L"Extensions", L"This program serves " + m_oPlugins.SampleAddress() + L" to itself.");
    PaintCard(dc, 0, Glyph::Plug, L"Sample", StateOf(Plugins::Sample()));
    PaintCard(dc, 1, Glyph::Globe, L"Encoding", L"Built in. Its pane in the status bar names the page's encoding.");
}

void NoEnginePage::CreateControls()
{
    // The id is a command, so the inherited OnCommand() posts it and this page needs no handler.
    AddButton(m_oHome, L"Go home", CardButtonRect(0), Command::Home);
}

void NoEnginePage::PaintContent(HDC dc)
{
    PaintTitle(dc, L"No web here", L"The address has reached the host, and goes no further.");
    PaintCard(dc, 0, Glyph::Globe, L"This is where the page would be", L"The demo has no engine to load it with.");
}

} // namespace demo
