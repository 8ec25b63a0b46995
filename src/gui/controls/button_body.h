/*
 * Implements the window handling and the owner-draw sequence that two button classes share.
 * Creating or attaching a window turns on the owner-draw style, and DrawItem then draws a face,
 * the title with its glyph, and the focus rectangle, in that order. Mouse moves start a poll whose
 * timer ticks set the hot flag that the faces read. One NButtonState travels through each paint,
 * and a face may clear its focus flags to suppress the rectangle.
 */
#pragma once

#include <norvane/gui/controls/button_ex.h>

#include "gui/controls/button_painter.h"
#include "gui/gdi/paint_tools.h"
#include "gui/window/hover_poll.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <type_traits>

namespace norvane {

/// What NButton and NButtonEx both do. It calls back into the button, where a step may be overridden.
template <class Button>
class ButtonBody {
public:
    explicit ButtonBody(Button& button) : m_oButton(button) {}

    bool Create(const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id)
    {
        // The poll has to end while the button is still bound to its previous window.
        ForgetHover();
        return m_oButton.NWnd::Create(WC_BUTTONW, title, style, rect, parent, id) && TakeOverDrawing();
    }

    bool Install(HWND window)
    {
        ForgetHover();
        return m_oButton.NWnd::Install(window) && TakeOverDrawing();
    }

    bool Uninstall()
    {
        ForgetHover();
        return m_oButton.NWnd::Uninstall();
    }

    // Clears the hot flag without a repaint, because the callers are about to bind or give up the
    // window.
    void ForgetHover()
    {
        StopHoverPoll(m_oButton, m_oButton.m_oHover.polling);
        m_oButton.m_oHover.hot = false;
    }

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages that break out of the switch go on to the base class as well; erasing and the
        // timer are answered here for good.
        switch (message) {
        case WM_MOUSEMOVE:
            m_oButton.OnMouseMove(wParam, NPoint::FromLParam(lParam));
            break;
        case WM_LBUTTONDBLCLK:
            // Windows does not count the second click of an owner-drawn button as a press.
            m_oButton.PostMessageW(WM_LBUTTONDOWN, wParam, lParam);
            break;
        case BM_SETSTATE:
        case WM_ENABLE:
            // Windows redraws for these without erasing, and an idle flat button has no face to cover its last look.
            if (m_oButton.m_bFlat && !m_oButton.m_oHover.hot)
                m_oButton.Invalidate(true);
            break;
        case WM_ERASEBKGND:
            return m_oButton.OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_TIMER:
            OnHoverTick();
            return 0;
        }
        return m_oButton.NWnd::WndProc(window, message, wParam, lParam);
    }

    bool DrawItem(DRAWITEMSTRUCT* item)
    {
        // The null test keeps an unbound button, whose own handle is null, from matching an item
        // without a window.
        if (!item || !item->hwndItem || item->hwndItem != m_oButton.GetHwnd())
            return false;

        NButtonState state(item->itemState);
        if (m_oButton.m_bFlat)
            m_oButton.DrawFlatButton(item, &state);
        else
            m_oButton.DrawNormalButton(item, &state);
        m_oButton.DrawTheTitle(item, &state);
        // Read after the face is drawn: DrawFlat clears both flags, and a skin may clear
        // m_bShowFocusRect.
        if (state.m_bFocused && state.m_bShowFocusRect)
            DrawButtonFocus(*item);
        return true;
    }

    void DrawNormal(const DRAWITEMSTRUCT& item, NButtonState& state, bool skinAllowed = true)
    {
        SetBkMode(item.hDC, TRANSPARENT);
        const bool hot = m_oButton.m_oHover.hot;
        const auto skin = HostService<NISkinService>();
        if (skinAllowed && skin && skin->IsButtonSkinned()) {
            // A skinned NButtonEx first gets its parent's background; for NButton the skin draws
            // straight onto what is there.
            if constexpr (std::is_same_v<Button, NButtonEx>)
                EraseWithParent(item.hwndItem, item.hDC);
            DrawSkinnedFace(*skin.Get(), item, state, hot);
        } else if (m_oButton.IsThemeEnabled()) {
            DrawThemedFace(item, state, hot);
        } else {
            DrawClassicFace(item, state);
        }
    }

