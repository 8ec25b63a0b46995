#pragma once

#include <norvane/gui/controls/button_ex.h>

#include "gui/dialogs/modal_dialog.h"
#include "installer/product_kind.h"

#include <string>

namespace norvane {

/// The string file of the installer's dialogs.
constexpr wchar_t kInstallerStrings[] = L"Kavalon.ini";

struct QuestionButton {
    unsigned width;
    const wchar_t* caption;
};

/// Asks over the host's main window. True only when the user pressed `yes`, so never when the question was not shown.
bool AskQuestion(const std::wstring& text, unsigned icon, QuestionButton yes, QuestionButton no);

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
