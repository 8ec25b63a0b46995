#pragma once

#include <norvane/gui/window/wnd.h>

/// A text box whose border is drawn by the host's skin, the visual styles or in the classic way. The object's window
/// is that border; text, font and limits belong to the system's edit control inside it, whose notifications go no
/// further.
class NORVANE_API NEdit : public NWnd {
public:
    NEdit();
    /// A copy has no window, and assignment leaves the windows alone.
    NEdit(const NEdit& other);
    NEdit& operator=(const NEdit& other);
    ~NEdit() override;

    /// Both answer false and change nothing: the control makes its own windows.
    bool Install(HWND window) override;
    bool Uninstall() override;
    bool DestroyWindow() override;

    using NWnd::Create;
    /// `editStyle` is the whole style of the inner control, WS_CHILD and WS_VISIBLE included.
    virtual bool Create(unsigned editStyle, RECT* rect, HWND parent, unsigned id);

    /// The inner control; null before Create() and once it is gone.
    HWND GetEditHwnd();

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    bool OnEraseBkgnd(HDC dc);
    void OnSize(int type, int width, int height);
    void OnMouseMove(UINT flags, POINT point);

    /// Once set, the hover poll runs for good: the inner control keeps its mouse moves to itself.
    bool m_bMouseMoved = false;
    HWND m_hEdit = nullptr;
    bool m_bHot = false;

private:
    void OnHoverTick();
};
