#pragma once

#include <norvane/gui/window/wnd.h>

/// One line of text in the host's font, over the parent's background. After a change of text or look, invalidate it.
///
/// With the style SS_NOTIFY it is a link: a press sends the parent WM_COMMAND with the window in lParam, and a wParam
/// of MAKEWPARAM(0, 1) when the press was left of the text's width plus 20 pixels, or else 0.
class NORVANE_API NStatic : public NWnd {
public:
    enum EDrawState : unsigned {
        NDS_NORMAL = 0,
        NDS_CENTER = 0x2,
        NDS_RIGHT = 0x4,
        NDS_VCENTER = 0x20,
        NDS_BOTTOM = 0x40,
        /// Glowing text for glass, with only the first alignment that is set, and without margin or underline. Where
        /// Windows cannot draw that, the text is plain.
        NDS_GLASS = 0x10000,
    };

    friend constexpr EDrawState operator|(EDrawState left, EDrawState right)
    {
        return static_cast<EDrawState>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
    }

    using NWnd::Create;
    virtual bool Create(const wchar_t* text, unsigned style, RECT* rect, HWND parent, unsigned id,
                        EDrawState drawState);

    void SetStaticColor(COLORREF color);
    void SetUnderline(bool underline);
    /// The indent of left-aligned text.
    void SetMargin(int margin);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnPaint(HDC dc);

private:
    void PaintPlain(HDC dc);
    bool PaintOnGlass(HDC dc);
    void ReportClick();

    HWND m_hParent = nullptr;
    COLORREF m_crText = 0;
    EDrawState m_eDrawState = NDS_NORMAL;
    int m_nMargin = 0;
    bool m_bUnderline = false;
};
