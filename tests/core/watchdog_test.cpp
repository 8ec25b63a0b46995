/*
 * Checks that a run which was killed is noticed by a later one, and that a failed assertion
 * records its details before it breaks. The Watchdog tests start runs in one installation, so what
 * a run leaves there is what the next one finds. CheckAllRotine() answers false while a trace is
 * left and true otherwise.
 */
#include <norvane/core/release_assert.h>
#include <norvane/core/routine_checker.h>

#include "support/desktop.h"
#include "support/installation.h"

using namespace support;

namespace {

class Watchdog : public testing::Test {
protected:
    Watchdog() { WriteBytes(installation.Bin() / L"Brisvel.local", ""); }

    // Leaves the trace of a run that never reached EndCrashRotineCheck(). The file named running
    // is written after the check has started, so waiting for it makes sure that the kill doesn't
    // come too early.
    void KillARun()
    {
        const HANDLE process = installation.Start([] {
            NCrashRotineChecker::StartCrashRotineCheck();
            WriteBytes(InstallationRoot() / L"running", "");
            Sleep(INFINITE);
        });
        EXPECT_TRUE(WaitUntil([&] { return fs::exists(installation.Root() / L"running"); }));
        TerminateProcess(process, 1);
        // TerminateProcess returns before the process is gone, and the next run must not overlap
        // with it.
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
    }

    Installation installation;
};

TEST_F(Watchdog, ReportsAKilledRunUntilOneHasEnded)
{
    KillARun();
    EXPECT_TRUE(installation.Run([] {
        // This asks before the run starts a check of its own, so the answer concerns the killed
        // one.
        EXPECT_FALSE(NRotineChecker::CheckAllRotine(0, false));

        NCrashRotineChecker::StartCrashRotineCheck();
        const NRotineChecker* const checker = NCrashRotineChecker::GetRotineChecker();
        // A second start keeps the first checker, and a second end does nothing more.
        NCrashRotineChecker::StartCrashRotineCheck();
        EXPECT_TRUE(checker && checker == NCrashRotineChecker::GetRotineChecker());

        NCrashRotineChecker::EndCrashRotineCheck();
        NCrashRotineChecker::EndCrashRotineCheck();
        EXPECT_EQ(NCrashRotineChecker::GetRotineChecker(), nullptr);
    }));
    // The run that ended in order also cleared what the killed one had left.
    EXPECT_TRUE(installation.Run([] { EXPECT_TRUE(NRotineChecker::CheckAllRotine(0, false)); }));
}

TEST_F(Watchdog, IsOffWhileSeveralInstancesAreAllowed)
{
    EXPECT_TRUE(installation.Run([] {
        const fs::path allowed = InstallationRoot() / L"bin\\Brisvel.MultiInstance";
        WriteBytes(allowed, "");
        NCrashRotineChecker::StartCrashRotineCheck();
        // While the file exists the answer is true in any case, as the last check shows. It has to
        // go first, so that true here means that the start left no trace.
        fs::remove(allowed);
        EXPECT_TRUE(NRotineChecker::CheckAllRotine(0, false));

        const NRotineChecker leftOver(L"Norvane_Log");
        EXPECT_FALSE(NRotineChecker::CheckAllRotine(0, false));
        WriteBytes(allowed, "");
        EXPECT_TRUE(NRotineChecker::CheckAllRotine(0, false));
    }));
}

TEST(ReleaseAssert, FillsTheRecordBeforeItBreaks)
{
    static NReleaseAssert::NReleaseAssertData atBreak;
    static int breaks;
    breaks = 0;
    void* const debugger = AddVectoredExceptionHandler(TRUE, [](EXCEPTION_POINTERS* fault) WINAPI -> LONG {
        if (fault->ExceptionRecord->ExceptionCode != EXCEPTION_BREAKPOINT)
            return EXCEPTION_CONTINUE_SEARCH;
        ++breaks;
        // The copy is taken at the moment of the break, which proves that the record was filled by
        // then.
        atBreak = *NReleaseAssert::GetReleaseAssertData();
        // Whether the instruction pointer is past the breakpoint already depends on the system.
        constexpr BYTE kBreakpoint = 0xCC;
        DWORD& next = fault->ContextRecord->Eip;
        // Steps over the breakpoint if the pointer still stands on it, from 0x1000 to 0x1001 for
        // example. Otherwise the same instruction would break again without end.
        next += *reinterpret_cast<const BYTE*>(next) == kBreakpoint;
        return EXCEPTION_CONTINUE_EXECUTION;
    });

    // Zero is a failed condition and breaks; the text is cut from 300 characters to 259. The
    // second call holds, so it neither breaks nor touches the record, whose line stays 12.
    NReleaseAssert::ReleaseAssert(0, std::string(300, 'x').c_str(), "Where", 12);
    NReleaseAssert::ReleaseAssert(1, "holds", "Elsewhere", 34);
    RemoveVectoredExceptionHandler(debugger);

    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(atBreak.text, std::string(259, 'x'));
    EXPECT_STREQ(atBreak.where, "Where");
    EXPECT_EQ(NReleaseAssert::GetReleaseAssertData()->line, 12);
}

} // namespace
