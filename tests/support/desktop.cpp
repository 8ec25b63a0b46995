/*
 * Gives tests a real desktop to work with: it pumps messages, reads pixels, counts GDI objects,
 * records what a window receives and answers dialogs. Windows and timers get their messages on the
 * thread that created them, so these helpers belong on that thread, and nothing posted arrives
 * until it pumps. TestWindow passes each message to a replaceable handler, while DialogWatch works
 * from a timer and so also runs inside a modal dialog's own loop.
 */
#include "support/desktop.h"

#include <algorithm>
#include <utility>

namespace support {

void PumpMessages()
{
    // Bounded, since a timer can keep the queue from ever being empty.
    constexpr int kMostAtOnce = 200;
    MSG message;
    for (int i = 0; i < kMostAtOnce && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Pumps before each look at the condition, since what it waits for often depends on messages.
// Answers false after 30 seconds.
bool WaitUntil(const std::function<bool()>& condition)
{
    constexpr DWORD kPatienceMs = 30'000;
    constexpr DWORD kPollMs = 5;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kPatienceMs;) {
        PumpMessages();
        if (condition())
            return true;
        // Sleeps until a message arrives, but at most 5 ms, as the condition may come true without
        // one.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
    return false;
}

void Repaint(HWND window)
{
    // RDW_UPDATENOW has the painting done before the call returns, so pixels can be read right
    // after it.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

COLORREF PixelOf(HWND window, POINT point)
{
    const HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    const COLORREF color = GetPixel(dc, point.x, point.y);
    ReleaseDC(window, dc);
    return color;
}

void MoveCursorTo(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
}

int LiveGdiObjects()
{
    // Wine's GetGuiResources() is always 0, so this reads the handle table that the process block points to.
    struct Entry {
        // 14 + 1 + 9 makes 24 bytes for each entry. With bytes only there is no padding to shift
        // the entries.
        BYTE before[14];
        BYTE type;
        BYTE after[9];
    };
    constexpr int kProcessBlockOffset = 0x30;
    constexpr int kTableOffset = 0x94;
    constexpr int kEntries = 65'536;

    // Both offsets hold for a 32-bit process only.
    const char* const process =
        *reinterpret_cast<char**>(reinterpret_cast<char*>(NtCurrentTeb()) + kProcessBlockOffset);
    const Entry* const table = *reinterpret_cast<Entry* const*>(process + kTableOffset);
    return std::count_if(table, table + kEntries, [](const Entry& entry) { return entry.type != 0; });
}

int GdiObjectsLeakedBy(const std::function<void()>& step, int times)
{
    // The first run is not counted, so objects that are created once and then kept do not look
    // like leaks. The result is the total for all further runs.
    step();
    const int before = LiveGdiObjects();
    for (int i = 0; i < times; ++i)
        step();
    return LiveGdiObjects() - before;
}

TestWindow::TestWindow(const NRect& rect, DWORD style, Handler firstHandler) : handler(std::move(firstHandler))
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"TestWindow";
    // Fails for every TestWindow after the first, as the class then exists already and is simply
    // used again.
    RegisterClassW(&windowClass);

    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    // The result is not needed, because Procedure sets m_hWnd from the first messages on. They
    // arrive during this call, so the handler must already be in place.
    CreateWindowW(windowClass.lpszClassName, L"Test", style | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                  rect.Height(), nullptr, nullptr, windowClass.hInstance, this);
    SetForegroundWindow(m_hWnd);
    PumpMessages();
}

TestWindow::~TestWindow()
{
    // What the handler refers to may be gone already.
    handler = nullptr;
    DestroyWindow(m_hWnd);
}

std::vector<Message> TestWindow::Received(UINT id) const
{
    std::vector<Message> messages = m_vecReceived;
    std::erase_if(messages, [id](const Message& message) { return message.id != id; });
    return messages;
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    // A property, because the library keeps its own objects in the user data.
    constexpr const wchar_t* kProperty = L"TestWindow";
    // Messages that come before this one find no property and get the default treatment.
    if (id == WM_NCCREATE)
        SetPropW(window, kProperty, reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);

    if (auto* const self = static_cast<TestWindow*>(GetPropW(window, kProperty))) {
        const Message message{id, wParam, lParam};
        // WM_NCDESTROY is the last message. Forgetting the handle here keeps the destructor from
        // using one that is no longer valid.
        self->m_hWnd = id == WM_NCDESTROY ? nullptr : window;
        self->m_vecReceived.push_back(message);
        // Any value, even 0, replaces the default processing; only nullopt lets it run.
        if (const auto result = self->handler ? self->handler(window, message) : std::nullopt)
            return *result;
    }
    return DefWindowProcW(window, id, wParam, lParam);
}

// Watches nest: the newest one answers and the destructor brings back the outer one, so they must
// end in reverse order.
DialogWatch::DialogWatch(std::function<void(HWND)> answer)
    : m_fnAnswer(std::move(answer)), m_pOuter(std::exchange(s_pActive, this)),
      m_nTimer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Look))
{}

DialogWatch::~DialogWatch()
{
    KillTimer(nullptr, m_nTimer);
    s_pActive = m_pOuter;
}

void CALLBACK DialogWatch::Look(HWND, UINT, UINT_PTR, DWORD)
{
    constexpr const wchar_t* kAnswered = L"DialogWatch";
    for (HWND dialog = nullptr; s_pActive && (dialog = FindWindowExW(nullptr, dialog, WC_DIALOG, nullptr));) {
        DWORD process = 0;
        GetWindowThreadProcessId(dialog, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(dialog) && !GetPropW(dialog, kAnswered)) {
            // Marked before the answer runs, since that may pump messages and bring the timer back
            // here for the same dialog.
            SetPropW(dialog, kAnswered, dialog);
            s_pActive->m_fnAnswer(dialog);
            return;
        }
    }
}

void PressButton(HWND dialog, int id)
{
    // Posted rather than sent, so the caller returns before the dialog acts on the button.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring MessageOf(HWND box)
{
    constexpr int kTextId = 0xFFFF;
    return TextOf(GetDlgItem(box, kTextId));
}

} // namespace support
