#pragma once

#include "gui/dialogs/modal_dialog.h"

namespace norvane {

/// Whether a second process has the host's file name.
bool IsAnotherHostRunning();

/// Stays open until no other host runs. It cannot be cancelled.
class NWaitHostCloseDialog : public ModalDialog<NWaitHostCloseDialog> {
public:
    explicit NWaitHostCloseDialog(HWND parent) : ModalDialog(parent) {}

    /// False when it could not be shown, or was closed from outside.
    bool DoModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void OnInitDialog();
    virtual void OnDestroy() {}

private:
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    HWND m_hProgressBar = nullptr;
    int m_nTicks = 0;
};

} // namespace norvane
