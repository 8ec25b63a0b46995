#pragma once

#include <norvane/base/holders.h>
#include <norvane/gui/gdi/mem_dc.h>
#include <norvane/plugin/status_bar_item_data.h>

#include "gui/controls/status_bar_layout.h"

#include <functional>

// What the two status bars draw alike.

namespace norvane {

inline constexpr UINT kPaneTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

/// False also when a service is missing: the control then paints itself, where the skin would leave a hole.
bool IsStatusBarSkinned();

int PartCount(HWND statusBar);
/// For painting and for clicks alike.
NRect PartRect(HWND statusBar, int part);

/// Grows with room to spare, so that dragging the window wider does not make a bitmap for every pixel.
void GrowBackBuffer(NMemDC& buffer, SIZE needed);

using PaneDrawer = std::function<void(HDC dc, RECT* rect, int part)>;

/// The whole bar, with the skin's background and frames. Parts narrower than `narrowestPart` are left out.
void PaintSkinnedStatusBar(HWND statusBar, NMemDC& buffer, HDC target, int narrowestPart, const PaneDrawer& drawPane);

/// One part of a bar that paints itself, if `item` is of this bar.
void DrawOwnerDrawnPart(HWND statusBar, DRAWITEMSTRUCT* item, const PaneDrawer& drawPane);

/// For the bar's own procedure, after the control has taken SB_SETTEXTW or SB_SETTEXTA: notes how long the text of
/// simple mode is, so that it can be read safely. Until a bar is told one, it shows none there.
void NoteSimpleText(HWND statusBar, UINT message, WPARAM wParam, LPARAM lParam);
/// For WM_NCDESTROY.
void ForgetSimpleText(HWND statusBar);

/// `icon` may be null. The text is indented beside it, or beside an image that the caller has drawn.
void DrawMainPart(HWND statusBar, HDC dc, const NRect& rect, HICON icon, bool imageDrawn);

/// `icon` may be null.
void DrawPaneIcon(HDC dc, HICON icon, POINT position, SIZE extent);

/// Empty for a part that shows no record.
NComPtr<NIStatusBarItemData4> PaneOfPart(int part);

/// Nothing unless `style`, the pane's, asks for text.
void DrawPaneText(HDC dc, NRect rect, NIStatusBarItemData4& pane, unsigned style, UINT format);

} // namespace norvane
