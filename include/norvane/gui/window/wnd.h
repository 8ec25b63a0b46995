#pragma once

#include <norvane/base/object.h>
#include <norvane/text/string.h>

/// Binds one object to one window by subclassing it: every message then goes to WndProc(). The binding takes the
/// window's user data, and ends with the window or with the object, whichever goes first. Main thread only.
class NORVANE_API NWnd : public NObject {
public:
    NWnd();
    /// A window has one object, so a copy is unbound and assignment leaves the binding alone.
    NWnd(const NWnd& other);
    NWnd& operator=(const NWnd& other);
    /// Leaves the window alive, with the procedure that it had before.
    ~NWnd() override;

protected:
    /// An override passes the messages that it does not take on to this one.
    virtual LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// Sees the messages of the host's loop after EnablePreTranslateMessage(). True keeps one from being dispatched.
    virtual bool PreTranslateMessage(MSG* message);

    /// False also when the class is registered already.
    virtual bool RegisterCustomClass(const wchar_t* className, unsigned classStyle);

    /// Adds a theme to those of the window; see NThemeManager. They are closed when the binding ends.
    virtual bool OpenThemeData(const wchar_t* classList);
    virtual void CloseThemeData();
    /// Whether the window is to be drawn with its themes now.
    virtual bool IsThemeEnabled();
    /// Whether OpenThemeData() was called, be visual styles on or off.
    virtual bool IsThemeOpened();

    /// Joins the chain of NGuiManager, until the window or the object is destroyed.
    virtual void EnablePreTranslateMessage();

public:
    /// Binds the object to an existing window. That ends an earlier binding of either to another.
    virtual bool Install(HWND window);
    virtual bool Uninstall();
    /// The object is bound afterwards, so it does not see the messages of the creation.
    virtual bool Create(const wchar_t* className, const wchar_t* title, unsigned style, RECT* rect, HWND parent,
                        unsigned id);
    virtual bool DestroyWindow();
    /// Null while unbound, and once the window is gone.
    virtual HWND GetHwnd();

    // The functions of Windows, applied to the bound window.
    virtual bool SetWindowTextW(const wchar_t* text);
    virtual int GetWindowTextW(wchar_t* buffer, int size);
    virtual NString GetWindowTextW();
    virtual void SetFont(HFONT font, bool redraw);
    virtual HFONT GetFont();
    /// Whether the window was visible before.
    virtual bool ShowWindow(int command);
    virtual bool IsWindowVisible();
    /// Whether the window was disabled before.
    virtual bool EnableWindow(int enable);
    virtual bool IsWindowEnabled();
    virtual bool SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
    virtual bool KillTimer(UINT_PTR id);
    virtual bool MoveWindow(int x, int y, int width, int height, bool repaint);
    virtual bool SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    virtual LONG SetWindowLongW(int index, LONG value);
    virtual LONG GetWindowLongW(int index);
    virtual LRESULT SendMessageW(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool PostMessageW(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool InvalidateRect(const RECT* rect, bool erase);
    virtual bool Invalidate(bool erase);
    virtual bool GetClientRect(RECT* rect);
    virtual bool GetWindowRect(RECT* rect);
    virtual HWND SetCapture();
    virtual bool ReleaseCapture();
    virtual HWND SetFocus();
    virtual HWND GetFocus();
    virtual HWND GetParent();
    virtual bool GetCursorPos(POINT* point);
    virtual bool SetCursorPos(POINT* point);
    virtual bool SetCursorPos(int x, int y);
    /// Always true.
    virtual bool ClientToScreen(RECT* rect);
    virtual bool ClientToScreen(POINT* point);
    /// Always true.
    virtual bool ScreenToClient(RECT* rect);
    virtual bool ScreenToClient(POINT* point);

protected:
    WNDPROC m_fnPreviousProc = nullptr;
    HWND m_hWnd = nullptr;
    unsigned m_nId = 0;
    bool m_bPreTranslate = false;

private:
    friend class NGuiManager;

    static LRESULT CALLBACK stWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void Bind(HWND window);
    void Unbind();
    void Abandon();
    void LeaveChain();
};
