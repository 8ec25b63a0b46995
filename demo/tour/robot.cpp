/*
 * Feeds mouse and keyboard input to a program from a second thread, then checks and photographs
 * the result. The steps rest on RunWhenIdle: it posts a job's number to a message-only window of
 * the main thread, whose procedure runs the job from a timer, and it blocks until the job is done.
 * An empty job therefore serves as a barrier after input. Expect polls its condition along the
 * same path, and a step that fails or takes too long ends in Fail.
 */
#include "tour/robot.h"

#include "host/screenshot.h"

#include <cstdio>
#include <ranges>

namespace demo {
namespace {

namespace fs = std::filesystem;

constexpr UINT kJobMessage = WM_APP;
constexpr DWORD kRepeatMs = 500;
constexpr DWORD kPatienceMs = 90'000;
constexpr int kDragSteps = 10;

std::string Describe(Robot::Where where)
{
    return fs::path(where.file_name()).filename().string() + ':' + std::to_string(where.line());
}

bool IsExtended(BYTE key)
{
    return key >= VK_PRIOR && key <= VK_DOWN;
}

} // namespace

NRect WholeScreen()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Robot::Robot(fs::path screenshotFolder)
    : m_oFolder(std::move(screenshotFolder)),
      m_hWnd(CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    fs::create_directories(m_oFolder);
    // Procedure is static and finds the robot through the window's user data. Both values must fit
    // a LONG, which ties this to 32-bit pointers.
    SetWindowLongW(m_hWnd, GWL_USERDATA, reinterpret_cast<LONG>(this));
    SetWindowLongW(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG>(Procedure));
}

Robot::~Robot()
{
    // Only the thread that made a window can destroy it, so the robot must die on its
    // constructor's thread.
    DestroyWindow(m_hWnd);
    CloseHandle(m_hJobDone);
    CloseHandle(m_hEnded);
}

// A timer's message is handed out only when no input and no painting is waiting, in every kind of message loop.
LRESULT CALLBACK Robot::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kJobMessage) {
        SetTimer(window, wParam, USER_TIMER_MINIMUM, nullptr);
    } else if (message == WM_TIMER) {
        KillTimer(window, wParam);
        Robot& robot = *reinterpret_cast<Robot*>(GetWindowLongW(window, GWL_USERDATA));
        // Repeated requests carry the same number, and the first timer to arrive swaps it for 0. A
        // late one for job 7 then finds 0 or 8, and leaves the pointer alone.
        if (UINT job = wParam; robot.m_nWaitingJob.compare_exchange_strong(job, 0)) {
            (*robot.m_pJob)();
            SetEvent(robot.m_hJobDone);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Robot::RunWhenIdle(const std::function<void()>& job)
{
    m_pJob = &job;
    // Numbers start at 1, which keeps 0 free for no job. The pointer is set first, since the
    // number is what lets the other thread use it.
    m_nWaitingJob = ++m_nJobs;
    const HANDLE events[] = {m_hJobDone, m_hEnded};
    // The loop of a dialog that is ending can drop a message, so the request is repeated.
    for (DWORD waited = 0; waited < kPatienceMs; waited += kRepeatMs) {
        PostMessageW(m_hWnd, kJobMessage, m_nJobs, 0);
        const DWORD outcome = WaitForMultipleObjects(std::size(events), events, FALSE, kRepeatMs);
        if (outcome != WAIT_TIMEOUT)
            return outcome == WAIT_OBJECT_0;
    }
    Fail("the program does not answer");
}

void Robot::OnProgramEnded()
{
    SetEvent(m_hEnded);
}

void Robot::Say(std::string_view text)
{
    const std::string line = std::string(text) + '\n';
    DWORD written = 0;
    // The line goes straight to the handle, so nothing sits in a buffer when Fail terminates the
    // process.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), line.size(), &written, nullptr);
}

void Robot::Fail(const std::string& reason)
{
    Say("FAILED: " + reason);
    standin::SaveScreenshot(WholeScreen(), m_oFolder / L"failure.png");
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

void Robot::Expect(const Condition& condition, Where where)
{
    bool holds = false;
    for (const DWORD start = GetTickCount(); !holds;) {
        if (!RunWhenIdle([&] { holds = condition(); }))
            Fail("the program ended before " + Describe(where));
        // The condition is asked at least once, and unsigned subtraction keeps the elapsed time
        // right when the tick count wraps.
        if (!holds && GetTickCount() - start > kPatienceMs)
            Fail("what " + Describe(where) + " expects did not happen");
    }
}

void Robot::ExpectProgramToEnd(Where where)
{
    if (WaitForSingleObject(m_hEnded, kPatienceMs) != WAIT_OBJECT_0)
        Fail("the program did not end at " + Describe(where));
}

void Robot::MoveTo(NPoint screenPoint)
{
    // While a menu is open, Wine lets no other thread move the display's pointer.
    RunWhenIdle([&] { SetCursorPos(screenPoint.x, screenPoint.y); });
    RunWhenIdle([] {});
}

void Robot::UseButton(DWORD event)
{
    mouse_event(event, 0, 0, 0, 0);
    RunWhenIdle([] {});
}

void Robot::Click(NPoint screenPoint)
{
    MoveTo(screenPoint);
    UseButton(MOUSEEVENTF_LEFTDOWN);
    UseButton(MOUSEEVENTF_LEFTUP);
}

void Robot::RightClick(NPoint screenPoint)
{
    MoveTo(screenPoint);
    UseButton(MOUSEEVENTF_RIGHTDOWN);
    UseButton(MOUSEEVENTF_RIGHTUP);
}

void Robot::Drag(NPoint from, NPoint to)
{
    MoveTo(from);
    UseButton(MOUSEEVENTF_LEFTDOWN);
    // Multiplying before dividing makes the last step land exactly on the target: from 100 to 125
    // the x values are 102, 105, 107 and so on to 125.
    for (int step = 1; step <= kDragSteps; ++step)
        MoveTo({from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps});
    UseButton(MOUSEEVENTF_LEFTUP);
}

void Robot::UseKey(BYTE key, DWORD flags)
{
    keybd_event(key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC), flags | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0), 0);
}

void Robot::Press(std::initializer_list<BYTE> keys)
{
    for (const BYTE key : keys)
        UseKey(key, 0);
    // The main thread sees the keys held before they are released: Ctrl and K go down, then K and
    // Ctrl come up.
    RunWhenIdle([] {});
    for (const BYTE key : keys | std::views::reverse)
        UseKey(key, KEYEVENTF_KEYUP);
    RunWhenIdle([] {});
}

void Robot::Type(std::wstring_view text)
{
    for (const wchar_t character : text) {
        const SHORT key = VkKeyScanW(character);
        if (HIBYTE(key))
            Press({VK_SHIFT, LOBYTE(key)});
        else
            Press({LOBYTE(key)});
    }
}

void Robot::Photograph(std::string_view name, const std::function<NRect()>& area)
{
    RunWhenIdle([&] { PhotographNow(name, area()); });
}

void Robot::PhotographNow(std::string_view name, const NRect& area)
{
    // Wine puts what was painted on the screen when the thread next waits.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, 0);

    // The count goes on where the process before this one left it.
    const int taken = std::distance(fs::directory_iterator(m_oFolder), {});
    // With four files in the folder the next name starts with 05-, so anything else stored there
    // would shift the numbers.
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", taken + 1);
    if (!standin::SaveScreenshot(area, m_oFolder / (number + std::string(name) + ".png")))
        Fail("a screenshot could not be saved");
}

} // namespace demo
