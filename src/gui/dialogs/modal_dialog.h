#pragma once

#include "base/no_throw.h"
#include "gui/dialogs/resource_ids.h"

#include <norvane/base/platform.h>

namespace norvane {

/// Runs one of the library's templates modally. `object` reaches `procedure` through DialogObject().
int RunModalDialog(int templateId, HWND owner, DLGPROC procedure, void* object);

/// The object of a dialog, which is kept in a window property from WM_INITDIALOG to WM_NCDESTROY. Null for the
/// messages outside that span.
void* DialogObject(HWND dialog, UINT message, LPARAM lParam);

/// The base of the library's own dialogs. `Dialog` gets its messages in
/// `INT_PTR HandleMessage(UINT, WPARAM, LPARAM)`, which answers as a dialog procedure does.
template <class Dialog>
class ModalDialog {
public:
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

protected:
    explicit ModalDialog(HWND owner) : m_hOwner(owner) {}
    ~ModalDialog() = default;

    /// What EndDialog() was given; 0 or -1 when the dialog could not be shown, or ended without it.
    int Run(int templateId) { return RunModalDialog(templateId, m_hOwner, DialogProc, static_cast<Dialog*>(this)); }

    HWND Window() const { return m_hWnd; }
    HWND Control(int id) const { return GetDlgItem(m_hWnd, id); }

    /// Answers TRUE, for a handler to pass on.
    INT_PTR End(int result) const
    {
        EndDialog(m_hWnd, result);
        return TRUE;
    }

    /// For a timer procedure; null when the dialog has gone.
    static Dialog* FromWindow(HWND window) { return static_cast<Dialog*>(DialogObject(window, WM_TIMER, 0)); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* const dialog = static_cast<Dialog*>(DialogObject(window, message, lParam));
        if (!dialog)
            return FALSE;
        if (message == WM_INITDIALOG)
            dialog->m_hWnd = window;
        return NoThrow([&] { return dialog->HandleMessage(message, wParam, lParam); });
    }

    HWND m_hOwner;
    HWND m_hWnd = nullptr;
};

} // namespace norvane
