#pragma once

#include <norvane/gui/window/wnd.h>

/// A container that keeps one window as large as its own client area, and lets its parent's background show through.
class NORVANE_API NHoldWnd : public NWnd {
protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

public:
    virtual void OnDestroy();
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSize(UINT type, int width, int height);
    /// Gives the focus to the held window. No message leads here: it is for a derived class to call.
    virtual void OnSetFocus(HWND previous);
    /// These two do nothing, and their messages go no further.
    virtual void OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);

    using NWnd::Create;
    /// Registers the window class too.
    virtual bool Create(const wchar_t* className, unsigned style, RECT* rect, HWND parent, unsigned id);

    /// Sizes `window` from now on. It neither owns the window nor changes its parent.
    virtual void Hold(HWND window);
    virtual void Unhold();
    virtual HWND GetHoldHwnd();

protected:
    HWND m_hHeld = nullptr;
};
