#pragma once

#include <norvane/gui/window/wnd.h>

class NComboBox;

/// The edit inside an NComboBox. It selects all its text on taking the focus, as an address bar does, and shows the
/// combo box's background while it does not have it.
class NORVANE_API NComboEdit : public NWnd {
public:
    void SetParentCombo(NComboBox* combo);
    /// Stored, but not shown.
    void SetIdleText(const wchar_t* text);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);

private:
    void PaintWithoutFocus(HDC dc);
    void PasteOverSelection();

    NComboBox* m_pParentCombo = nullptr;
    NString m_strIdleText;
};
