#pragma once

#include <norvane/gui/window/wnd.h>

#include <commctrl.h>

/// Sent to a toolbar's parent for a button whose image index is NIToolBarButtonData::kCallbackImage. `lParam` points to
/// the RECT that the image will take. `wParam` is the command id from an NToolBar, and points to the NMTBCUSTOMDRAW
/// from the other toolbars. The answer is an index into the image list, or negative for no image.
inline constexpr UINT kToolBarQueryImage = 0x0CAD;

/// A common-control toolbar whose buttons the host's skin draws. The owner sets the control up with its own messages,
/// puts an NIToolBarButtonData, which it keeps alive, or null into each button's `dwData`, and forwards NM_CUSTOMDRAW.
class NORVANE_API NToolBar : public NWnd {
public:
    NToolBar();
    ~NToolBar() override;
    NToolBar(const NToolBar&) = default;
    NToolBar& operator=(const NToolBar&) = default;

    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

    /// True when `result` holds the answer to the notification; otherwise it is untouched.
    bool CustomDraw(unsigned id, LPARAM notification, LRESULT* result);

    /// The width of the arrow's glyph, measured once and again after UpdateSysColor().
    int GetDropDownWidth();
    void UpdateSysColor();

    /// Shows the skin's arrows only while NIClient::IsDropDownShown().
    void AutoHideDropDown(bool hide);
    bool IsAutoHideDropDown() const;

private:
    int m_nDropDownWidth = -1;
    bool m_bAutoHideDropDown = false;
};
