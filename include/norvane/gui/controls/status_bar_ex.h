#pragma once

#include <norvane/base/holders.h>
#include <norvane/gui/controls/status_bar.h>
#include <norvane/host/gdi_resources.h>

/// NStatusBar's twin, which shows the host's images too, keeps owner-drawn panes inside their rectangles, and leaves
/// out parts narrower than 8 pixels.
class NORVANE_API NStatusBarEx : public NWnd {
public:
    /// Its values are the owner's to choose.
    enum NStatusBarState : int {};

    NStatusBarEx();
    /// A copy has a back buffer, an icon and a reference to the image of its own.
    NStatusBarEx(const NStatusBarEx& other);
    NStatusBarEx& operator=(const NStatusBarEx& other);
    ~NStatusBarEx() override;

    virtual bool DrawItem(DRAWITEMSTRUCT* item);
    virtual void UpdateSysColor();

    /// Forgets what an object that watched the bar before saw of its simple mode.
    bool Install(HWND window) override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSize(int type, int width, int height);
    virtual void OnPaint(HDC dc);
    virtual void OnLButtonDown(unsigned flags, POINT point);
    virtual void OnRButtonDown(unsigned flags, POINT point);
    virtual bool UseSkin() const;
    /// A null argument fails a release assertion.
    virtual void DrawPane(HDC dc, RECT* rect, int part);

public:
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);
    virtual void SetNotifyMessage(unsigned message);
    virtual void SetProgressBarState(NStatusBarState state);

    /// Takes the place of the image. The status bar destroys the icon that it holds when it ends or is given an image;
    /// one that SetIcon() replaces goes back to the caller.
    virtual void SetIcon(HICON icon);
    /// Takes the place of the icon: with a reference while UseSkin(), otherwise as an icon made from it. Null only
    /// gives up the image.
    virtual void SetImage(NIImage* image);

protected:
    unsigned m_nNotifyMessage = 0;
    NStatusBarState m_nProgressBarState{};
    HICON m_hIcon = nullptr;
    NMemDC m_oBackBuffer;
    NComPtr<NIImage> m_pImage;

private:
    friend class norvane::StatusBarBody<NStatusBarEx>;

    void ReplaceIcon(HICON adopted);
};
