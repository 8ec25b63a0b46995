#pragma once

#include <norvane/gui/window/wnd.h>

/// The system's progress bar, drawn by the host's skin when that covers progress bars. Drive it with the PBM_ messages.
/// The skin shows the position as a share of the upper limit, whatever the lower one is.
class NORVANE_API NProgressBar : public NWnd {
public:
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

    /// For the host to call after a change of skin or visual style: only the classic look has a sunken border.
    void UpdateSysColor();

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    bool UseSkin();
    bool OnEraseBkgnd(HDC dc);
    void OnPaint(HDC dc);
};
