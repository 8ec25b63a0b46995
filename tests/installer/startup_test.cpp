#include "browser.h"

#include <commctrl.h>

using namespace support;
using namespace testing;
using standin::Extension;

namespace {

using Startup = InstalledBrowserTest;
using JapaneseStartup = InstalledBrowserTest;

Extension WithFile(const std::wstring& kind, const std::wstring& name, const std::wstring& target)
{
    Extension extension(kind, name);
    extension.AddFile(target, Narrow(name));
    return extension;
}

Extension Broken(const std::wstring& kind, const std::wstring& name)
{
    return WithFile(kind, name, L"../outside/file.txt");
}

/// Starts the host again in this process, and answers the log that it shows.
std::wstring LogOfNextStart(Browser& browser)
{
    NKavalonManager::KavalonFinalize();
    NKavalonManager::KavalonInitialize();
    NKavalonManager::ShowInstallLogDialog();
    std::wstring log;
    for (const std::wstring& seen : browser.TakeSeen()) {
        if (seen.starts_with(L"log: "))
            log += seen.substr(std::size(L"log: ") - 1);
    }
    return log;
}

void RequestRemoval(const wchar_t* name)
{
    NKavalonItemBase* const item = ItemNamed(NKavalonManager::GetPluginManager(), name);
    ASSERT_TRUE(item);
    item->RequestUninstall();
}

/// Asks for the removal of the plug-in `name`, which goes with `file` at the next start.
void ExpectRemovedAtNextStart(Browser& browser, const wchar_t* name, const fs::path& file)
{
    RequestRemoval(name);
    EXPECT_EQ(LogOfNextStart(browser), L"");
    EXPECT_FALSE(fs::exists(browser / file));
    EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"staging/UserSettingFolder.txt"));
}

void StageRemoval(const Browser& browser, const Extension& plugin)
{
    const std::wstring name = L"uninstall_" + plugin.properties.at(L"ProductName") + L".ka";
    WriteBytes(browser / L"data/staging/plugins" / name, plugin.Definition());
}

TEST_F(Startup, CreatesItsFoldersAndLeavesWorkAloneWithoutTheSettingFolderFile)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        fs::remove(browser / L"data");
        EXPECT_TRUE(NKavalonManager::KavalonInitialize());
        for (const wchar_t* const kind : {L"plugins", L"skins", L"styles"})
            EXPECT_TRUE(fs::exists(browser / L"data/installed" / kind) && fs::exists(browser / L"data/staging" / kind));
        EXPECT_TRUE(GetFileAttributesW((browser / L"data/staging").c_str()) & FILE_ATTRIBUTE_HIDDEN);

        standin::SampleSkin().Stage(browser / L"data/staging");
        EXPECT_TRUE(NKavalonManager::GetSkinManagerNotInit()->ApplyPendingUpdates());
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"staging/skins/Dusk.ka", L"staging/skins/Dusk.kpk"));
        EXPECT_THAT(browser.TakeSeen(), IsEmpty());
    }));
}

TEST_F(Startup, RemovesFirstGoesOnPastFailuresAndShowsThemOnce)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Stage(Broken(L"Plugin", L"a"));
        browser.Stage(WithFile(L"Plugin", L"b", L"bin/shared.txt"));
        StageRemoval(browser, Broken(L"Plugin", L"c"));
        StageRemoval(browser, WithFile(L"Plugin", L"d", L"bin/shared.txt"));
        StageRemoval(browser, Broken(L"Plugin", L"e"));
        browser.Stage(Broken(L"Style", L"f"));
        WriteBytes(browser / L"bin/shared.txt", "d");

        EXPECT_TRUE(NKavalonManager::KavalonInitialize());
        EXPECT_EQ(ReadBytes(browser / L"bin/shared.txt"), "b");
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"KavalonTmp.log", L"installed/plugins/b.ka", L"staging/UserSettingFolder.txt"))
            << "a removal that can only fail again is not kept";
        EXPECT_THAT(browser.TakeSeen(), Not(Contains(HasSubstr(L"Completed"))))
            << "a failed installation hides the panel";

        const std::string log = ReadBytes(browser / L"data/KavalonTmp.log");
        NKavalonManager::ShowInstallLogDialog();
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_THAT(browser.TakeSeen(), ElementsAre(L"log: "
                                                    "Delete File Error: ../outside/file.txt\r\n"
                                                    "UnInstall e Failed.\r\n"
                                                    "Delete File Error: ../outside/file.txt\r\n"
                                                    "UnInstall c Failed.\r\n"
                                                    "Add File Error: ../outside/file.txt\r\n"
                                                    "Install a Failed.\r\n"
                                                    "Install 1 Plugins Failed.\r\n"
                                                    "UnInstall 2 Plugins Failed.\r\n"
                                                    "Add File Error: ../outside/file.txt\r\n"
                                                    "Install f Failed.\r\n"
                                                    "Install 1 Styles Failed.\r\n"));
        EXPECT_EQ(ReadBytes(browser / L"data/Kavalon.log"), log);
    }));
}

