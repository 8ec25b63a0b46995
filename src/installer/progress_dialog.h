#pragma once

#include "gui/dialogs/modal_dialog.h"
#include "installer/progress_panel.h"

#include <atomic>

namespace norvane {

/// Shows the progress panel while a task runs on a worker thread. The worker never draws: it asks the dialog's thread
/// to, so its last frame and the fading out cannot meet a frame of the timer.
class NProgressDialog : public ModalDialog<NProgressDialog> {
public:
    using Task = bool (*)(void* context, NProgressDialog& dialog, const void* first, void* second);
    enum Result { Succeeded = 1, Failed = 2 };

    static constexpr int kComplete = 100;
    /// How long a task leaves its first and its last message for the user to read.
    static constexpr DWORD kFirstMessageMs = 1000;
    static constexpr DWORD kLastMessageMs = 500;

    explicit NProgressDialog(HWND owner) : ModalDialog(owner) {}

    /// Never returns while the task runs. Failed also without a task, and when it could not be started.
    int DoModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void OnInitDialog();
    virtual void OnDestroy();
    virtual void StartTimer();
    virtual void StopTimer();

public:
    virtual ~NProgressDialog() = default;

    virtual void SetTask(void* context, Task task, const void* first, void* second);

    /// These are for the task.
    virtual void SetMessage(const std::wstring& text);
    /// Stops the animation and shows a last text.
    virtual void Finish(const std::wstring& text);
    /// Does nothing: the panel has no bar.
    virtual void SetProgress(int percent);
    virtual void FadeOut();
    void Hide();

private:
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    void RunTask();
    void WaitForWorker();
    /// Waits until the dialog's thread has handled the request, unless the dialog has gone.
    void Request(UINT message);

    void* m_pContext = nullptr;
    Task m_fnTask = nullptr;
    const void* m_pFirst = nullptr;
    void* m_pSecond = nullptr;
    UINT_PTR m_nTimer = 0;
    NProgressPanel m_oPanel;
    UniqueKernelHandle m_hWorker;
    std::atomic<bool> m_bOpen = false;
    /// Written by the worker before it sends the request that reads them.
    std::wstring m_strFinalText;
    bool m_bSucceeded = false;
};

} // namespace norvane
