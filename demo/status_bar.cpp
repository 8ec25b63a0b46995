/*
 * Creates the status bar, gives plug-in panes their tooltips, and passes clicks on to them. Panes
 * are matched to parts by position, counted from kFirstPanePart, so the order of the host's list
 * must not change between creation, layout and click.
 */
#include "status_bar.h"

#include "plugins.h"

namespace demo {
namespace {

/// The text and the room for a progress bar come first.
constexpr int kFirstPanePart = 2;

} // namespace

void StatusBar::CreateIn(HWND parent)
{
    Create(kChildStyle | CCS_NORESIZE | CCS_NOPARENTALIGN, nullptr, parent, Control::StatusBar);
    SetFont(m_oHost.UiFont(), false);
    SetNotifyMessage(AppMessage::StatusBarClick);

    m_oToolTips.Create(m_hWnd, m_hWnd, 0, TTS_ALWAYSTIP);
    for (int part = kFirstPanePart; const auto& pane : m_oHost.statusBar.panes) {
        if (const auto tip = NfxQueryInterface<NIToolTip>(pane.Get()))
            m_oToolTips.AddTool(part, TextFrom(tip.Get(), &NIToolTip::GetToolTipText).c_str());
        // Counts panes without a tooltip too, so that tool ids stay equal to part numbers.
        ++part;
    }
}

void StatusBar::MoveTo(const NRect& rect)
{
    Place(*this, rect);
    m_oHost.statusBar.LayOut(m_hWnd, 0);
    RECT pane{};
    // SB_GETRECT answers 0 past the last part, which ends the loop.
    for (int part = kFirstPanePart; SendMessageW(SB_GETRECT, part, reinterpret_cast<LPARAM>(&pane)); ++part)
        m_oToolTips.SetToolRect(part, &pane);
}

void StatusBar::OnClick(const NStatusBarClick& click)
{
    if (click.part < kFirstPanePart)
        return;
    // Part 3 is pane 1, as two parts come before the panes.
    const auto& pane = m_oHost.statusBar.panes.at(click.part - kFirstPanePart);
    const auto& [left, top, right, bottom] = click.rect;
    if (click.leftButton ? pane->OnPaneActionWithWindowRect(left, top, right, bottom)
                         : pane->OnPaneMenuWithWindowRect(left, top, right, bottom))
        Invalidate(true);
}

} // namespace demo
