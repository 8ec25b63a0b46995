#pragma once

#include <norvane/base/geometry.h>

// Where the parts of a status bar and their contents go.

namespace norvane {

inline constexpr int kMainPart = 0;
/// The part that shows the host's first pane record. The one before it has only a frame.
inline constexpr int kFirstPanePart = 2;

inline constexpr int kPaneIconSize = 16;
inline constexpr int kPaneTextIndent = 20;
inline constexpr int kMainTextIndent = 21;
/// How far a click counts as one on the main part's icon.
inline constexpr int kIconZoneWidth = 20;

/// The last part ends before the size grip, which a maximised window does not have.
int LastPartRight(int clientRight, bool maximized);

/// Where the skin draws the frame of a part. The contents lie one pixel inside it.
NRect PartFrameRect(const NRect& part, bool themed);

NPoint MainIconPosition(const NRect& part);
NPoint PaneIconPosition(const NRect& pane, bool centered);

} // namespace norvane
