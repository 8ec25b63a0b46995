#include <norvane/core/routine_checker.h>

#include <norvane/os/misc.h>

#include "base/module.h"
#include "base/no_throw.h"
#include "os/file.h"

using namespace norvane;

namespace {

constexpr wchar_t kCrashMarker[] = L"Norvane_Log";

/// Empty when several instances may run, since one would take another's marker for a crash.
NString MarkerPath(const wchar_t* name)
{
    NString path;
    if (!NoThrow([] { return PathExists(BesideHostExecutable(L"Brisvel.MultiInstance")); }))
        NMisc::CreateTempLogFilePath(name, path);
    return path;
}

} // namespace

NRotineChecker* NCrashRotineChecker::m_opChecker = nullptr;
NRotineChecker* NStartupRotineChecker::m_opChecker = nullptr;
NRotineChecker* NShutdownRotineChecker::m_opChecker = nullptr;

NRotineChecker::NRotineChecker(const wchar_t* name) : m_strMarker(MarkerPath(name))
{
    if (!m_strMarker.IsEmpty())
        m_hMarker = OpenForWriting(m_strMarker).get();
}

NRotineChecker::NRotineChecker(const NRotineChecker&) = default;

NRotineChecker& NRotineChecker::operator=(const NRotineChecker&) = default;

NRotineChecker::~NRotineChecker()
{
    if (!m_strMarker.IsEmpty())
        DeleteFileW(m_strMarker.c_str());
}

void NRotineChecker::WriteLog(const wchar_t*, ...) {}

void NRotineChecker::CloseLog() {}

void NRotineChecker::SetFailed()
{
    m_bFailed = true;
}

void NRotineChecker::SetSuccess()
{
    m_bFailed = false;
}

bool NRotineChecker::CheckAllRotine(unsigned, bool)
{
    return !PathExists(MarkerPath(kCrashMarker));
}

bool NRotineChecker::IsLastRotineSucceeded(const wchar_t*, unsigned char*&, unsigned&, bool)
{
    return true;
}

void NRotineChecker::BootFeedbackAgentStartup() {}

void NRotineChecker::CreateSendLog() {}

void NRotineChecker::BootFeedbackAgentCrash() {}

void NCrashRotineChecker::StartCrashRotineCheck()
{
    if (!m_opChecker)
        m_opChecker = new NRotineChecker(kCrashMarker);
}

void NCrashRotineChecker::EndCrashRotineCheck()
{
    delete std::exchange(m_opChecker, nullptr);
}

NRotineChecker* NCrashRotineChecker::GetRotineChecker()
{
    return m_opChecker;
}

NStartupRotineChecker::NStartupRotineChecker() = default;

NStartupRotineChecker::~NStartupRotineChecker() = default;

NRotineChecker* NStartupRotineChecker::GetRotineChecker()
{
    return m_opChecker;
}

void NShutdownRotineChecker::StartShutdownRotineCheck() {}

void NShutdownRotineChecker::EndShutdownRotineCheck() {}

NRotineChecker* NShutdownRotineChecker::GetRotineChecker()
{
    return m_opChecker;
}
