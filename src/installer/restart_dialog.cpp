#include "installer/restart_dialog.h"

#include <norvane/base/geometry.h>
#include <norvane/core/string_table.h>
#include <norvane/gui/gdi/window_dc.h>

#include "gui/dialogs/host_dialog_services.h"
#include "installer/language_text.h"
#include "os/version.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr NPoint kRestartIconPosition(14, 10);
constexpr int kUser32ShieldIcon = 106;
constexpr int kShieldSize = 16;

NString RestartMessage(ProductKind kind)
{
    switch (kind) {
    case ProductKind::Plugin:
        return NfxLoadString(kInstallerStrings, L"InstallerRestartDialogPluginMessage");
    case ProductKind::Skin:
        return NfxLoadString(kInstallerStrings, L"InstallerRestartDialogSkinMessage");
    case ProductKind::Style:
        return NfxLoadString(kInstallerStrings, L"InstallerRestartDialogStyleMessage");
    default:
        return {};
    }
}

} // namespace

NRestartDialog::NRestartDialog(HWND parent, ProductKind kind, std::wstring applicationName)
    : ModalDialog(parent), m_eKind(kind), m_strApplicationName(std::move(applicationName)),
      m_hQuestionIcon(LoadIconW(nullptr, IDI_QUESTION))
{}

bool NRestartDialog::DoModal()
{
    return Run(IDD_RESTART) == IDOK;
}

INT_PTR NRestartDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;
    case WM_PAINT:
        DrawIcon(NPaintDC(Window()), kRestartIconPosition.x, kRestartIconPosition.y, m_hQuestionIcon);
        return TRUE;
    case WM_DRAWITEM:
        return m_oRestart.DrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) ||
               m_oLater.DrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        HostCleanUpDialog(Window());
        m_oRestart.Uninstall();
        m_oLater.Uninstall();
        return TRUE;
    default:
        return FALSE;
    }
}

void NRestartDialog::OnInitDialog()
{
    m_oRestart.Install(Control(IDC_RESTART));
    m_oLater.Install(Control(IDCANCEL));
    if (IsVistaOrLater()) {
        m_oRestart.SetIcon(
            static_cast<HICON>(LoadImageW(GetModuleHandleW(L"user32.dll"), MAKEINTRESOURCEW(kUser32ShieldIcon),
                                          IMAGE_ICON, kShieldSize, kShieldSize, LR_SHARED)));
    }
    SetWindowTextW(Control(IDC_MESSAGE), FormatText(View(RestartMessage(m_eKind)), {m_strApplicationName}).c_str());
    HostSetUpDialog(Window(), kInstallerStrings, L"InstallerRestartDialog");
    SetWindowTextW(Window(), m_strApplicationName.c_str());
}

INT_PTR NRestartDialog::OnCommand(int id, HWND control)
{
    if (id == IDC_RESTART) {
        SendMessageW(Window(), WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    const bool entered = id == IDOK && !control;
    if (entered && GetFocus() == Control(IDC_RESTART))
        return End(IDOK);
    if (id == IDCANCEL || (entered && GetFocus() == Control(IDCANCEL)))
        return End(IDCANCEL);
    return FALSE;
}

} // namespace norvane
