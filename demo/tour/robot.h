#pragma once

#include <norvane/base/geometry.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string_view>

namespace demo {

/// A user at the mouse and the keyboard. It is made on the main thread, and works from another.
///
/// Nothing here waits for a time. The robot looks at the program, and gives its next input, only when the main thread
/// has dealt with all input and painting so far. What goes wrong is reported, and ends the process.
class Robot {
public:
    using Condition = std::function<bool()>;
    using Where = std::source_location;

    explicit Robot(std::filesystem::path screenshotFolder);
    Robot(const Robot&) = delete;
    ~Robot();

    /// For the main thread to call when its message loop has ended.
    void OnProgramEnded();

    /// Says what comes next.
    static void Say(std::string_view text);

    /// The answer of `question`, asked on the main thread once that is idle.
    template <class Question>
    auto Ask(Question question)
    {
        decltype(question()) answer{};
        RunWhenIdle([&] { answer = question(); });
        return answer;
    }

    /// Waits until `condition` holds on the main thread.
    void Expect(const Condition& condition, Where where = Where::current());
    void ExpectProgramToEnd(Where where = Where::current());

    void MoveTo(NPoint screenPoint);
    void Click(NPoint screenPoint);
    void RightClick(NPoint screenPoint);
    void Drag(NPoint from, NPoint to);
    /// Presses the keys in order, and lets them go in reverse.
    void Press(std::initializer_list<BYTE> keys);
    void Type(std::wstring_view text);

    /// Saves that part of the screen under the next number.
    void Photograph(std::string_view name, const std::function<NRect()>& area);
    /// The same at once, for the main thread.
    void PhotographNow(std::string_view name, const NRect& area);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// False when the program has ended instead.
    bool RunWhenIdle(const std::function<void()>& job);
    void UseButton(DWORD event);
    void UseKey(BYTE key, DWORD flags);
    [[noreturn]] void Fail(const std::string& reason);

    std::filesystem::path m_oFolder;
    HWND m_hWnd;
    HANDLE m_hJobDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE m_hEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const std::function<void()>* m_pJob = nullptr;
    UINT m_nJobs = 0;
    /// The number of the job that has yet to run, which is also the id of its timer; or 0.
    std::atomic<UINT> m_nWaitingJob = 0;
};

NRect WholeScreen();

} // namespace demo
