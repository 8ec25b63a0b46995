#pragma once

#include <norvane/base/object.h>
#include <norvane/text/string.h>

// The crash watchdog: a marker file exists while the host runs, so one that is found at the start was left by a run
// that did not end. A file "Brisvel.MultiInstance" beside the host executable switches it off. For the main thread.

/// Keeps a marker in the profile's temporary folder while it lives. Copies name the same marker, and the first to be
/// destroyed deletes it.
class NORVANE_API NRotineChecker : public NObject {
public:
    explicit NRotineChecker(const wchar_t* name);
    NRotineChecker(const NRotineChecker& other);
    NRotineChecker& operator=(const NRotineChecker& other);
    ~NRotineChecker() override;

    /// No log is kept: these two do nothing.
    virtual void WriteLog(const wchar_t* format, ...);
    virtual void CloseLog();
    virtual void SetFailed();
    virtual void SetSuccess();

    /// False when the last run did not end. Ask before StartCrashRotineCheck(). The arguments have no effect.
    static bool CheckAllRotine(unsigned, bool);

protected:
    /// There is no feedback agent: the first is always true and writes nothing, the others do nothing.
    static bool IsLastRotineSucceeded(const wchar_t* name, unsigned char*& log, unsigned& size, bool);
    static void BootFeedbackAgentStartup();
    static void CreateSendLog();
    static void BootFeedbackAgentCrash();

    NString m_strMarker;
    /// Closed as soon as the marker is made.
    HANDLE m_hMarker = nullptr;
    bool m_bFailed = false;
};

/// Brackets a run of the host. Starting or ending twice is harmless.
class NORVANE_API NCrashRotineChecker : public NHeapObject {
public:
    static void StartCrashRotineCheck();
    static void EndCrashRotineCheck();
    /// Null outside the bracket.
    static NRotineChecker* GetRotineChecker();

    static NRotineChecker* m_opChecker;
};

/// The start-up is not watched: there is never a checker.
class NORVANE_API NStartupRotineChecker : public NHeapObject {
public:
    NStartupRotineChecker();
    ~NStartupRotineChecker();

    static NRotineChecker* GetRotineChecker();

    static NRotineChecker* m_opChecker;
};

/// Nor is the shutdown.
class NORVANE_API NShutdownRotineChecker : public NHeapObject {
public:
    static void StartShutdownRotineCheck();
    static void EndShutdownRotineCheck();
    static NRotineChecker* GetRotineChecker();

    static NRotineChecker* m_opChecker;
};
