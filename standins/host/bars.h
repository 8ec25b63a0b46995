#pragma once

#include <norvane/base/holders.h>
#include <norvane/host/services.h>
#include <norvane/plugin/status_bar_item_data.h>
#include <norvane/plugin/tool_bar_button_data.h>

#include "host/offers.h"

#include <commctrl.h>

#include <vector>

// The host's side of its status bar and toolbars.

namespace standin {

class StatusBarService : public Service<NIStatusBarService> {
public:
    using Service::Service;

    /// Take a plug-in's pane out before its module is unloaded.
    std::vector<NComPtr<NIStatusBarItemData4>> panes;

    int GetPaneCount() override { return static_cast<int>(panes.size()); }
    NIStatusBarItemData4* GetPane(int index) override { return NComPtr(panes.at(index)).Detach(); }

    /// Makes the parts of a status bar for its present width: the main text takes what the progress part and the
    /// panes leave.
    void LayOut(HWND statusBar, int progressWidth) const;
};

/// One of the host's own toolbar buttons, as a member or a variable. `label` may be null.
class ToolBarButton : public NToolBarButtonDataEx {
public:
    ToolBarButton(int command, unsigned image, const wchar_t* label = nullptr, bool dropDown = false)
        : m_nCommand(command)
    {
        m_bDeleteWhenUnreferenced = false;
        SetButtonImageIndex(image);
        SetButtonText(label);
        SetButtonRightLabel(label != nullptr);
        SetDropDown(dropDown);
    }

    void GetActionName(wchar_t** out) override { *out = nullptr; }
    int GetCommandID() override { return m_nCommand; }

private:
    int m_nCommand;
};

/// The style that SetUpToolBar() expects.
constexpr unsigned kToolBarStyle =
    WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;

/// Prepares a new toolbar. The control makes room for images of the size of `images`, and draws from it for a plain
/// NToolBar. It must size its buttons in the font in which the library measures their labels.
void SetUpToolBar(HWND toolBar, HIMAGELIST images, HFONT uiFont);

/// Who draws the images of the buttons while there is no skin.
enum class ImagesBy { Control, Library };

/// Appends a button that looks as `record` says. ImagesBy::Control is for a plain NToolBar.
void AddToolBarButton(HWND toolBar, int id, NIToolBarButtonData& record, ImagesBy imagesBy = ImagesBy::Library);

} // namespace standin
