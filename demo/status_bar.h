#pragma once

#include "panel.h"

namespace demo {

/// The status text and the plug-ins' panes. The library draws the panes; their tooltips and clicks are the host's work.
class StatusBar : public NStatusBarEx {
public:
    static constexpr int kHeight = 24;

    explicit StatusBar(BrowserHost& host) : m_oHost(host) {}

    void CreateIn(HWND parent);
    void MoveTo(const NRect& rect);
    void OnClick(const NStatusBarClick& click);

private:
    BrowserHost& m_oHost;
    NToolTipCtrl m_oToolTips;
};

} // namespace demo
