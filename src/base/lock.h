#pragma once

#include <norvane/base/platform.h>

namespace norvane {

/// Holds a critical section for a scope.
class ScopedLock {
public:
    explicit ScopedLock(CRITICAL_SECTION& section) : m_csHeld(section) { EnterCriticalSection(&m_csHeld); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { LeaveCriticalSection(&m_csHeld); }

private:
    CRITICAL_SECTION& m_csHeld;
};

/// A lock that its holder may take again. Unlike std::mutex it never throws.
class CriticalSection : public CRITICAL_SECTION {
public:
    CriticalSection() { InitializeCriticalSection(this); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(this); }
};

} // namespace norvane
