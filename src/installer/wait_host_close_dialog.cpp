#include "installer/wait_host_close_dialog.h"

#include "base/module.h"
#include "base/unique_handle.h"
#include "installer/language_text.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <tlhelp32.h>

namespace norvane {
namespace {

constexpr UINT_PTR kWaitTimerId = 1;
constexpr UINT kWaitTickMs = 1000;
constexpr int kWaitTicksToFill = 100;

} // namespace

bool IsAnotherHostRunning()
{
    const UniqueKernelHandle snapshot(NullIfInvalid(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
    if (!snapshot)
        return false;

    const std::wstring host = HostExecutablePath();
    PROCESSENTRY32W process = {};
    process.dwSize = sizeof process;
    int hosts = 0;
    for (BOOL more = Process32FirstW(snapshot.get(), &process); more; more = Process32NextW(snapshot.get(), &process)) {
        if (lstrcmpiW(process.szExeFile, PathFindFileNameW(host.c_str())) == 0 && ++hosts > 1)
            return true;
    }
    return false;
}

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
    if (NoThrow(true, IsAnotherHostRunning))
        return;
    KillTimer(window, kWaitTimerId);
    dialog->End(IDOK);
}

} // namespace norvane
