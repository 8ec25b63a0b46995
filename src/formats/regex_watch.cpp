#include "formats/regex_watch.h"

#include "base/unique_handle.h"

#include <process.h>

#include <algorithm>
#include <exception>
#include <new>

namespace norvane {
namespace {

constexpr size_t kKilobyte = 1024;

/// Stays free for Windows, and for throwing an exception.
constexpr size_t kStackReserve = 64 * kKilobyte;
/// Where the matcher returns once it has given up. Below it, the work is thrown out.
constexpr size_t kRoomToGiveUp = 64 * kKilobyte;
constexpr size_t kCallersStackShare = 256 * kKilobyte;
constexpr size_t kLargestStack = 64 * kKilobyte * kKilobyte;
constexpr size_t kSmallestLargeStack = 4 * kKilobyte * kKilobyte;

/// Enough to return from the deepest recursion. A pattern that still backtracks then is thrown out.
constexpr unsigned kStepsToGiveUp = 8'000'000;

/// The last resort, for patterns whose every step is slow.
constexpr DWORD kLongestTimeMs = 20'000;

/// The watch whose work runs on this thread.
thread_local RegexWatch* t_pWorking = nullptr;

std::uintptr_t StackBottom()
{
    MEMORY_BASIC_INFORMATION stack{};
    VirtualQuery(&stack, &stack, sizeof stack);
    return reinterpret_cast<std::uintptr_t>(stack.AllocationBase);
}

} // namespace

/// A thread with a large stack, which runs one piece of work at a time for its owner while the owner waits.
class RegexWatch::LargeStack {
public:
    /// Null when there is no room for such a stack, or no thread.
    static std::unique_ptr<LargeStack> Start()
    {
        std::unique_ptr<LargeStack> large(new (std::nothrow) LargeStack);
        if (!large || !large->m_hWorkGiven || !large->m_hWorkDone)
            return nullptr;
        // The address space of a busy 32-bit process may have no gap for the largest.
        for (size_t size = kLargestStack; size >= kSmallestLargeStack && !large->m_hThread; size /= 2) {
            large->m_hThread.reset(reinterpret_cast<HANDLE>(
                _beginthreadex(nullptr, size, Serve, large.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)));
        }
        return large->m_hThread ? std::move(large) : nullptr;
    }

    LargeStack(const LargeStack&) = delete;
    LargeStack& operator=(const LargeStack&) = delete;

    ~LargeStack()
    {
        if (!m_hThread)
            return;
        m_pWork = nullptr;
        SetEvent(m_hWorkGiven.get());
        WaitForSingleObject(m_hThread.get(), INFINITE);
    }

    void Run(const std::function<void()>& work)
    {
        m_pWork = &work;
        SignalObjectAndWait(m_hWorkGiven.get(), m_hWorkDone.get(), INFINITE, FALSE);
    }

private:
    LargeStack() = default;

    static unsigned WINAPI Serve(void* argument)
    {
        const auto* self = static_cast<LargeStack*>(argument);
        WaitForSingleObject(self->m_hWorkGiven.get(), INFINITE);
        while (self->m_pWork) {
            (*self->m_pWork)();
            SignalObjectAndWait(self->m_hWorkDone.get(), self->m_hWorkGiven.get(), INFINITE, FALSE);
        }
        return 0;
    }

    // Each hand-over is one call: the side that hands over signals and waits at once.
    const UniqueKernelHandle m_hWorkGiven{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    const UniqueKernelHandle m_hWorkDone{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueKernelHandle m_hThread;
    /// Null to end the thread.
    const std::function<void()>* m_pWork = nullptr;
};

RegexWatch::RegexWatch() = default;

RegexWatch::~RegexWatch()
{
    FreeSpareTable();
}

void* RegexWatch::TakeTable(size_t bytes)
{
    RegexWatch* const watch = t_pWorking;
    if (watch && watch->m_pSpareTable && watch->m_nSpareTableBytes == bytes)
        return std::exchange(watch->m_pSpareTable, nullptr);
    return ::operator new(bytes);
}

void RegexWatch::KeepTable(void* table, size_t bytes)
{
    RegexWatch* const watch = t_pWorking;
    if (watch && table) {
        watch->FreeSpareTable();
        watch->m_pSpareTable = table;
        watch->m_nSpareTableBytes = bytes;
    } else {
        ::operator delete(table);
    }
}

void RegexWatch::FreeSpareTable()
{
    ::operator delete(std::exchange(m_pSpareTable, nullptr));
}

RegexWatch::Series::Series(RegexWatch& watch) : m_oWatch(watch)
{
    m_oWatch.m_bInSeries = true;
}

RegexWatch::Series::~Series()
{
    m_oWatch.m_bInSeries = false;
    m_oWatch.m_pLargeStack.reset();
    m_oWatch.FreeSpareTable();
}

bool RegexWatch::Run(size_t unwatchedStack, const std::function<void()>& work)
{
    // Once it has given up, the work returns from below the floor, and may recurse as deep again on its way.
    return RunWithin({unwatchedStack, unwatchedStack + kRoomToGiveUp}, work);
}

bool RegexWatch::RunUnseen(size_t stack, const std::function<void()>& work)
{
    return RunWithin({stack, 0}, work);
}

bool RegexWatch::RunWithin(StackNeed need, const std::function<void()>& work)
{
    m_nStartTick = GetTickCount();
    m_eState = State::OutOfStack;
    if (!m_pLargeStack)
        Attempt(need, kCallersStackShare, work);
    if (m_eState == State::OutOfStack) {
        if (!m_pLargeStack)
            m_pLargeStack = LargeStack::Start();
        if (m_pLargeStack)
            m_pLargeStack->Run([&] { Attempt(need, kLargestStack, work); });
    }
    if (!m_bInSeries) {
        m_pLargeStack.reset();
        FreeSpareTable();
    }
    m_nTimeSpent += GetTickCount() - m_nStartTick;
    return std::exchange(m_eState, State::Idle) == State::Idle;
}

void RegexWatch::Attempt(StackNeed need, size_t watchedStack, const std::function<void()>& work)
{
    const size_t room = StackPosition() - StackBottom();
    const size_t belowFloor = need.givingUp + need.unwatched + kStackReserve;
    m_eState = State::OutOfStack;
    if (room < belowFloor)
        return;

    m_nStackFloor = StackPosition() - std::min(watchedStack, room - belowFloor);
    m_nLastStackFloor = m_nStackFloor - need.givingUp;
    m_nStepsSinceGivingUp = 0;
    m_eState = State::Running;
    const ScopeExit leave([outer = std::exchange(t_pWorking, this)] { t_pWorking = outer; });
    try {
        work();
        if (m_eState == State::Running)
            m_eState = State::Idle;
    } catch (const std::exception&) {
        if (m_eState == State::Running)
            m_eState = State::Failed;
    }
}

bool RegexWatch::Check()
{
    const bool isLate = m_nTimeSpent + (GetTickCount() - m_nStartTick) > kLongestTimeMs;
    if (m_eState != State::Running) {
        // Nested loops over nothing go on recursing at the end of the text, by the square of their number.
        if (isLate || ++m_nStepsSinceGivingUp > kStepsToGiveUp || StackPosition() < m_nLastStackFloor)
            throw std::exception();
    } else if (isLate) {
        m_eState = State::Failed;
    } else if (StackPosition() < m_nStackFloor) {
        m_eState = State::OutOfStack;
    }
    return m_eState == State::Running;
}

} // namespace norvane
