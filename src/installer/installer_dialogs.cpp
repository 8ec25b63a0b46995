#include "installer/installer_dialogs.h"

#include <norvane/core/string_table.h>
#include <norvane/gui/dialogs/custom_dialog.h>
#include <norvane/gui/gdi/window_dc.h>

#include "base/module.h"
#include "base/unique_handle.h"
#include "gui/dialogs/host_dialog_services.h"
#include "host/host_access.h"
#include "installer/install_log.h"
#include "installer/language_text.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <tlhelp32.h>

namespace norvane {
namespace {

constexpr unsigned kQuestionHeight = 122;
constexpr NPoint kQuestionTextPosition(68, 15);

constexpr NPoint kRestartIconPosition(14, 10);
constexpr int kUser32ShieldIcon = 106;
constexpr int kShieldSize = 16;

constexpr UINT_PTR kWaitTimerId = 1;
constexpr UINT kWaitTickMs = 1000;
constexpr int kWaitTicksToFill = 100;

class Question : public NCustomDialog {
public:
    using NCustomDialog::NCustomDialog;

    bool IsAnsweredWithFirstButton() { return DoModal() == 0 && WasButtonPressed(); }
};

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

/// A read-only edit control would be grey.
INT_PTR BlackOnWhite(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
    return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

} // namespace

bool AskQuestion(const std::wstring& text, unsigned icon, QuestionButton yes, QuestionButton no)
{
    Question question(HostMainWindow(), kProductCaption, kQuestionHeight);
    question.AddText(kQuestionTextPosition, text.c_str());
    question.AddButtonInfo(yes.width, yes.caption, kAcceptGlyph);
    question.AddButtonInfo(no.width, no.caption, kDeclineGlyph);
    question.SetButtonFocus(0);
    question.SetIcon(icon);
    return question.IsAnsweredWithFirstButton();
}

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
