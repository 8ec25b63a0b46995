#pragma once

#include <norvane/gui/controls/tool_bar_ex.h>

/// An NToolBarEx that paints without flicker, and can lie on glass or be customised.
class NORVANE_API NToolBarEx2 : public NToolBarEx {
public:
    NToolBarEx2();

    bool CustomDraw(unsigned id, LPARAM notification, LRESULT* result) override;

    /// With both set, the host's menu skin draws the drop-down arrows.
    virtual void SetGlassMode(bool glass, bool glassArrow);
    /// Without a skin, the buttons then show their images alone.
    virtual void SetCustomizing(bool customizing);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    bool m_bGlass = false;
    bool m_bCustomizing = false;
    bool m_bGlassArrow = false;
};