TEST_F(Startup, TakesOnlyANameThatBeginsWithTheMarkForARemoval)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Stage(WithFile(L"Plugin", L"tool_uninstall_helper", L"bin/helper.txt"));
        browser.Stage(WithFile(L"Plugin", L"Uninstall_Tool", L"bin/tool.txt"));
        const Extension old = WithFile(L"Plugin", L"Old", L"bin/old.txt");
        WriteBytes(browser / L"data/staging/plugins/uninstall_Old.ka", old.Definition());
        WriteBytes(browser / L"bin/old.txt", "Old");

        NKavalonManager::KavalonInitialize();
        EXPECT_EQ(ReadBytes(browser / L"bin/helper.txt"), "tool_uninstall_helper");
        EXPECT_EQ(ReadBytes(browser / L"bin/tool.txt"), "Uninstall_Tool");
        EXPECT_FALSE(fs::exists(browser / L"bin/old.txt"));
        EXPECT_THAT(browser.FilesIn(L"data"),
                    UnorderedElementsAre(L"installed/plugins/tool_uninstall_helper.ka",
                                         L"installed/plugins/Uninstall_Tool.ka", L"staging/UserSettingFolder.txt"));
    }));
}

TEST_F(Startup, TriesAFailedRemovalAtThreeStartsAndThenKeepsItInstalled)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Register(WithFile(L"Plugin", L"Stuck", L"bin/stuck.txt"));
        auto lock = Lock(WriteBytes(browser / L"bin/stuck.txt", "Stuck"));
        const std::wstring failed = L"Delete File Error: bin/stuck.txt\r\nUnInstall Stuck Failed.\r\n";
        const std::wstring retried = failed + L"UnInstall Stuck Will Be Retried At Next Start.\r\n";
        const std::wstring counted = L"UnInstall 1 Plugins Failed.\r\n";

        RequestRemoval(L"Stuck");
        EXPECT_EQ(LogOfNextStart(browser), retried + counted);
        EXPECT_EQ(LogOfNextStart(browser), retried + counted);
        EXPECT_EQ(LogOfNextStart(browser),
                  failed + L"Stuck Stays Installed. UnInstall It Again To Retry.\r\n" + counted);
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"Kavalon.log", L"installed/plugins/Stuck.ka", L"staging/UserSettingFolder.txt"));

        RequestRemoval(L"Stuck");
        EXPECT_EQ(LogOfNextStart(browser), retried + counted) << "counted afresh";
        EXPECT_EQ(LogOfNextStart(browser), retried + counted);
        // A file where the installed definitions' folder should be keeps the request from going back.
        const fs::path installed = browser / L"data/installed/plugins";
        fs::remove(installed);
        WriteBytes(installed, "");
        EXPECT_EQ(LogOfNextStart(browser), failed + counted);
        EXPECT_TRUE(fs::exists(browser / L"data/staging/plugins/uninstall_Stuck.ka")) << "kept for a later start";
        fs::remove(installed);
        fs::create_directory(installed);
        lock.reset();
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_FALSE(fs::exists(browser / L"bin/stuck.txt"));
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"staging/UserSettingFolder.txt"));
    }));
}

TEST_F(Startup, GivesUpAtOnceARemovalOfWhichNothingThatFailedIsThere)
{
    // A path that no step may touch, and before Windows Vista a file that the user has deleted since.
    const struct {
        const wchar_t *version, *failing;
    } cases[] = {{L"winxp", L"bin/gone.txt"}, {L"win7", L"../outside/file.txt"}};
    for (const auto& [version, failing] : cases) {
        installation.PoseAs(version);
        EXPECT_TRUE(installation.Run(
            [] {
                Browser browser;
                const std::wstring failing = BodyArgument();
                Extension plugin = WithFile(L"Plugin", L"Half", L"bin/half.txt");
                plugin.AddFile(failing, "half");
                browser.Stage(plugin);
                LogOfNextStart(browser);
                if (failing.starts_with(L"bin/"))
                    fs::remove(browser / failing);

                RequestRemoval(L"Half");
                EXPECT_EQ(LogOfNextStart(browser),
                          L"Delete File Error: " + failing +
                              L"\r\nUnInstall Half Failed.\r\nUnInstall 1 Plugins Failed.\r\n");
                EXPECT_EQ(LogOfNextStart(browser), L"") << "not tried again";
                EXPECT_FALSE(fs::exists(browser / L"bin/half.txt"));
                // Before Windows Vista the logs are beside the program.
                EXPECT_THAT(browser.FilesIn(L"data"),
                            Each(AnyOf(Eq(L"Kavalon.log"), Eq(L"staging/UserSettingFolder.txt"))));
            },
            failing))
            << version;
    }
}

