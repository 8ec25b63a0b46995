#include "installer/install_log_dialog.h"

#include "gui/dialogs/host_dialog_services.h"
#include "installer/install_log.h"
#include "installer/language_text.h"

namespace norvane {
namespace {

/// A read-only edit control would be grey.
INT_PTR BlackOnWhite(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
    return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

} // namespace

NInstallLogDialog::NInstallLogDialog(HWND parent, std::wstring logPath)
    : ModalDialog(parent), m_strLogPath(std::move(logPath))
{
    SetHostGlyph(m_oOk, kAcceptGlyph);
}

bool NInstallLogDialog::DoModal()
{
    return Run(IDD_INSTALL_LOG) != IDCANCEL;
}

INT_PTR NInstallLogDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam) == Control(IDC_LOG_TEXT) ? BlackOnWhite(reinterpret_cast<HDC>(wParam))
                                                                       : FALSE;
    case WM_DRAWITEM:
        return m_oOk.DrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL ? End(LOWORD(wParam)) : FALSE;
    case WM_DESTROY:
        HostCleanUpDialog(Window());
        m_oOk.Uninstall();
        return TRUE;
    default:
        return FALSE;
    }
}

void NInstallLogDialog::OnInitDialog()
{
    HostSetUpDialog(Window(), kInstallerStrings, L"InstallerLogDialog");
    m_oOk.Install(Control(IDOK));
    SendMessageW(Control(IDC_LOG_TEXT), EM_SETREADONLY, TRUE, 0);
    if (const std::optional<std::wstring> log = ReadInstallLog(m_strLogPath))
        SetWindowTextW(Control(IDC_LOG_TEXT), log->c_str());
}

} // namespace norvane
