#pragma once

#include "panel.h"

namespace demo {

/// A tree of the places to go to, with a splitter along its right edge.
class Sidebar : public Panel {
public:
    using Panel::Panel;

    /// Selects the item of that address, or none.
    void ShowAddress(const std::wstring& address);
    void OnLookChanged();

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls() override;
    void LayOut(NSize size) override;
    void PaintBackground(HDC dc, const NRect& client) override;

private:
    COLORREF Background() const;
    void OnSelectionChanged(const NMTREEVIEWW& change);

    NTreeCtrlEx2 m_oTree;
    NSpliter m_oSplitter;
    std::map<std::wstring, HTREEITEM> m_mapItems;
    bool m_bFollowing = false;
};

} // namespace demo