TEST_F(Startup, AFailedUpdateThatPlacedNothingLeavesTheInstalledVersion)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        Extension installed = WithFile(L"Plugin", L"X", L"bin/x/x.txt");
        installed.lists[L"AddFolder"] = {L"bin/x"};
        browser.Register(installed);
        WriteBytes(browser / L"bin/x/x.txt", "X");
        Extension update = Broken(L"Plugin", L"X");
        update.properties[L"Version"] = L"2";
        update.lists[L"AddFolder"] = {L"bin/x"};
        browser.Stage(update);

        EXPECT_EQ(LogOfNextStart(browser),
                  L"Add File Error: ../outside/file.txt\r\nInstall X Failed.\r\nInstall 1 Plugins Failed.\r\n");
        EXPECT_EQ(ReadBytes(browser / L"data/installed/plugins/X.ka"), installed.Definition());
        ExpectRemovedAtNextStart(browser, L"X", L"bin/x/x.txt");
    }));
}

TEST_F(Startup, KeepsTheDefinitionOfAFailedInstallationThatPlacedSomething)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        Extension half = WithFile(L"Plugin", L"Half", L"bin/half.txt");
        half.lists[L"PostInstall"] = {L"bin/missing.fx"};
        browser.Stage(half);
        browser.Stage(Broken(L"Plugin", L"None"));

        EXPECT_EQ(LogOfNextStart(browser), L"Post Install Error: bin/missing.fx\r\n"
                                           "Install Half Failed.\r\n"
                                           "Half Is Kept Installed, So That It Can Be UnInstalled.\r\n"
                                           "Add File Error: ../outside/file.txt\r\n"
                                           "Install None Failed.\r\n"
                                           "Install 2 Plugins Failed.\r\n");
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"Kavalon.log", L"installed/plugins/Half.ka", L"staging/UserSettingFolder.txt"));

        ExpectRemovedAtNextStart(browser, L"Half", L"bin/half.txt");
    }));
}

/// A plug-in that takes the host down in NPI_PostInstall and NPI_PreUninstall while `crashing`.
Extension CrashingPlugin(bool crashing)
{
    SetEnvironmentVariableA("ODD_PLUGIN", crashing ? "crashing install step" : nullptr);
    Extension plugin(L"Plugin", L"Odd");
    plugin.AddFile(L"bin/plugins/Odd.fx", ReadBytes(InstallationRoot() / L"site/Odd.fx"));
    plugin.lists[L"PostInstall"] = {L"bin/plugins/Odd.fx"};
    plugin.lists[L"PreUninstall"] = {L"bin/plugins/Odd.fx"};
    return plugin;
}

TEST_F(Startup, RecordsAPluginThatCrashedInItsCallAtTheNextStartAndGoesOn)
{
    WriteBytes(installation.Root() / L"site/Odd.fx", ReadBytes(ExecutablePath().replace_filename(L"Odd.fx")));
    EXPECT_FALSE(installation.Run([] {
        Browser browser;
        browser.Stage(CrashingPlugin(true));
        NKavalonManager::KavalonInitialize();
    })) << "the plug-in takes the start down";
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        CrashingPlugin(true);
        EXPECT_EQ(LogOfNextStart(browser), L"Post Install Error: bin/plugins/Odd.fx\r\n"
                                           "Install Odd Failed.\r\n"
                                           "Odd Is Kept Installed, So That It Can Be UnInstalled.\r\n"
                                           "Install 1 Plugins Failed.\r\n");
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"Kavalon.log", L"installed/plugins/Odd.ka", L"staging/UserSettingFolder.txt"));
        RequestRemoval(L"Odd");
    }));

    EXPECT_FALSE(installation.Run([] {
        Browser browser;
        CrashingPlugin(true);
        NKavalonManager::KavalonInitialize();
    }));
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        CrashingPlugin(true);
        EXPECT_EQ(LogOfNextStart(browser), L"Pre Uninstall Error: bin/plugins/Odd.fx\r\n"
                                           "UnInstall Odd Failed.\r\n"
                                           "Odd Stays Installed. UnInstall It Again To Retry.\r\n"
                                           "UnInstall 1 Plugins Failed.\r\n");
        CrashingPlugin(false);
        ExpectRemovedAtNextStart(browser, L"Odd", L"bin/plugins/Odd.fx");
    }));
}

