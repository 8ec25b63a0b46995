#pragma once

#include <norvane/gui/controls/button_ex.h>

#include "gui/dialogs/modal_dialog.h"

#include <string>

namespace norvane {

/// Shows an install log.
class NInstallLogDialog : public ModalDialog<NInstallLogDialog> {
public:
    NInstallLogDialog(HWND parent, std::wstring logPath);

    /// False when it was cancelled.
    bool DoModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog();

    NButtonEx m_oOk;
    std::wstring m_strLogPath;
};

} // namespace norvane
