// GCC has no __try, so the guard puts its own record on the thread's list of exception handlers.

#include <norvane/base/holders.h>

namespace {

struct GuardRecord {
    EXCEPTION_REGISTRATION_RECORD link;
    void* resumePoint[5];
};

// The list begins at the first word of the thread's information block.
EXCEPTION_REGISTRATION_RECORD* FirstHandler()
{
    EXCEPTION_REGISTRATION_RECORD* record;
    asm volatile("movl %%fs:0, %0" : "=r"(record));
    return record;
}

void SetFirstHandler(EXCEPTION_REGISTRATION_RECORD* record)
{
    asm volatile("movl %0, %%fs:0" : : "r"(record) : "memory");
}

EXCEPTION_DISPOSITION NTAPI ResumeAfterFault(EXCEPTION_RECORD* exception, void* record, CONTEXT*, void*)
{
    if (exception->ExceptionFlags & EXCEPTION_UNWIND)
        return ExceptionContinueSearch;

    // The abandoned calls get to clean up: one of Windows' own may hold a lock, such as a heap's. RtlUnwind() does not
    // preserve registers, but it leaves the guard's record first on the list.
    RtlUnwind(record, nullptr, exception, nullptr);
    __builtin_longjmp(reinterpret_cast<GuardRecord*>(FirstHandler())->resumePoint, 1);
}

} // namespace

void NfxGuardedRelease(IUnknown* object)
{
    if (!object)
        return;

    GuardRecord guard{{FirstHandler(), ResumeAfterFault}, {}};
    if (__builtin_setjmp(guard.resumePoint) == 0) {
        SetFirstHandler(&guard.link);
        object->Release();
    }
    SetFirstHandler(guard.link.Next);
}
