#pragma once

#include <norvane/gui/controls/button_ex.h>

#include "gui/dialogs/modal_dialog.h"
#include "installer/product_kind.h"

#include <string>

namespace norvane {

/// Asks whether the host is to restart now.
class NRestartDialog : public ModalDialog<NRestartDialog> {
public:
    NRestartDialog(HWND parent, ProductKind kind, std::wstring applicationName);

    /// True only when the user chose Restart.
    bool DoModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog();
    INT_PTR OnCommand(int id, HWND control);

    NButtonEx m_oRestart;
    NButtonEx m_oLater;
    ProductKind m_eKind;
    std::wstring m_strApplicationName;
    HICON m_hQuestionIcon;
};

} // namespace norvane
