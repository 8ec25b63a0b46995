/*
 * Lets the user resize a target window by dragging a thin strip laid along one of its edges. The
 * strip is a child of the target, while a hatched bar, a child of the main window, shows during a
 * drag where the edge would land. A press takes the mouse and shows the bar, moves shift it within
 * the limits, and the release reports its place. The target hears of this through messages and has
 * to resize itself. OnSizeChange is what puts the strip in place, so it has to be called when the
 * target's size changes.
 */
#include <norvane/gui/controls/spliter.h>

#include <norvane/gui/gdi/memory_dc.h>
#include <norvane/gui/gdi/window_dc.h>

#include "gui/controls/binding_watch.h"
#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <algorithm>
#include <climits>

using namespace norvane;

namespace {

constexpr wchar_t kSpliterClass[] = L"NSpliter";
constexpr wchar_t kBarClass[] = L"NSpliterBar";
constexpr int kThickness = 6;
constexpr int kHatchStep = 2;
constexpr COLORREF kHatchColor = RGB(255, 255, 255);

// The ranges run without a gap from 0 to kThickness. The strip erases no background, so a pixel
// left out here would keep whatever was there before.
constexpr struct {
    int start;
    int end;
    int sysColor;
} kStripes[] = {{0, 1, COLOR_BTNSHADOW}, {1, 2, COLOR_3DHILIGHT}, {2, 5, COLOR_BTNFACE}, {5, 6, COLOR_3DDKSHADOW}};

/// `rect` with `start` and `end` as its left and right edges, or as its top and bottom.
NRect Strip(const NRect& rect, bool vertical, int start, int end)
{
    return vertical ? NRect(start, rect.top, end, rect.bottom) : NRect(rect.left, start, rect.right, end);
}

/// Where the host lets a splitter go; anywhere when there is no host.
NRect DragLimits()
{
    int left = SHRT_MIN, top = SHRT_MIN, right = SHRT_MAX, bottom = SHRT_MAX;
    if (NIClient* const client = NfxGetClient())
        client->GetSplitterLimits(&left, &top, &right, &bottom);
    return {left, top, right, bottom};
}

/// Keeps the bar's left or top edge between the target's far edge and the host's limit. Where those leave no room, the
/// bound that is tested first holds.
int ClampBar(int position, unsigned edge, const NRect& target, const NRect& limits)
{
    const auto lowFirst = [position](int low, int high) { return position <= low ? low : std::min(position, high); };
    const auto highFirst = [position](int low, int high) { return position >= high ? high : std::max(position, low); };

    // With a target from 100 to 400 and host limits of 0 and 1000, a Left splitter may start
    // anywhere from 0 to 394 and a Right one from 100 to 994. A Right splitter asked to go to 1200
    // stops at 994.
    switch (edge) {
    case SpliterEdge::Left:
        return highFirst(limits.left, target.right - kThickness);
    case SpliterEdge::Right:
        return lowFirst(target.left, limits.right - kThickness);
    case SpliterEdge::Top:
        return lowFirst(limits.top, target.bottom - kThickness);
    default:
        return highFirst(target.top, limits.bottom - kThickness);
    }
}

} // namespace

bool NSpliterBar::Create(HWND parent)
{
    m_hParent = parent;
    RegisterCustomClass(kBarClass, kControlClassStyle);
    NRect empty;
    if (!NWnd::Create(kBarClass, L"", WS_CHILD | WS_VISIBLE, &empty, m_hParent, 0))
        return false;
    ShowWindow(SW_HIDE);
    UpdateWindow(m_hWnd);
    return true;
}

LRESULT NSpliterBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnPaint covers the whole client area, so there is nothing to erase first.
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_PAINT)
        OnPaint(NPaintDC(window));
    return NWnd::WndProc(window, message, wParam, lParam);
}

void NSpliterBar::OnPaint(HDC dc)
{
    const NRect client = ClientRectOf(m_hWnd);
    const int width = client.Width();

    NMemoryDC buffer(dc, client);
    PatBlt(buffer, 0, 0, width, client.Height(), BLACKNESS);
    NGdiObjectHolder pen;
    pen.CreatePen(kHatchColor);
    pen.Select(buffer);
    // Each line falls one pixel per column. Starting at -width lets the first lines enter through
    // the top edge; with a start at 0 the upper right corner would stay black.
    for (int y = -width; y < client.Height(); y += kHatchStep) {
        MoveToEx(buffer, 0, y, nullptr);
        LineTo(buffer, width, y + width);
    }
}

NSpliter::NSpliter() = default;

NSpliter::~NSpliter()
{
    // The strip outlives its object, and would keep the mouse for good.
    if (m_hWnd && GetCapture() == m_hWnd)
        ReleaseCapture();
    // The bar is a child of the main window, which may live on for long.
    m_oBar.DestroyWindow();
}

bool NSpliter::Create(HWND target)
{
    m_hTarget = target;
    m_hMainWindow = HostMainWindow();
    if (!m_hMainWindow)
        m_hMainWindow = GetAncestor(target, GA_ROOT);

    RegisterCustomClass(kSpliterClass, kControlClassStyle);
    NRect empty;
    if (!NWnd::Create(kSpliterClass, L"", WS_CHILD | WS_VISIBLE, &empty, target, 0))
        return false;
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);

    m_oBar.Create(m_hMainWindow);
    // A disabled window gets no mouse input, so the bar takes none outside a drag.
    m_oBar.EnableWindow(false);
    return true;
}

// Only stores the edge and repaints. The strip moves to the new edge with the next OnSizeChange.
void NSpliter::SetStyle(unsigned orientation)
{
    m_nOrientation = orientation;
    Invalidate(true);
}

