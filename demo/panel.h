#pragma once

#include "browser_host.h"
#include "commands.h"
#include "host/window_facts.h"

namespace demo {

constexpr unsigned kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

/// A child window that holds controls. They show its background wherever they have none of their own.
class Panel : public NWnd {
public:
    explicit Panel(BrowserHost& host) : m_oHost(host) {}

    void CreateIn(HWND parent, unsigned id = 0);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void CreateControls() = 0;
    virtual void LayOut(NSize) {}
    virtual void PaintBackground(HDC dc, const NRect& client);

    BrowserHost& m_oHost;
};

using standin::ClientRectOf;
using standin::ScreenRectOf;
using standin::TextOf;

void Place(NWnd& window, const NRect& rect);

/// In the toolbar's coordinates.
NRect ButtonRect(HWND toolBar, UINT id);
NRect ToScreen(HWND window, NRect rect);

/// Lets the Tab key reach the children of `window`.
void OpenToTabKey(HWND window);

} // namespace demo
