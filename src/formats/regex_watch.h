#pragma once

#include <norvane/base/platform.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

// The standard library's matcher backtracks by recursion and has no limit of its own, so a long text overflows the
// stack and a careless pattern runs for ever. It does compare its position with the end of the text at every step,
// though, and that comparison is ours.

namespace norvane {

/// Limits the time and the stack of one operation on a text. Work is given up on only when it runs past the time
/// limit, never after some count of steps, so every answer that the matcher reaches within that time stands.
class RegexWatch {
public:
    class Series;

    RegexWatch();
    RegexWatch(const RegexWatch&) = delete;
    RegexWatch& operator=(const RegexWatch&) = delete;
    ~RegexWatch();

    /// Runs `work`, and answers false when it throws or passes a limit. `unwatchedStack` is how deep it can recurse
    /// between two steps. When the caller's stack is too small, `work` is run again on a thread with a large one, for
    /// which the caller waits.
    bool Run(size_t unwatchedStack, const std::function<void()>& work);
    /// The same for work that takes no steps and recurses at most `stack` deep.
    bool RunUnseen(size_t stack, const std::function<void()>& work);

    /// Inside Run()'s work: whether what it has found so far stands. False once it has given up.
    bool OnCourse() const { return m_eState == State::Running; }

    /// The matcher makes a table of one entry for each state of the automaton afresh for every search, over a megabyte
    /// for a long word list, which the heap takes from the system and gives back each time. The watch whose work runs
    /// on this thread keeps its block from one search of its run, or of its series, to the next.
    static void* TakeTable(size_t bytes);
    static void KeepTable(void* table, size_t bytes);

    /// Counts a step of Run()'s work. False once that should give up.
    bool Step()
    {
        if (m_eState == State::Idle)
            return true;
        const bool onCourse = m_eState == State::Running && ++m_nSteps % kStepsBetweenChecks != 0;
        return (onCourse && StackPosition() >= m_nStackFloor) || Check();
    }

private:
    enum class State { Idle, Running, OutOfStack, Failed };

    class LargeStack;

    /// What lies below the floor for the steps: the recursion between two steps, and the way of the work once it has
    /// given up, down to where it is thrown out.
    struct StackNeed {
        size_t unwatched;
        size_t givingUp;
    };

    static constexpr unsigned kStepsBetweenChecks = 1024;

    static std::uintptr_t StackPosition() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

    bool RunWithin(StackNeed need, const std::function<void()>& work);
    /// Uses at most `watchedStack` of the calling thread's stack for the steps. Idle afterwards if all went well.
    void Attempt(StackNeed need, size_t watchedStack, const std::function<void()>& work);
    bool Check();
    void FreeSpareTable();

    State m_eState = State::Idle;
    std::uint64_t m_nSteps = 0;
    unsigned m_nStepsSinceGivingUp = 0;
    /// Milliseconds: the runs so far, and the tick at which this one began.
    DWORD m_nTimeSpent = 0;
    DWORD m_nStartTick = 0;
    /// Below the first the work is to give up, and below the second it is thrown out.
    std::uintptr_t m_nStackFloor = 0;
    std::uintptr_t m_nLastStackFloor = 0;
    /// Kept for the runs of a series, once one of them needed it.
    std::unique_ptr<LargeStack> m_pLargeStack;
    bool m_bInSeries = false;
    /// The block of the last table, of `m_nSpareTableBytes`, once its search is over.
    void* m_pSpareTable = nullptr;
    size_t m_nSpareTableBytes = 0;
};

/// While it lives, the runs of its watch that need a large stack share one thread: the first of them starts it, and
/// those after it go there at once, without trying the caller's stack again. For work of many short runs, such as a
/// walk through every match of a text, which would otherwise take a thread's start for each of them.
class RegexWatch::Series {
public:
    explicit Series(RegexWatch& watch);
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;
    /// Ends the thread, whoever still holds the watch.
    ~Series();

private:
    RegexWatch& m_oWatch;
};

/// A position in a text. Once its watch gives up it equals every other one, so the matcher finds itself at the end of
/// the text and returns. An exception would take seconds to pass through a million frames.
class WatchedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = const wchar_t&;

    WatchedIterator() = default;
    WatchedIterator(const wchar_t* position, RegexWatch* watch) : m_pPosition(position), m_pWatch(watch) {}

    bool operator==(const WatchedIterator& other) const
    {
        return (m_pWatch && !m_pWatch->Step()) || m_pPosition == other.m_pPosition;
    }

    const wchar_t& operator*() const { return *m_pPosition; }
    difference_type operator-(const WatchedIterator& other) const { return m_pPosition - other.m_pPosition; }

    WatchedIterator& operator+=(difference_type count)
    {
        m_pPosition += count;
        return *this;
    }

    WatchedIterator& operator++() { return *this += 1; }
    WatchedIterator& operator--() { return *this += -1; }
    WatchedIterator operator++(int) { return {m_pPosition++, m_pWatch}; }

private:
    const wchar_t* m_pPosition = nullptr;
    RegexWatch* m_pWatch = nullptr;
};

} // namespace norvane

/// The matcher's table of repetition counts, which it keeps in a vector of this type, takes its block through the
/// watch.
template <>
class std::allocator<std::pair<norvane::WatchedIterator, int>> {
public:
    using value_type = std::pair<norvane::WatchedIterator, int>;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    allocator() = default;
    template <class Other>
    allocator(const allocator<Other>&)
    {}

    value_type* allocate(size_t count)
    {
        if (count > SIZE_MAX / sizeof(value_type))
            throw std::bad_array_new_length();
        return static_cast<value_type*>(norvane::RegexWatch::TakeTable(count * sizeof(value_type)));
    }

    void deallocate(value_type* table, size_t count)
    {
        norvane::RegexWatch::KeepTable(table, count * sizeof(value_type));
    }

    friend bool operator==(const allocator&, const allocator&) { return true; }
};
