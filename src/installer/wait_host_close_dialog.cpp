#include "installer/wait_host_close_dialog.h"

#include "installer/language_text.h"

#include <commctrl.h>

namespace norvane {
namespace {

constexpr UINT_PTR kWaitTimerId = 1;
constexpr UINT kWaitTickMs = 1000;
constexpr int kWaitTicksToFill = 100;

} // namespace

bool NWaitHostCloseDialog::DoModal()
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    return Run(IDD_WAIT_HOST_CLOSE) == IDOK;
}

INT_PTR NWaitHostCloseDialog::HandleMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        OnInitDialog();
    else if (message == WM_DESTROY)
        OnDestroy();
    return message == WM_INITDIALOG;
}

void NWaitHostCloseDialog::OnInitDialog()
{
    m_hProgressBar = Control(IDC_PROGRESS_BAR);
    SendMessageW(m_hProgressBar, PBM_SETRANGE, 0, MAKELPARAM(0, kWaitTicksToFill));
    SendMessageW(m_hProgressBar, PBM_SETSTEP, 1, 0);
    SetWindowTextW(Control(IDC_STATUS),
                   PickLanguageText(L"Waiting for closing Brisvel...", L"Brisvel の終了を待っています..."));
    SetTimer(Window(), kWaitTimerId, kWaitTickMs, OnTimer);
}

void CALLBACK NWaitHostCloseDialog::OnTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    NWaitHostCloseDialog* const dialog = FromWindow(window);
    if (!dialog)
        return;
    // A step past the end would empty the bar.
    if (dialog->m_nTicks < kWaitTicksToFill) {
        SendMessageW(dialog->m_hProgressBar, PBM_STEPIT, 0, 0);
        ++dialog->m_nTicks;
    }
    if (NoThrow(true, dialog->m_fnMustWait))
        return;
    KillTimer(window, kWaitTimerId);
    dialog->End(IDOK);
}

} // namespace norvane
