#pragma once

#include <norvane/base/geometry.h>
#include <norvane/gui/window/wnd.h>

/// The edge of its target that a splitter lies on.
namespace SpliterEdge {
enum : unsigned { Left, Right, Top, Bottom };
}

/// What a splitter sends to its target, all with an lParam of 0.
namespace SpliterMessage {
enum : unsigned {
    DragStart = 0x101C,
    /// wParam is the screen coordinate where the user wants the target's edge.
    DropPosition = 0x05F4,
    /// Follows DropPosition, and comes without it when the drag is cancelled.
    DragEnd = 0x101D,
};
}

/// The hatched bar that follows the cursor while an NSpliter is dragged.
class NORVANE_API NSpliterBar : public NWnd {
public:
    using NWnd::Create;
    /// The bar starts hidden.
    bool Create(HWND parent);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnPaint(HDC dc);

private:
    HWND m_hParent = nullptr;
};

/// A strip of six pixels along one edge of a target window, which the user drags to resize that window. It moves
/// nothing itself: the target does, on SpliterMessage::DropPosition.
class NORVANE_API NSpliter : public NWnd {
public:
    NSpliter();
    NSpliter(const NSpliter&) = delete;
    NSpliter& operator=(const NSpliter&) = delete;
    ~NSpliter() override;

    using NWnd::Create;
    /// The splitter is a child of `target`, and has no size until OnSizeChange().
    bool Create(HWND target);

    /// A SpliterEdge; the right one by default.
    void SetStyle(unsigned orientation);

    /// For the target to call with its new client size.
    void OnSizeChange(int cx, int cy);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSetCursor();
    void OnMouseMove(int flags, int x, int y);
    void OnLButtonDown(int flags, int x, int y);
    void OnLButtonUp(int flags, int x, int y);
    void OnCancelMode();

private:
    bool IsVertical() const;
    void Paint(HDC dc);
    void PlaceBar(const NRect& onScreen);
    void StopDragging();

    HWND m_hTarget = nullptr;
    HWND m_hMainWindow = nullptr;
    NSpliterBar m_oBar;
    bool m_bDragging = false;
    unsigned m_nOrientation = SpliterEdge::Right;
    /// From the cursor to the splitter's left or top edge, when the drag began.
    int m_nDragOffset = 0;
};
