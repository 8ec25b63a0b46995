#pragma once

#include "support/files.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace support {

/// A product folder of a test's own, with this test program as its host executable in "bin", beside the library and
/// the stand-in modules. It is for what the library works out once per process or from where the executable lies, and
/// for restarts.
///
///     Installation installation;
///     WriteBytes(installation.Bin() / "Brisvel.local", "");
///     EXPECT_TRUE(installation.Run([] { EXPECT_FALSE(NfxIsAppData()); }));
class Installation {
public:
    using Body = void (*)();

    /// `executableName` is the file name of the host executable, as another installation of the same host has it.
    explicit Installation(const fs::path& executableName = {});
    ~Installation();

    const fs::path& Root() const { return m_oRoot.Path(); }
    fs::path Bin() const { return m_oRoot / L"bin"; }
    /// Named like no other test's, since Wine keeps its settings by that name.
    const fs::path& Executable() const { return m_oExecutable; }

    /// "win98", "winxp", "vista" or "win7".
    void PoseAs(const wchar_t* version);
    /// Makes a system library, such as "dwmapi", impossible to load.
    void HideLibrary(const wchar_t* name);

    /// Runs `body` in a new process, which inherits the environment. Succeeds when all its expectations held.
    testing::AssertionResult Run(Body body, const std::wstring& argument = L"") const;

    /// The same without waiting: answers the process, for the caller to close or to give to Finished().
    HANDLE Start(Body body, const std::wstring& argument = L"") const;

private:
    std::wstring SettingsKey() const;

    TempFolder m_oRoot;
    fs::path m_oExecutable;
};

/// Waits for a process that Installation::Start() answered, and closes it. Succeeds when all its expectations held.
testing::AssertionResult Finished(HANDLE process);

/// Runs `body` in a new installation that poses as that version of Windows.
testing::AssertionResult RunOn(const wchar_t* version, Installation::Body body);

/// Inside a body: the root of its installation, and the argument that it was given.
fs::path InstallationRoot();
std::wstring BodyArgument();

/// The body that this process was started for, or null.
Installation::Body RequestedBody();

} // namespace support
