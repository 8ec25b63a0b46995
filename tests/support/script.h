#pragma once

#include <windows.h>

#include <deque>
#include <functional>

namespace support {

/// Plays the user inside a loop that Windows runs, such as that of a menu or of a window being dragged. Each step waits
/// for its condition and then acts once. A step that waits in vain fails the test and cancels the loop.
class Script {
public:
    Script();
    Script(const Script&) = delete;
    ~Script();

    Script& When(std::function<bool()> condition, std::function<void()> action);
    bool IsDone() const { return m_deqSteps.empty(); }

private:
    struct Step {
        std::function<bool()> condition;
        std::function<void()> action;
    };

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    static inline Script* s_pActive = nullptr;

    std::deque<Step> m_deqSteps;
    DWORD m_nWaitingSince = GetTickCount();
    UINT_PTR m_nTimer;
};

/// Real input, which arrives through the message queue. `events` are MOUSEEVENTF flags.
void SendMouse(POINT screenPoint, DWORD events = 0);
void SendKey(BYTE key);

/// How many popup menus this thread shows.
int OpenPopupMenus();

} // namespace support
