/*
 * Computes where the last part, the frames and the icons of a status bar go.
 */
#include "gui/controls/status_bar_layout.h"

namespace norvane {
namespace {

constexpr int kSizeGripWidth = 18;
constexpr int kThemedFrameInset = 2;

} // namespace

int LastPartRight(int clientRight, bool maximized)
{
    // A client area 800 wide gives 782, or 799 when maximised.
    return clientRight - (maximized ? 1 : kSizeGripWidth);
}

NRect PartFrameRect(const NRect& part, bool themed)
{
    return themed ? part.Shrunk(0, kThemedFrameInset) : part;
}

NPoint MainIconPosition(const NRect& part)
{
    return NPoint(part.left + 1, part.top);
}

NPoint PaneIconPosition(const NRect& pane, bool centered)
{
    // A centred icon in a pane 40 wide starts 11 pixels in: (40 - 16) / 2 - 1.
    const int indent = centered ? (pane.Width() - kPaneIconSize) / 2 - 1 : 0;
    return NPoint(pane.left + indent, pane.top + (pane.Height() - kPaneIconSize) / 2);
}

} // namespace norvane