void NSpliter::OnSizeChange(int cx, int cy)
{
    if (!m_hWnd || m_nOrientation > SpliterEdge::Bottom)
        return;
    // Indexed by SpliterEdge, so the order has to be Left, Right, Top, Bottom; the test above
    // keeps the index in range. For a target of 300 by 200 and the Right edge, start is 294 and
    // the strip covers 294 to 300 over the full height.
    const int starts[] = {0, cx - kThickness, 0, cy - kThickness};
    const int start = starts[m_nOrientation];
    const NRect place = Strip({0, 0, cx, cy}, IsVertical(), start, start + kThickness);
    SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_SHOWWINDOW);
}

LRESULT NSpliter::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may send the target a message on which it deletes this splitter. The watch is set
    // up before the handlers run, so that the last line can tell and leave the object alone.
    const BindingWatch watch(*this);
    const int flags = static_cast<int>(wParam);
    const int x = LOWORD(lParam);
    const int y = static_cast<short>(HIWORD(lParam));

    switch (message) {
    case WM_DESTROY:
        m_oBar.DestroyWindow();
        break;
    case WM_PAINT:
        Paint(NPaintDC(window));
        break;
    case WM_ERASEBKGND:
        return FALSE;
    case WM_CANCELMODE:
        OnCancelMode();
        break;
    case WM_SETCURSOR:
        OnSetCursor();
        // TRUE ends the handling here; the default procedure could put the class cursor back.
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, x, y);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, x, y);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, x, y);
        return TRUE;
    }
    return watch.IsGone() ? 0 : NWnd::WndProc(window, message, wParam, lParam);
}

void NSpliter::OnSetCursor()
{
    SetCursor(LoadCursorW(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS));
}

void NSpliter::OnLButtonDown(int, int, int)
{
    OnSetCursor();
    SetCapture();
    m_bDragging = true;

    const NRect own = WindowRectOf(m_hWnd);
    const NPoint cursor = CursorPosition();
    // The distance from the cursor to the strip's edge is kept, so that the bar does not jump to
    // the cursor. A strip at 500 pressed at 503 gives -3, and moving the cursor to 520 then asks
    // for 517.
    m_nDragOffset = IsVertical() ? own.left - cursor.x : own.top - cursor.y;

    m_oBar.EnableWindow(true);
    m_oBar.ShowWindow(SW_SHOW);
    PlaceBar(own);
    m_oBar.Invalidate(true);
    Send(m_hTarget, SpliterMessage::DragStart);
}

void NSpliter::OnMouseMove(int flags, int, int)
{
    // The comparison is exact, so the bar also stands still while Ctrl, Shift or another button is
    // held.
    if (!m_bDragging || flags != MK_LBUTTON)
        return;
    const NPoint cursor = CursorPosition();
    const int wanted = (IsVertical() ? cursor.x : cursor.y) + m_nDragOffset;
    const int start = ClampBar(wanted, m_nOrientation, WindowRectOf(m_hTarget), DragLimits());
    PlaceBar(Strip(WindowRectOf(m_hWnd), IsVertical(), start, start + kThickness));
}

void NSpliter::OnLButtonUp(int, int, int)
{
    // After a cancelled drag, or a press somewhere else, the bar's place is not one that the user chose.
    if (!m_bDragging)
        return;
    StopDragging();

    const NRect bar = WindowRectOf(m_oBar.GetHwnd());
    const bool farEdge = m_nOrientation == SpliterEdge::Right || m_nOrientation == SpliterEdge::Bottom;
    // The target gets the new place of its own edge. For Right and Bottom that is the far side of
    // the bar, so a bar at 494 reports 500; for Left and Top it is the near side, 494.
    const int position = (IsVertical() ? bar.left : bar.top) + (farEdge ? kThickness : 0);

    // The target may delete the splitter on the first message.
    const HWND target = m_hTarget;
    Send(target, SpliterMessage::DropPosition, position);
    Send(target, SpliterMessage::DragEnd);
}

// A cancelled drag sends no DropPosition, so the target learns that it is over but gets no new
// place for its edge.
void NSpliter::OnCancelMode()
{
    StopDragging();
    Send(m_hTarget, SpliterMessage::DragEnd);
}

bool NSpliter::IsVertical() const
{
    return m_nOrientation == SpliterEdge::Left || m_nOrientation == SpliterEdge::Right;
}

void NSpliter::Paint(HDC dc)
{
    const NRect client = ClientRectOf(m_hWnd);
    const auto skin = HostService<NISkinService>();
    // Without a skin the system colours are used. The extended interface is preferred where the
    // service offers it, since it is told the direction; the plain one gets only the rectangle.
    if (!skin || !skin->IsSplitterSkinned()) {
        for (const auto& [start, end, sysColor] : kStripes)
            FillWithSysColor(dc, Strip(client, IsVertical(), start, end), sysColor);
    } else if (const auto extended = NfxQueryInterface<NISkinServiceEx>(skin.Get())) {
        extended->DrawSplitter(dc, &client, IsVertical());
    } else {
        skin->DrawSplitter(dc, &client);
    }
}

void NSpliter::PlaceBar(const NRect& onScreen)
{
    // The bar is a child of the main window, so its place must be in that window's client
    // coordinates.
    const NPoint origin = ToClient(m_hMainWindow, onScreen.TopLeft());
    // HWND_TOPMOST is for top-level windows only.
    m_oBar.SetWindowPos(HWND_TOP, origin.x, origin.y, onScreen.Width(), onScreen.Height(), SWP_SHOWWINDOW);
}

void NSpliter::StopDragging()
{
    ReleaseCapture();
    m_bDragging = false;
    m_nDragOffset = 0;
    m_oBar.EnableWindow(false);
    m_oBar.ShowWindow(SW_HIDE);
}
