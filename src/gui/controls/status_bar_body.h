/*
 * Sorts the messages of a status bar: with a skin, erasing and painting go to the bar's own
 * handlers, otherwise to the system control. Those handlers call back into this class for painting
 * and clicks, and it reaches the bar's DrawPane through Drawer(). It keeps no state but a
 * reference to the bar, so a temporary made for one call will do, as long as it lasts until that
 * call returns.
 */
#pragma once

#include <norvane/gui/controls/status_bar.h>
#include <norvane/gui/gdi/window_dc.h>

#include "gui/controls/send_message.h"
#include "gui/controls/status_bar_painter.h"

#include <optional>

namespace norvane {

/// The messages and clicks of the two status bars, whose handlers have the same names but no common base.
template <class Bar>
class StatusBarBody {
public:
    explicit StatusBarBody(Bar& bar) : m_oBar(bar) {}

    void CreateBackBuffer() { m_oBar.m_oBackBuffer.Create(kFirstBufferSide, kFirstBufferSide); }

    bool Create(unsigned style, RECT* rect, HWND parent, unsigned id)
    {
        // The NWnd:: is needed here, in Install and in WndProc: the bar's own methods of these
        // names lead back to this class and would recurse without end.
        return m_oBar.NWnd::Create(STATUSCLASSNAMEW, L"", style, rect, parent, id);
    }

    bool Install(HWND window)
    {
        // The length that an earlier object noted may belong to a text that was changed since, unseen.
        ForgetSimpleText(window);
        return m_oBar.NWnd::Install(window);
    }

    void SetIcon(HICON icon)
    {
        m_oBar.m_hIcon = icon;
        Send(m_oBar.m_hWnd, SB_SETICON, kMainPart, icon);
    }

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const POINT words{LOWORD(lParam), HIWORD(lParam)};
        switch (message) {
        case WM_ERASEBKGND:
            if (!m_oBar.UseSkin())
                break;
            return m_oBar.OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_PAINT:
            if (!m_oBar.UseSkin())
                break;
            m_oBar.OnPaint(NPaintDC(window));
            return 1;
        case WM_SIZE:
            m_oBar.OnSize(static_cast<int>(wParam), words.x, words.y);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            m_oBar.OnLButtonDown(wParam, words);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            m_oBar.OnRButtonDown(wParam, words);
            return 0;
        case SB_SETTEXTW:
        case SB_SETTEXTA: {
            // The control goes first, so that a length is noted only for a text that it accepted.
            const LRESULT done = m_oBar.NWnd::WndProc(window, message, wParam, lParam);
            if (done)
                NoteSimpleText(window, message, wParam, lParam);
            return done;
        }
        case WM_NCDESTROY:
            ForgetSimpleText(window);
            break;
        }
        return m_oBar.NWnd::WndProc(window, message, wParam, lParam);
    }

    void Paint(HDC dc, int narrowestPart)
    {
        PaintSkinnedStatusBar(m_oBar.m_hWnd, m_oBar.m_oBackBuffer, dc, narrowestPart, Drawer());
    }

    bool DrawItem(DRAWITEMSTRUCT* item)
    {
        DrawOwnerDrawnPart(m_oBar.m_hWnd, item, Drawer());
        return false;
    }

    /// `imageZoneRight` is where the icon zone ends when there is an image in place of the icon.
    void ReportLeftClick(POINT point, int imageZoneRight = 0)
    {
        std::optional<NStatusBarClick> click = ClickAt(point);
        if (!click)
            return;
        click->leftButton = true;
        // With an icon and a main part that starts at 0, a press at x = 12 is reported as
        // kIconZone and one at x = 25 as part 0. With neither icon nor image the zone ends at 0,
        // and no press in that part falls into it.
        const int zoneRight = m_oBar.m_hIcon ? click->rect.left + kIconZoneWidth : imageZoneRight;
        if (click->part == kMainPart && point.x < zoneRight)
            click->part = NStatusBarClick::kIconZone;
        Report(*click);
    }

    void ReportRightClick(POINT point)
    {
        if (const std::optional<NStatusBarClick> click = ClickAt(point))
            Report(*click);
    }

private:
    static constexpr int kFirstBufferSide = 10;

    PaneDrawer Drawer()
    {
        return [this](HDC dc, RECT* rect, int part) { m_oBar.DrawPane(dc, rect, part); };
    }

    std::optional<NStatusBarClick> ClickAt(POINT point) const
    {
        // Without a notify message there is nothing to send, so no part is searched and no click
        // comes back.
        const int parts = m_oBar.m_nNotifyMessage ? PartCount(m_oBar.m_hWnd) : 0;
        for (int part = 0; part < parts; ++part) {
            if (const NRect rect = PartRect(m_oBar.m_hWnd, part); rect.Contains(point))
                return NStatusBarClick{part, false, rect};
        }
        return std::nullopt;
    }

    void Report(NStatusBarClick click)
    {
        // The click is a copy, so its rectangle can be turned into screen coordinates in place.
        // The receiver gets a pointer to that copy and must not keep it after handling the
        // message.
        m_oBar.ClientToScreen(&click.rect);
        Send(m_oBar.GetParent(), m_oBar.m_nNotifyMessage, &click);
    }

    Bar& m_oBar;
};

} // namespace norvane