TEST_F(Startup, ADefinitionThatCannotBeKeptIsLoggedButNotCounted)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        const Extension skin = standin::SampleSkin();
        browser.Register(skin);
        browser.Stage(skin);
        const auto locked = Lock(browser / L"data/installed/skins/Dusk.ka");
        NKavalonManager::KavalonInitialize();
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_EQ(browser.TakeSeen().back(), L"log: Failed Delete ka,kpk File.\r\nInstall Dusk Failed.\r\n");
    }));
}

TEST_F(Startup, WithoutTheHelperThatItNeedsAllWorkWaits)
{
    fs::remove(installation.Bin() / L"Ve.exe");
    EXPECT_TRUE(installation.Run([] {
        Browser browser(InstallationRoot(), false);
        browser.Stage({L"Plugin", L"Notes"});
        browser.Stage(standin::SampleSkin());
        const Texts staged = browser.FilesIn(L"data");
        EXPECT_FALSE(NKavalonManager::GetPluginManagerNotInit()->ApplyPendingUpdates());
        EXPECT_TRUE(NKavalonManager::KavalonInitialize());
        NKavalonManager::ChangeStyle(L"compact");
        EXPECT_EQ(browser.FilesIn(L"data"), staged);
        EXPECT_EQ(browser.Preference(L"Style"), L"default");
    }));
}

TEST_F(Startup, TheMarkerHasOutdatedPluginsRemoved)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        Extension old = WithFile(L"Plugin", L"Old", L"bin/Old.fx");
        old.properties[L"Spec"] = L"99";
        Extension bundled(L"Plugin", L"Bundled");
        bundled.properties[L"Spec"] = L"99";
        bundled.properties[L"PreInstall"] = L"True";
        for (const Extension& plugin : {old, bundled, Extension(L"Plugin", L"Current")})
            browser.Register(plugin);
        WriteBytes(browser / L"bin/Old.fx", "old");

        NKavalonManager::KavalonInitialize();
        EXPECT_EQ(NKavalonManager::GetPluginManager()->GetCount(), 3u);

        const fs::path marker = WriteBytes(browser / L"data/staging/initial_startup", "");
        NKavalonManager::KavalonInitialize();
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), ElementsAre(L"Bundled", L"Current"));
        EXPECT_FALSE(fs::exists(browser / L"bin/Old.fx"));
        EXPECT_TRUE(fs::exists(marker));
        EXPECT_EQ(browser.TakeSeen().back(),
                  L"log: Plugin Version の差異により、起動不能になる為、 Old をアンインストールします。\r\n");
    }));
}

/// A host that has done its start-up, until the file "close" appears in its installation. It has written "running"
/// there by then.
void RunHostUntilClosed()
{
    Browser browser;
    NKavalonManager::KavalonInitialize();
    WriteBytes(browser / L"running", "");
    while (!WaitUntil([&] { return fs::exists(browser / L"close"); }))
        continue;
}

/// One of two starts, "a" or "b", with staged work, which begin it together. Each leaves "waiting-" and its name when
/// it waits.
void StartTogether()
{
    const std::wstring self = BodyArgument(), partner = self == L"a" ? L"b" : L"a";
    Browser browser;
    if (self == L"a")
        browser.Stage(standin::SampleSkin());
    browser.onDialog = [&](HWND dialog) {
        if (GetDlgItem(dialog, 1001))
            WriteBytes(browser / (L"waiting-" + self), "");
    };
    WriteBytes(browser / (L"ready-" + self), "");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(browser / (L"ready-" + partner)); }));
    NKavalonManager::KavalonInitialize();
}

