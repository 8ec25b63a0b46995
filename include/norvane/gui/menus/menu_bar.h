#pragma once

#include <norvane/base/object.h>

#include <commctrl.h>

/// Paints a toolbar as the host's menu bar. The toolbar's owner passes NM_CUSTOMDRAW on to CustomDraw().
class NORVANE_API NMenuBar : public NObject {
public:
    NMenuBar();
    ~NMenuBar() override;

    /// The toolbar is only remembered, not subclassed.
    void Install(HWND toolBar);
    void Uninstall();

    /// `lParam` is that of WM_NOTIFY. True when `*result` is the answer to it.
    bool CustomDraw(UINT id, LPARAM lParam, LRESULT* result);

    /// Does nothing: colours are asked for at each painting.
    void UpdateSysColor();

protected:
    void DrawButtonText(NMTBCUSTOMDRAW* draw, bool highlight);

private:
    HWND m_hToolBar = nullptr;
};
