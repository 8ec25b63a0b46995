#pragma once

#include <norvane/base/holders.h>
#include <norvane/gui/controls/button_state.h>
#include <norvane/gui/window/wnd.h>
#include <norvane/host/gdi_resources.h>

/// As NButton, with drawing steps that can be overridden and with the host's image lists as a third source of glyphs.
class NORVANE_API NButtonEx : public NWnd {
public:
    NButtonEx();
    NButtonEx(const NButtonEx& other);
    NButtonEx& operator=(const NButtonEx& other);
    ~NButtonEx() override;

    bool Install(HWND window) override;
    bool Uninstall() override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void DrawTheIcon(HWND window, HDC* dc, int hasText, RECT* item, RECT* text, int pressed, int disabled);
    virtual void DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state);
    virtual void DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state);
    virtual void DrawTheTitle(DRAWITEMSTRUCT* item, NButtonState* state);

public:
    virtual bool DrawItem(int id, DRAWITEMSTRUCT* item);
    virtual void SetIcon(HICON icon);
    virtual void SetImageList(HIMAGELIST images, int index);
    virtual void SetFlatStyle(bool flat);
    virtual bool IsFlatStyle();
    using NWnd::Create;
    virtual bool Create(const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual bool OnEraseBkgnd(HDC dc);
    /// The button keeps a reference of its own to `images`, which may be null.
    virtual void SetImageListEx(NIImageListEx* images, int index);

protected:
    NButtonHover m_oHover;
    bool m_bFlat = false;
    NButtonGlyph m_oGlyph;
    NComPtr<NIImageListEx> m_pImageListEx;

private:
    friend class norvane::ButtonBody<NButtonEx>;
};
