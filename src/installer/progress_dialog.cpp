#include "installer/progress_dialog.h"

#include "installer/worker_thread.h"

namespace norvane {
namespace {

constexpr UINT_PTR kFrameTimerId = 1000;
constexpr UINT kFrameMs = 64;

/// What the worker asks of the dialog's thread.
enum : UINT { kFinishRequest = WM_APP, kFadeOutRequest, kHideRequest, kEndRequest };

} // namespace

int NProgressDialog::DoModal()
{
    m_bSucceeded = false;
    Run(IDD_PROGRESS_PANEL);
    WaitForWorker();
    return m_bSucceeded ? Succeeded : Failed;
}

INT_PTR NProgressDialog::HandleMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Nobody can close this dialog, so it must not stay open without its worker.
        NoThrow([this] { OnInitDialog(); });
        return m_hWorker ? TRUE : End(Failed);
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_PAINT:
        m_oPanel.OnPaint();
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(m_oPanel.GetBackgroundBrush());
    case kFinishRequest:
        StopTimer();
        m_oPanel.SetMessageAndDrawFinal(m_strFinalText);
        return TRUE;
    case kFadeOutRequest:
        StopTimer();
        m_oPanel.FadeOut();
        return TRUE;
    case kHideRequest:
        ShowWindow(Window(), SW_HIDE);
        return TRUE;
    case kEndRequest:
        return End(m_bSucceeded ? Succeeded : Failed);
    default:
        return FALSE;
    }
}

void NProgressDialog::OnInitDialog()
{
    if (!m_fnTask)
        return;
    m_oPanel.Initialize(Window());
    StartTimer();
    m_bOpen = true;
    m_hWorker = StartWorkerThread([this] { RunTask(); });
}

void NProgressDialog::OnDestroy()
{
    m_bOpen = false;
    StopTimer();
    m_oPanel.ReleaseUser32();
}

void NProgressDialog::StartTimer()
{
    m_nTimer = SetTimer(Window(), kFrameTimerId, kFrameMs, OnTimer);
}

void NProgressDialog::StopTimer()
{
    if (m_nTimer)
        KillTimer(Window(), kFrameTimerId);
    m_nTimer = 0;
}

void NProgressDialog::SetTask(void* context, Task task, const void* first, void* second)
{
    m_pContext = context;
    m_fnTask = task;
    m_pFirst = first;
    m_pSecond = second;
}

void NProgressDialog::SetMessage(const std::wstring& text)
{
    m_oPanel.SetMessage(text);
}

void NProgressDialog::Finish(const std::wstring& text)
{
    m_strFinalText = text;
    Request(kFinishRequest);
}

void NProgressDialog::SetProgress(int) {}

void NProgressDialog::FadeOut()
{
    Request(kFadeOutRequest);
}

void NProgressDialog::Hide()
{
    Request(kHideRequest);
}

void CALLBACK NProgressDialog::OnTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    // A tick may have been queued before the timer was stopped.
    if (NProgressDialog* const dialog = FromWindow(window); dialog && dialog->m_nTimer)
        NoThrow([&] { dialog->m_oPanel.DrawFrame(); });
}

void NProgressDialog::RunTask()
{
    m_bSucceeded = NoThrow([this] { return m_fnTask(m_pContext, *this, m_pFirst, m_pSecond); });
    FadeOut();
    Request(kEndRequest);
}

// The modal loop also ends when the owner is destroyed or the host quits. The task then still uses this object, and
// may be sending messages to this thread.
void NProgressDialog::WaitForWorker()
{
    const UniqueKernelHandle worker = std::move(m_hWorker);
    const HANDLE thread = worker.get();
    while (thread && MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG unused;
        PeekMessageW(&unused, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void NProgressDialog::Request(UINT message)
{
    if (m_bOpen)
        SendMessageW(Window(), message, 0, 0);
}

} // namespace norvane
