#pragma once

#include "gui/dialogs/modal_dialog.h"
#include "installer/host_instances.h"

#include <functional>

namespace norvane {

/// Stays open while `mustWait` answers true, asked every second: by default, until no other host of this installation
/// runs. It cannot be cancelled.
class NWaitHostCloseDialog : public ModalDialog<NWaitHostCloseDialog> {
public:
    explicit NWaitHostCloseDialog(HWND parent, std::function<bool()> mustWait = IsAnotherHostRunning)
        : ModalDialog(parent), m_fnMustWait(std::move(mustWait))
    {}

    /// False when it could not be shown, or was closed from outside.
    bool DoModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void OnInitDialog();
    virtual void OnDestroy() {}

private:
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    std::function<bool()> m_fnMustWait;
    HWND m_hProgressBar = nullptr;
    int m_nTicks = 0;
};

} // namespace norvane
