#pragma once

#include <norvane/gui/controls/button_state.h>
#include <norvane/gui/window/wnd.h>

/// A push button that is drawn by the host's skin, the visual styles or in the classic way. Its owner must pass
/// WM_DRAWITEM to DrawItem(). The button takes every WM_TIMER of its window.
class NORVANE_API NButton : public NWnd {
public:
    NButton();
    NButton(const NButton& other);
    NButton& operator=(const NButton& other);
    ~NButton() override;

    /// Makes an existing button owner-drawn.
    bool Install(HWND window) override;
    bool Uninstall() override;

    using NWnd::Create;
    virtual bool Create(const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id);
    virtual void OnMouseMove(UINT flags, POINT point);
    /// A flat button has its parent erase; a normal one leaves the background to DrawItem().
    virtual bool OnEraseBkgnd(HDC dc);

    /// False, and nothing is drawn, when the item is another control's.
    bool DrawItem(int id, DRAWITEMSTRUCT* item);

    /// The glyph stays the caller's. Beside a title it shows only when the host's NIButtonSkin wants that.
    void SetIcon(HICON icon);
    void SetImageList(HIMAGELIST images, int index);

    /// A flat button has a face only while it is hot or pressed, and never shows the focus.
    void SetFlatStyle(bool flat);
    bool IsFlatStyle();

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state);
    void DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state);
    void DrawTheTitle(DRAWITEMSTRUCT* item, NButtonState* state);
    /// Takes the glyph's room from `text` when there is a title.
    void DrawTheIcon(HWND window, HDC* dc, int hasText, RECT* item, RECT* text, int pressed, int disabled);

    NButtonHover m_oHover;
    bool m_bFlat = false;
    NButtonGlyph m_oGlyph;

private:
    friend class norvane::ButtonBody<NButton>;
};
