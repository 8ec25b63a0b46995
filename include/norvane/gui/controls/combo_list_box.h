#pragma once

#include <norvane/gui/window/wnd.h>

class NComboBox;

/// The drop-down of an NComboBox. Its selection follows the cursor.
class NORVANE_API NComboListBox : public NWnd {
public:
    void SetParentCombo(NComboBox* combo);

    bool DestroyWindow() override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // WndProc() calls the handlers of the mouse, the keys and the focus, and leaves the rest to the list box.
    virtual bool OnEraseBkgnd(HDC) { return true; }
    virtual void OnSize(int, int, int) {}
    virtual void OnPaint(HDC) {}
    virtual void OnMouseMove(unsigned flags, POINT point);
    virtual void OnLButtonDown(unsigned, POINT) {}
    virtual void OnLButtonUp(unsigned flags, POINT point);
    virtual void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnCancelMode() {}
    virtual void OnSetFocus(HWND) {}
    virtual void OnKillFocus(HWND) {}

public:
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

private:
    void SelectItemAt(POINT point);
    void Close(unsigned code);

    NComboBox* m_pParentCombo = nullptr;
};
