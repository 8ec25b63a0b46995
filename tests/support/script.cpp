#include "support/script.h"

#include <gtest/gtest.h>

namespace support {

Script::Script() : m_nTimer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick))
{
    s_pActive = this;
}

Script::~Script()
{
    KillTimer(nullptr, m_nTimer);
    s_pActive = nullptr;
    EXPECT_EQ(m_deqSteps.size(), 0u) << "steps of the script were not played";
}

Script& Script::When(std::function<bool()> condition, std::function<void()> action)
{
    m_deqSteps.push_back({std::move(condition), std::move(action)});
    return *this;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    constexpr DWORD kPatienceMs = 30'000;
    Script* const script = s_pActive;
    if (!script)
        return;

    std::deque<Step>& steps = script->m_deqSteps;
    if (!steps.empty() && steps.front().condition()) {
        const auto action = std::move(steps.front().action);
        steps.pop_front();
        action();
        script->m_nWaitingSince = GetTickCount();
    } else if (GetTickCount() - script->m_nWaitingSince > kPatienceMs) {
        ADD_FAILURE() << "the script is stuck with " << steps.size() << " steps to go";
        steps.clear();
        script->m_nWaitingSince = GetTickCount();
        SendKey(VK_ESCAPE);
        EndMenu();
    }
}

void SendMouse(POINT screenPoint, DWORD events)
{
    SetCursorPos(screenPoint.x, screenPoint.y);
    if (events)
        mouse_event(events, 0, 0, 0, 0);
}

void SendKey(BYTE key)
{
    keybd_event(key, 0, 0, 0);
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

int OpenPopupMenus()
{
    constexpr WORD kMenuClass = 0x8000;
    int count = 0;
    for (HWND menu = nullptr; (menu = FindWindowExW(nullptr, menu, MAKEINTATOM(kMenuClass), nullptr));)
        count += IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == GetCurrentThreadId();
    return count;
}

} // namespace support
