#pragma once

#include "support/import_hook.h"

#include <deque>

namespace support {

/// While it lives, one of the library's file operations fails: the one that comes after `step` others. Opening,
/// reading, writing, flushing, copying, moving and deleting count. In a STATIC suite the test's own calls do too.
class FailingStep {
public:
    enum class Strike {
        Fails,
        /// The process ends before the operation, as it would at a kill or a power cut, with kEndedByStep.
        EndsTheProcess,
    };
    static constexpr UINT kEndedByStep = 0x57E9;

    explicit FailingStep(int step, Strike strike = Strike::Fails)
    {
        s_nStepsLeft = step;
        s_eStrike = strike;
        Hook<0, decltype(CreateFileW)>::Install(*this, "CreateFileW", INVALID_HANDLE_VALUE);
        Hook<1, decltype(ReadFile)>::Install(*this, "ReadFile", FALSE);
        Hook<2, decltype(WriteFile)>::Install(*this, "WriteFile", FALSE);
        Hook<3, decltype(FlushFileBuffers)>::Install(*this, "FlushFileBuffers", FALSE);
        Hook<4, decltype(CopyFileW)>::Install(*this, "CopyFileW", FALSE);
        Hook<5, decltype(MoveFileW)>::Install(*this, "MoveFileW", FALSE);
        Hook<6, decltype(MoveFileExW)>::Install(*this, "MoveFileExW", FALSE);
        Hook<7, decltype(DeleteFileW)>::Install(*this, "DeleteFileW", FALSE);
    }

    /// False when the work took fewer steps than that.
    bool HasStruck() const { return s_nStepsLeft < 0; }

private:
    /// `Tag` keeps functions of one type apart.
    template <int Tag, class Function>
    struct Hook;

    template <int Tag, class Result, class... Arguments>
    struct Hook<Tag, Result WINAPI(Arguments...)> {
        static void Install(FailingStep& owner, const char* name, Result result)
        {
            failure = result;
            original = owner.m_vecHooks.emplace_back(name, Call).template Original<Result WINAPI(Arguments...)>();
        }

        static Result WINAPI Call(Arguments... arguments)
        {
            if (s_nStepsLeft-- != 0)
                return original(arguments...);
            if (s_eStrike == Strike::EndsTheProcess)
                TerminateProcess(GetCurrentProcess(), kEndedByStep);
            SetLastError(ERROR_IO_DEVICE);
            return failure;
        }

        static inline Result failure;
        static inline Result(WINAPI* original)(Arguments...);
    };

    static inline int s_nStepsLeft = 0;
    static inline Strike s_eStrike = Strike::Fails;

    std::deque<ImportHook> m_vecHooks;
};

} // namespace support
