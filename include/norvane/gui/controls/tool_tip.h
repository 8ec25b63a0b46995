#pragma once

#include <norvane/text/string.h>

#include <commctrl.h>

/// A TOOLINFOW and nothing more, ready to be sent to a tooltip window. It does not copy its text.
class NORVANE_API NToolInfo : public NHeapObject {
public:
    /// A null `rect` is an empty one; a null `instance` is the host's.
    NToolInfo(UINT flags, HWND owner, UINT id, const RECT* rect = nullptr, HINSTANCE instance = nullptr,
              const wchar_t* text = LPSTR_TEXTCALLBACKW, LPARAM lParam = 0);

    void Init(UINT flags, HWND owner, UINT id, const RECT* rect = nullptr, HINSTANCE instance = nullptr,
              const wchar_t* text = LPSTR_TEXTCALLBACKW, LPARAM lParam = 0);

    operator TOOLINFOW() const;
    operator TOOLINFOW*();
    /// The object's address, as a message's lParam.
    operator LPARAM();

private:
    TOOLINFOW m_oInfo;
};

/// Owns a tooltip window. Members that take an id address a tool of the owner window, which the tooltip subclasses to
/// follow the mouse. Members that take a TOOLINFOW pass it on as it is. For the main thread.
class NORVANE_API NToolTipCtrl : public NHeapObject {
public:
    NToolTipCtrl();
    NToolTipCtrl(const NToolTipCtrl&) = delete;
    NToolTipCtrl& operator=(const NToolTipCtrl&) = delete;
    ~NToolTipCtrl();

    /// Takes `toolTip` over. The window held before is let go, not destroyed.
    NToolTipCtrl& operator=(HWND toolTip);

    operator bool() const;
    bool IsNull() const;
    HWND GetSafeHwnd() const;
    bool IsWindowVisible() const;

    static const wchar_t* GetWndClassName();

    bool Create(HWND parent, HWND owner, DWORD exStyle, DWORD style);
    /// True too when there is nothing to destroy; false when the window has already gone with its parent.
    bool Destroy();

    /// Makes this the tooltip of the owner window, which must be a toolbar.
    void SetToolTips();
    void Activate(bool active);

    NToolInfo NewInfo(UINT id, const wchar_t* text = LPSTR_TEXTCALLBACKW, const RECT* rect = nullptr,
                      UINT flags = TTF_SUBCLASS, LPARAM lParam = 0) const;

    /// The tool covers the owner's client area as it is now.
    bool AddTool(UINT id, const wchar_t* text);
    bool AddTool(TOOLINFOW* info);
    void DelTool(UINT id);
    void DelTool(TOOLINFOW* info);
    int GetToolCount() const;
    bool EnumTools(UINT index, TOOLINFOW* info) const;

    /// Any of the three may be null. `text` has room for MAX_PATH characters; a longer text is cut.
    bool GetToolInfo(UINT id, UINT* flags, RECT* rect, wchar_t* text) const;
    bool GetToolInfo(TOOLINFOW* info) const;
    void SetToolInfo(TOOLINFOW* info);
    void SetToolRect(UINT id, const RECT* rect);
    void SetToolRect(TOOLINFOW* info);
    bool GetCurrentTool(TOOLINFOW* info) const;

    /// At most 259 characters, in one buffer that all tooltips share and each call overwrites. The pointer stays valid
    /// while the library is loaded, and shows the text of the latest call. Main thread only.
    const wchar_t* GetText(UINT id) const;
    /// `info->lpszText` must have room for the whole text.
    void GetText(TOOLINFOW* info) const;
    /// At most 255 characters; empty when no tool is current.
    NString GetCurrentToolText() const;
    void UpdateTipText(UINT id, const wchar_t* text);
    void UpdateTipText(TOOLINFOW* info);

    /// `point` is in the owner's client coordinates. The tool's text is not fetched.
    bool HitTest(POINT point, TOOLINFOW* found) const;
    bool HitTest(TTHITTESTINFOW* test) const;

    void RelayEvent(MSG* message);
    void RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// Relays a mouse move over the tooltip window's parent.
    void RelayEventMouseMove(UINT flags, POINT point);

    /// `which` is a TTDT_ value; times are in milliseconds.
    int GetDelayTime(DWORD which) const;
    void SetDelayTime(DWORD which, int time);
    /// Sets all three times.
    void SetDelayTime(int time);

    void GetMargin(RECT* margin) const;
    void SetMargin(const RECT* margin);
    int GetMaxTipWidth() const;
    /// Answers the previous width.
    int SetMaxTipWidth(int width);
    COLORREF GetTipBkColor() const;
    void SetTipBkColor(COLORREF color);
    COLORREF GetTipTextColor() const;
    void SetTipTextColor(COLORREF color);
    void GetTitle(TTGETTITLE* title) const;
    bool SetTitle(UINT icon, const wchar_t* title);
    void SetWindowTheme(const wchar_t* theme);
    SIZE GetBubbleSize(TOOLINFOW* info) const;
    bool AdjustRect(RECT* rect, bool larger) const;

    void Pop();
    void Popup();
    void Update();
    void TrackActivate(UINT id, bool active);
    void TrackActivate(TOOLINFOW* info, bool active);
    void TrackPosition(int x, int y);

private:
    HINSTANCE m_hInstance = nullptr;
    HWND m_hOwner = nullptr;
    HWND m_hWnd = nullptr;
};
