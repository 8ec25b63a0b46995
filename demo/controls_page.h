#pragma once

#include "pages.h"

namespace demo {

/// Shows the name and the address of what is dropped on it.
class DropZone : public Panel {
public:
    explicit DropZone(BrowserHost& host);
    ~DropZone() override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls() override;
    void PaintBackground(HDC dc, const NRect& client) override;

private:
    class Target;

    void OnDrop(IDataObject* data);

    NComPtr<IDropTarget> m_pTarget;
};

/// Each of the small controls, telling the status bar what was done to it.
class ControlsPage : public Page {
public:
    using Page::Page;
    ~ControlsPage() override;

    void Refresh() override;

protected:
    void CreateControls() override;
    void PaintContent(HDC dc) override;
    void OnCommand(WPARAM wParam, HWND control) override;

private:
    /// Controls stand in a grid, right of the headings of their rows.
    static NRect Cell(int row, int column, int columns = 1);

    void CreateButtons();
    void CreateInputs();
    void CreateLink();
    void OnClick(UINT id, HWND button);
    void ShowButtonMenu();
    void Say(const std::wstring& text) { m_oHost.ShowStatusText(text.c_str()); }

    HICON m_hIcon = standin::Image(standin::Glyph::Check).ToIcon();
    NImageList m_oImages;
    NButton m_oPlain;
    NButton m_oWithIcon;
    NButtonEx m_oWithImage;
    NButtonEx m_oFlat;
    NButton m_oDisabled;
    NDropDownButton m_oDropDown;
    NEdit m_oName;
    NButton m_oGreet;
    NComboBox m_oFruit;
    NProgressBar m_oProgress;
    NButton m_oAdvance;
    NStatic m_oLink;
    NToolTipCtrl m_oLinkTip;
    DropZone m_oDropZone{m_oHost};
    NButton m_oQuestion;
    NButton m_oAbout;
    NButton m_oMessage;
};

} // namespace demo