TEST_F(Startup, WaitsUntilTheOtherHostHasClosed)
{
    const HANDLE other = installation.Start(RunHostUntilClosed);
    EXPECT_TRUE(installation.Run([] {
        ASSERT_TRUE(WaitUntil([] { return fs::exists(InstallationRoot() / L"running"); }));
        Browser browser;
        browser.Stage(standin::SampleSkin());

        const HWND gone = TestWindow();
        browser.host.mainWindow = gone;
        EXPECT_FALSE(NKavalonManager::GetSkinManagerNotInit()->ApplyPendingUpdates()) << "no dialog, so no waiting";
        browser.host.mainWindow = browser.window;

        static TIMERPROC tick;
        const ImportHook findTick(
            "SetTimer", +[](HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
                             WINAPI { return SetTimer(window, id, milliseconds, tick = procedure); });
        browser.onDialog = [&](HWND dialog) {
            const HWND bar = GetDlgItem(dialog, 1001);
            if (!bar)
                return;
            PostMessageW(dialog, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WaitUntil([&] { return SendMessageW(bar, PBM_GETPOS, 0, 0) >= 2; }));
            for (int second = 0; second < 100; ++second)
                tick(dialog, WM_TIMER, 1, 0);
            EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100) << "the bar stays full";
            EXPECT_FALSE(fs::exists(browser / L"skins/Dusk"));
            WriteBytes(browser / L"close", "");
        };
        NKavalonManager::KavalonInitialize();
        EXPECT_THAT(browser.TakeSeen(),
                    ElementsAre(L"wait: Waiting for closing Brisvel...", L"panel: Brisvel 6 Update System...",
                                L"panel: Brisvel 6 Update System Completed"));
        EXPECT_TRUE(fs::exists(browser / L"skins/Dusk/skin.ini"));
    }));
    WriteBytes(installation.Root() / L"close", "");
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
}

TEST_F(Startup, WaitsForNoHostOfAnotherInstallation)
{
    Installation another(installation.Executable().filename());
    SetUpBrowser(another.Root());
    const HANDLE other = another.Start(RunHostUntilClosed);
    EXPECT_TRUE(installation.Run(
        [] {
            const fs::path another = BodyArgument();
            ASSERT_TRUE(WaitUntil([&] { return fs::exists(another / L"running"); }));
            Browser browser;
            browser.Stage(standin::SampleSkin());
            // Lets a start that waits after all go on.
            browser.onDialog = [&](HWND dialog) {
                if (GetDlgItem(dialog, 1001))
                    WriteBytes(another / L"close", "");
            };
            NKavalonManager::KavalonInitialize();
            EXPECT_THAT(browser.TakeSeen(), Not(Contains(StartsWith(L"wait: "))));
            EXPECT_TRUE(fs::exists(browser / L"skins/Dusk/skin.ini"));
        },
        another.Root()));
    WriteBytes(another.Root() / L"close", "");
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
}

TEST_F(Startup, TwoStartsWithStagedWorkDoNotWaitForEachOther)
{
    const HANDLE starts[] = {installation.Start(StartTogether, L"a"), installation.Start(StartTogether, L"b")};
    const fs::path root = installation.Root();
    const auto bothWait = [&] { return fs::exists(root / L"waiting-a") && fs::exists(root / L"waiting-b"); };
    EXPECT_TRUE(WaitUntil([&] { return WaitForMultipleObjects(2, starts, TRUE, 0) == WAIT_OBJECT_0 || bothWait(); }));
    EXPECT_FALSE(bothWait());
    for (const HANDLE start : starts) {
        if (WaitForSingleObject(start, 0) == WAIT_TIMEOUT)
            TerminateProcess(start, WAIT_TIMEOUT);
        WaitForSingleObject(start, INFINITE);
        DWORD exitCode = WAIT_TIMEOUT;
        GetExitCodeProcess(start, &exitCode);
        EXPECT_EQ(exitCode, 0u);
        CloseHandle(start);
    }
    EXPECT_TRUE(fs::exists(root / L"skins/Dusk/skin.ini"));
}

TEST_F(Startup, TheSkinOfThePanelCanBeReplacedUnderIt)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        const std::wstring image = L"resources/skins/default/controls/progress_dialog_logo.png";
        browser.Stage(WithFile(L"Skin", L"default", image));
        NKavalonManager::KavalonInitialize();
        EXPECT_EQ(ReadBytes(browser / image), "default");
    }));
}

TEST_F(JapaneseStartup, LogsInJapanese)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Stage(Broken(L"Skin", L"Dusk"));
        NKavalonManager::KavalonInitialize();
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_THAT(browser.TakeSeen(), ElementsAre(L"panel: Brisvel 6 システムの更新中...",
                                                    EndsWith(L"Dusk のインストールに失敗しました。\r\n\r\n"
                                                             L"1 個のスキンのインストールに失敗しました。\r\n")));
    }));
}

} // namespace