    void DrawFlat(const DRAWITEMSTRUCT& item, NButtonState& state, bool skinAllowed = true)
    {
        // Cleared before the early return below, so that an idle flat button gets no focus
        // rectangle either.
        state.m_bFocused = state.m_bShowFocusRect = false;
        SetBkMode(item.hDC, TRANSPARENT);

        const bool pressed = state.m_bPressed;
        if (!pressed && !m_oButton.m_oHover.hot)
            return;

        const auto skin = HostService<NISkinService>();
        if (skinAllowed && skin && skin->IsFlatButtonSkinned()) {
            skin->DrawFlatButton(item.hDC, &item.rcItem, pressed ? SkinState::Pressed : SkinState::Hot);
            return;
        }

        // Lays down the background again, so that the new edge or themed face does not mix with
        // the previous one.
        m_oButton.OnEraseBkgnd(item.hDC);
        if (m_oButton.IsThemeEnabled())
            DrawThemedFlatFace(item, pressed);
        else
            DrawThinEdge(item.hDC, item.rcItem, pressed ? Edge::Sunken : Edge::Raised);
    }

    void DrawTitle(DRAWITEMSTRUCT& item, const NButtonState& state)
    {
        wchar_t title[kTitleSize] = {};
        // The buffer includes the terminator, so at most 99 characters of a title are drawn.
        const bool hasTitle = m_oButton.GetWindowTextW(title, kTitleSize) > 0;

        const auto skin = HostService<NISkinService>();
        const auto buttonSkin = NfxQueryInterface<NIButtonSkin>(skin.Get());
        // A copy, because drawing the glyph may move its left edge to make room, while item.rcItem
        // must stay whole.
        NRect area = item.rcItem;
        if (buttonSkin && (buttonSkin->ShowsGlyphBesideText() || !hasTitle))
            m_oButton.DrawTheIcon(item.hwndItem, &item.hDC, hasTitle, &item.rcItem, &area, state.m_bPressed,
                                  state.m_bDisabled);
        if (!hasTitle)
            return;

        const bool themed = m_oButton.IsThemeEnabled();
        // A pressed classic button shifts its title with the glyph: {0, 0, 80, 24} becomes {1, 1,
        // 81, 25}. A themed title stays where it is.
        if (state.m_bPressed && !themed)
            area = area.Moved(1, 1);
        DrawButtonTitle(item, title, area, themed && !(skin && skin->IsButtonSkinned()), state.m_bDisabled);
    }

private:
    static constexpr int kTitleSize = 100;

    // Runs after the window exists, since it edits the live style. The two themes must be opened
    // in the order of ButtonTheme, whose values select them when painting. The constant result
    // lets callers chain it behind &&.
    bool TakeOverDrawing()
    {
        m_oButton.SetWindowLongW(GWL_STYLE, m_oButton.GetWindowLongW(GWL_STYLE) | BS_OWNERDRAW);
        if (!m_oButton.IsThemeOpened()) {
            m_oButton.OpenThemeData(L"Button");
            m_oButton.OpenThemeData(L"ToolBar");
        }
        return true;
    }

    void OnHoverTick()
    {
        NButtonHover& hover = m_oButton.m_oHover;
        if (PollHover(m_oButton, hover.polling))
            SetHot(m_oButton, hover.hot, true, false);
        else if (!hover.polling) // Otherwise a press is in progress, and the button stays hot to its end.
            SetHot(m_oButton, hover.hot, false, true);
    }

    Button& m_oButton;
};

} // namespace norvane
