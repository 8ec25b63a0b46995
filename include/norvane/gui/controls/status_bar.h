#pragma once

#include <norvane/gui/gdi/mem_dc.h>
#include <norvane/gui/window/wnd.h>

#include <commctrl.h>

namespace norvane {
template <class Bar>
class StatusBarBody;
}

/// What `wParam` of a status bar's notify message points to, for the length of the call.
struct NStatusBarClick {
    /// The `part` of a left click on the icon of part 0.
    static constexpr int kIconZone = -1;

    int part;
    bool leftButton;
    /// The whole part, in screen coordinates.
    RECT rect;
};

/// A common-control status bar that the host's skin can draw. The owner makes the parts with the control's own
/// messages: part 0 shows the control's text and an icon, part 1 is left empty, and the others show the panes of the
/// host's NIStatusBarService in order. Without a skin those must be owner-drawn, with WM_DRAWITEM forwarded.
///
/// In simple mode part 0 shows the text given for SB_SIMPLEID, as the object saw it set; one that was set before the
/// object was bound to the bar is not shown.
class NORVANE_API NStatusBar : public NWnd {
public:
    /// Its values are the owner's to choose.
    enum NStatusBarState : int {};

    NStatusBar();
    /// A copy has a back buffer of its own.
    NStatusBar(const NStatusBar& other);
    NStatusBar& operator=(const NStatusBar& other);
    ~NStatusBar() override;

    /// Forgets what an object that watched the bar before saw of its simple mode.
    bool Install(HWND window) override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Called only while UseSkin(), as OnPaint() is. Always false.
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSize(int type, int width, int height);
    virtual void OnPaint(HDC dc);
    virtual void OnLButtonDown(unsigned flags, POINT point);
    virtual void OnRButtonDown(unsigned flags, POINT point);
    /// False also when the host lacks its skin or its status-bar service.
    virtual bool UseSkin() const;

public:
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

    /// Always false, even when it has drawn.
    bool DrawItem(DRAWITEMSTRUCT* item);
    /// The icon stays the caller's.
    void SetIcon(HICON icon);
    /// The message that brings the parent an NStatusBarClick; 0 for none.
    void SetNotifyMessage(unsigned message);
    /// Only kept.
    void SetProgressBarState(NStatusBarState state);
    /// Does nothing.
    void UpdateSysColor();

protected:
    void DrawPane(HDC dc, RECT* rect, int part);

    unsigned m_nNotifyMessage = 0;
    NStatusBarState m_nProgressBarState{};
    HICON m_hIcon = nullptr;
    NMemDC m_oBackBuffer;

private:
    friend class norvane::StatusBarBody<NStatusBar>;
};
