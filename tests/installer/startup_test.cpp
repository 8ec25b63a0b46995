#include "browser.h"

#include "support/failing_step.h"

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

/// Stages the removal of the plug-in, as asked for while its definition was installed under its product name.
void StageRemoval(const Browser& browser, const Extension& plugin)
{
    const std::wstring name = L"uninstall_" + plugin.properties.at(L"ProductName") + L".ka";
    WriteBytes(browser / L"data/staging/plugins" / name, plugin.Definition());
    WriteBytes(browser / L"data/staging/UserSettingFolder.txt",
               browser.host.folders.at(HostFolder::UserSetting).string() + '\\');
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
    // No start could complete that call: the next one passes it over and removes the rest, however the plug-in fares.
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        CrashingPlugin(true);
        EXPECT_EQ(LogOfNextStart(browser), L"Pre Uninstall Error: bin/plugins/Odd.fx\r\n"
                                           "UnInstall Odd Failed.\r\n"
                                           "UnInstall 1 Plugins Failed.\r\n");
        EXPECT_FALSE(fs::exists(browser / L"bin/plugins/Odd.fx"));
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"staging/UserSettingFolder.txt"));
        EXPECT_EQ(LogOfNextStart(browser), L"");
    }));
}

/// The extension with its definition at an address that ends in `fileName`.
Extension NamedAt(Extension extension, const std::wstring& fileName)
{
    std::wstring& address = extension.properties[L"KaUri"];
    address.replace(address.rfind(L'/') + 1, std::wstring::npos, fileName);
    return extension;
}

TEST_F(Startup, DropsAnOldRemovalOfAnExtensionThatHasBeenInstalledAgainSince)
{
    // Version 2 comes under the definition name of version 1, or from another address under another name.
    for (const wchar_t* const name : {L"Again.ka", L"Again-2.ka"}) {
        fs::remove_all(installation.Root() / L"data");
        fs::remove_all(installation.Root() / L"bin/again");
        EXPECT_TRUE(installation.Run(
            [] {
                Browser browser;
                const std::wstring name = BodyArgument();
                Extension first = WithFile(L"Plugin", L"Again", L"bin/again/a.txt");
                first.AddFile(L"bin/again/stuck.txt", "stuck");
                browser.Register(first);
                WriteBytes(browser / L"bin/again/a.txt", "1");
                auto lock = Lock(WriteBytes(browser / L"bin/again/stuck.txt", "stuck"));
                RequestRemoval(L"Again");
                EXPECT_THAT(LogOfNextStart(browser), HasSubstr(L"UnInstall Again Will Be Retried At Next Start."));

                // Staged again at once, so that it is installed at the next start after the removal has failed once
                // more.
                Extension second(L"Plugin", L"Again");
                second.properties[L"Version"] = L"2";
                second.AddFile(L"bin/again/a.txt", "2");
                second = NamedAt(second, name);
                browser.Stage(second);
                EXPECT_THAT(LogOfNextStart(browser), HasSubstr(L"UnInstall Again Will Be Retried At Next Start."));
                EXPECT_EQ(ReadBytes(browser / L"bin/again/a.txt"), "2");
                lock.reset();
                EXPECT_EQ(LogOfNextStart(browser),
                          L"UnInstall Again Is Dropped: It Has Been Installed Again Since.\r\n");
                EXPECT_EQ(ReadBytes(browser / L"bin/again/a.txt"), "2");
                EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"installed/plugins/" + name,
                                                                  L"staging/UserSettingFolder.txt"));
                EXPECT_EQ(ReadBytes(browser / L"data/installed/plugins" / name), second.Definition());
            },
            name))
            << fs::path(name);
    }
}

TEST_F(Startup, RemovesOneOfTwoExtensionsOfOneNameThatWereBothInstalledBeforeTheRequest)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        // The extension's address changed, and the new one was installed beside it.
        Extension twin = WithFile(L"Plugin", L"Twin", L"bin/twin/one.txt");
        twin.AddFile(L"bin/twin/stuck.txt", "stuck");
        browser.Register(NamedAt(WithFile(L"Plugin", L"Twin", L"bin/twin/two.txt"), L"Twin-2.ka"));
        WriteBytes(browser / L"bin/twin/one.txt", "one");
        WriteBytes(browser / L"bin/twin/two.txt", "two");
        auto lock = Lock(WriteBytes(browser / L"bin/twin/stuck.txt", "stuck"));
        StageRemoval(browser, twin);

        EXPECT_EQ(LogOfNextStart(browser), L"Delete File Error: bin/twin/stuck.txt\r\n"
                                           "UnInstall Twin Failed.\r\n"
                                           "UnInstall Twin Will Be Retried At Next Start.\r\n"
                                           "UnInstall 1 Plugins Failed.\r\n")
            << "tried at once";
        EXPECT_FALSE(fs::exists(browser / L"bin/twin/one.txt"));
        lock.reset();
        EXPECT_EQ(LogOfNextStart(browser), L"") << "the other was there before the request";
        EXPECT_FALSE(fs::exists(browser / L"bin/twin/stuck.txt"));
        EXPECT_EQ(ReadBytes(browser / L"bin/twin/two.txt"), "two");
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"Kavalon.log", L"installed/plugins/Twin-2.ka", L"staging/UserSettingFolder.txt"));
    }));
}

/// The plug-in "Odd", whose module is its pre-uninstall step, installed.
void InstallOdd(Browser& browser)
{
    SetEnvironmentVariableA("ODD_PLUGIN", nullptr);
    Extension plugin(L"Plugin", L"Odd");
    plugin.AddFile(L"bin/plugins/Odd.fx", ReadBytes(InstallationRoot() / L"site/Odd.fx"));
    plugin.lists[L"PreUninstall"] = {L"bin/plugins/Odd.fx"};
    browser.Stage(plugin);
    ASSERT_EQ(LogOfNextStart(browser), L"");
}

TEST_F(Startup, RemovesAnExtensionWhosePreUninstallModuleNeverLoads)
{
    WriteBytes(installation.Root() / L"site/Odd.fx", ReadBytes(ExecutablePath().replace_filename(L"Odd.fx")));
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        InstallOdd(browser);
        // Its entry refuses, as one does that lacks what it needs.
        SetEnvironmentVariableA("ODD_PLUGIN", "refusing to load");
        const std::wstring failed = L"Pre Uninstall Error: bin/plugins/Odd.fx\r\nUnInstall Odd Failed.\r\n";
        const std::wstring counted = L"UnInstall 1 Plugins Failed.\r\n";
        RequestRemoval(L"Odd");
        for (int start = 1; start < 3; ++start)
            EXPECT_EQ(LogOfNextStart(browser), failed + L"UnInstall Odd Will Be Retried At Next Start.\r\n" + counted);
        EXPECT_EQ(LogOfNextStart(browser), failed + counted) << "passed over at the last";
        EXPECT_FALSE(fs::exists(browser / L"bin/plugins/Odd.fx"));
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"staging/UserSettingFolder.txt"));
    }));
}

TEST_F(Startup, RemovesAllItCanOfAnExtensionWithAStepThatNoStartCouldEverCarryOut)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        Extension module = WithFile(L"Plugin", L"Module", L"bin/module.txt");
        module.lists[L"PostInstall"] = module.lists[L"PreUninstall"] = {L"bin/never.fx"};
        Extension menu = WithFile(L"Plugin", L"Menu", L"bin/menu.txt");
        menu.lists[L"AddMenu"] = {L"F.xml/middle"};
        browser.Stage(module);
        browser.Stage(menu);
        EXPECT_THAT(LogOfNextStart(browser), HasSubstr(L"Install 2 Plugins Failed."));
        ASSERT_THAT(NamesIn(NKavalonManager::GetPluginManager()), UnorderedElementsAre(L"Module", L"Menu"));

        RequestRemoval(L"Module");
        RequestRemoval(L"Menu");
        EXPECT_THAT(LogOfNextStart(browser),
                    AllOf(HasSubstr(L"Pre Uninstall Error: bin/never.fx\r\nUnInstall Module Failed.\r\n"),
                          HasSubstr(L"Add Menu Error: F.xml/middle\r\nUnInstall Menu Failed.\r\n"),
                          EndsWith(L"UnInstall 2 Plugins Failed.\r\n"), Not(HasSubstr(L"Retried"))));
        EXPECT_FALSE(fs::exists(browser / L"bin/module.txt") || fs::exists(browser / L"bin/menu.txt"));
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"Kavalon.log", L"staging/UserSettingFolder.txt"));
    }));
}

TEST_F(Startup, KeepsTheMenuCommandsOfAnExtensionThatStaysInstalled)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        // Its fragment is the first of its files.
        Extension gamma(L"Plugin", L"Gamma");
        gamma.AddFile(L"resources/menus/languages/default/english/Gamma.xml",
                      R"(<fragment><item action="Gamma.Go"/></fragment>)");
        gamma.AddFile(L"bin/gamma/stuck.txt", "stuck");
        gamma.lists[L"AddMenu"] = {L"Gamma.xml"};
        fs::create_directories(browser / L"resources/menus/languages/default/english");
        browser.Stage(gamma);
        ASSERT_EQ(LogOfNextStart(browser), L"");
        ASSERT_THAT(browser.Menu(), HasSubstr("Gamma.Go"));

        auto lock = Lock(browser / L"bin/gamma/stuck.txt");
        RequestRemoval(L"Gamma");
        for (int start = 1; start <= 3; ++start)
            LogOfNextStart(browser);
        ASSERT_THAT(NamesIn(NKavalonManager::GetPluginManager()), ElementsAre(L"Gamma")) << "stays installed";
        EXPECT_THAT(browser.Menu(), HasSubstr("Gamma.Go"));

        lock.reset();
        RequestRemoval(L"Gamma");
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_THAT(browser.Menu(), Not(HasSubstr("Gamma.Go")));
        EXPECT_FALSE(fs::exists(browser / L"resources/menus/languages/default/english/Gamma.xml"));
        EXPECT_FALSE(fs::exists(browser / L"bin/gamma/stuck.txt"));
    }));
}

/// Starts the host again, while another program takes hold of the record as soon as a call into a plug-in has
/// returned, so that the mark of the call stays. Answers the log that it shows.
std::wstring LogOfNextStartThatLeavesAMark(Browser& browser)
{
    static fs::path record;
    static std::shared_ptr<void> held;
    record = browser / L"data/KavalonState.ini";
    std::wstring log;
    {
        const ImportHook holdRecord(
            "FreeLibrary", +[](HMODULE module) WINAPI {
                if (!held && fs::exists(record))
                    held = Lock(record);
                return FreeLibrary(module);
            });
        log = LogOfNextStart(browser);
    }
    EXPECT_TRUE(held) << "the call was marked";
    held.reset();
    EXPECT_TRUE(fs::exists(record));
    return log;
}

TEST_F(Startup, CallsThePluginOfWhatIsStagedWhereAnEarlierStagingLeftAMark)
{
    WriteBytes(installation.Root() / L"site/Odd.fx", ReadBytes(ExecutablePath().replace_filename(L"Odd.fx")));
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Stage(CrashingPlugin(false));
        EXPECT_EQ(LogOfNextStartThatLeavesAMark(browser), L"");
        Extension update = CrashingPlugin(false);
        update.properties[L"Version"] = L"2";
        update.AddFile(L"bin/plugins/odd.txt", "2");
        EXPECT_TRUE(browser.Download(update, {Yes, Later}));
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_EQ(ReadBytes(browser / L"bin/plugins/odd.txt"), "2");

        // A removal asked for again is staged under the same name.
        RequestRemoval(L"Odd");
        EXPECT_EQ(LogOfNextStartThatLeavesAMark(browser), L"");
        browser.Stage(CrashingPlugin(false));
        EXPECT_EQ(LogOfNextStart(browser), L"");
        RequestRemoval(L"Odd");
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_FALSE(fs::exists(browser / L"bin/plugins/Odd.fx"));
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"staging/UserSettingFolder.txt"));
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

/// The name of a folder of an installation of the test's own that has a short form besides.
constexpr wchar_t kLongName[] = L"Browser Installation";

/// The same folder as Windows spells it in eight and three letters.
fs::path ShortPathOf(const fs::path& folder)
{
    wchar_t spelled[MAX_PATH];
    const DWORD length = GetShortPathNameW(folder.c_str(), spelled, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return spelled;
}

/// The browser whose folders lie in the long-named folder of this installation, spelled long or short as the body was
/// told.
fs::path SpelledBrowserRoot()
{
    const fs::path root = InstallationRoot() / kLongName;
    return BodyArgument() == L"short" ? ShortPathOf(root) : root;
}

/// A host that has done its start-up, until the file "close" appears in its installation. It has written "running"
/// there by then.
void RunSpelledHostUntilClosed()
{
    Browser browser(SpelledBrowserRoot());
    NKavalonManager::KavalonInitialize();
    WriteBytes(browser / L"running", "");
    while (!WaitUntil([&] { return fs::exists(browser / L"close"); }))
        continue;
}

/// Holds the first move of an unpacked entry into its place until the file "go" appears in the installation, and
/// writes "moving" there first. The browser is that of the test's own folder.
BOOL WINAPI MoveWhenToldTo(const wchar_t* from, const wchar_t* to)
{
    static bool s_bHeld = false;
    if (!s_bHeld && fs::path(from).filename().wstring().starts_with(L"Brisvel_Kpk_Temp_")) {
        s_bHeld = true;
        WriteBytes(InstallationRoot() / L"moving", "");
        while (!WaitUntil([] { return fs::exists(InstallationRoot() / L"go"); }))
            continue;
    }
    return MoveFileW(from, to);
}

/// A start that installs a skin, and shows no failure.
void StartWithoutFailure(Browser& browser)
{
    NKavalonManager::KavalonInitialize();
    NKavalonManager::ShowInstallLogDialog();
    EXPECT_THAT(browser.TakeSeen(), Not(Contains(StartsWith(L"log: "))));
}

/// A start of the long-named browser, with a skin staged, that stops at its first file until it is told to go on.
void StartSpelledAndStopAtTheFirstFile()
{
    Browser browser(SpelledBrowserRoot());
    browser.Stage(standin::SampleSkin());
    const ImportHook stop("MoveFileW", MoveWhenToldTo);
    StartWithoutFailure(browser);
}

/// Starts with a skin staged while another host runs, writes `closeFile`, at which that host closes, once the start
/// shows that it waits, and checks that the start then installed the skin.
void StartOnceTheHostThatWaitsForAFileHasClosed(Browser& browser, const wchar_t* closeFile)
{
    browser.Stage(standin::SampleSkin());
    browser.onDialog = [&](HWND dialog) {
        if (GetDlgItem(dialog, 1001))
            WriteBytes(browser / closeFile, "");
    };
    NKavalonManager::KavalonInitialize();
    EXPECT_THAT(browser.TakeSeen(), Contains(L"wait: Waiting for closing Brisvel..."));
    EXPECT_TRUE(fs::exists(browser / L"skins/Dusk/skin.ini"));
}

TEST_F(Startup, WaitsForAHostOfItsInstallationHoweverItsPathIsSpelled)
{
    SetUpBrowser(installation.Root() / kLongName);
    const HANDLE other = installation.Start(RunSpelledHostUntilClosed, L"long");
    EXPECT_TRUE(installation.Run(
        [] {
            Browser browser(SpelledBrowserRoot());
            ASSERT_NE(browser.root, InstallationRoot() / kLongName);
            ASSERT_TRUE(WaitUntil([&] { return fs::exists(browser / L"running"); }));
            StartOnceTheHostThatWaitsForAFileHasClosed(browser, L"close");
        },
        L"short"));
    WriteBytes(installation.Root() / kLongName / L"close", "");
    EXPECT_TRUE(Finished(other));
}

TEST_F(Startup, WaitsForAHostThatStartedBeforeTheStagingFolderWasMadeAnew)
{
    const HANDLE other = installation.Start(RunHostUntilClosed);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(installation.Root() / L"running"); }));
    fs::rename(installation.Root() / L"data/staging", installation.Root() / L"data/staging-moved");
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        StartOnceTheHostThatWaitsForAFileHasClosed(browser, L"close");
    }));
    WriteBytes(installation.Root() / L"close", "");
    EXPECT_TRUE(Finished(other));
}

TEST_F(Startup, DoesTheWorkOfItsInstallationOnceHoweverItsPathIsSpelled)
{
    const fs::path root = installation.Root() / kLongName;
    SetUpBrowser(root);
    const HANDLE first = installation.Start(StartSpelledAndStopAtTheFirstFile, L"long");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(installation.Root() / L"moving"); }));
    EXPECT_TRUE(installation.Run(
        [] {
            Browser browser(SpelledBrowserRoot());
            // The first start has the turn, and goes on once this one waits for it.
            browser.onDialog = [&](HWND dialog) {
                if (GetDlgItem(dialog, 1001))
                    WriteBytes(InstallationRoot() / L"go", "");
            };
            StartWithoutFailure(browser);
            EXPECT_TRUE(fs::exists(InstallationRoot() / L"go")) << "waited";
        },
        L"short"));
    WriteBytes(installation.Root() / L"go", "");
    EXPECT_TRUE(Finished(first));
    EXPECT_EQ(ReadBytes(root / L"skins/Dusk/skin.ini"), standin::SampleSkin().archiveEntries.front());
    EXPECT_EQ(ReadBytes(root / L"data/installed/skins/Dusk.ka"), standin::SampleSkin().Definition());
    EXPECT_TRUE(fs::is_empty(root / L"data/staging/skins"));
}

/// The browser of this installation, its folder spelt as the body was told: in short names, or in capitals with
/// slashes, a step back and a trailing separator.
fs::path InstallationSpelt()
{
    if (BodyArgument() == L"short")
        return ShortPathOf(InstallationRoot());
    std::wstring spelled = InstallationRoot().wstring() + L"\\bin\\..\\";
    CharUpperBuffW(spelled.data(), spelled.size());
    std::ranges::replace(spelled, L'\\', L'/');
    return spelled;
}

TEST(DirectStartup, InstallsThroughAnySpellingOfTheFolderOfItsInstallation)
{
    // The folder that holds the installation has a short name besides.
    const TempFolder holder;
    fs::create_directory(holder / kLongName);
    const fs::path temporary = fs::temp_directory_path();
    SetEnvironmentVariableW(L"TMP", (holder / kLongName).c_str());
    const Installation installation;
    SetEnvironmentVariableW(L"TMP", temporary.c_str());
    SetUpBrowser(installation.Root());
    for (const wchar_t* spelling : {L"short", L"other"}) {
        EXPECT_TRUE(installation.Run(
            [] {
                Browser browser(InstallationSpelt());
                ASSERT_NE(browser.root, InstallationRoot());
                browser.Stage(standin::SampleSkin());
                StartWithoutFailure(browser);
                EXPECT_EQ(ReadBytes(browser / L"skins/Dusk/skin.ini"), standin::SampleSkin().archiveEntries.front());
                EXPECT_THAT(browser.FilesIn(L"data"), Contains(L"installed/skins/Dusk.ka"));
            },
            spelling))
            << spelling;
        fs::remove_all(installation.Root() / L"skins/Dusk");
        fs::remove(installation.Root() / L"data/installed/skins/Dusk.ka");
    }
}

/// The long-named browser, its own folder spelt short when the body was told so.
fs::path BrowserSpeltInItsFolder()
{
    const fs::path root = InstallationRoot() / kLongName;
    return BodyArgument() == L"short" ? InstallationRoot() / ShortPathOf(root).filename() : root;
}

/// A start of that browser with the crashing plug-in "Odd" staged.
void StartSpelledWithACrashingPlugin()
{
    Browser browser(BrowserSpeltInItsFolder());
    browser.Stage(CrashingPlugin(true));
    NKavalonManager::KavalonInitialize();
}

TEST_F(Startup, KnowsThatAPluginCrashedInItsCallHoweverThePathWasSpelled)
{
    WriteBytes(installation.Root() / L"site/Odd.fx", ReadBytes(ExecutablePath().replace_filename(L"Odd.fx")));
    SetUpBrowser(installation.Root() / kLongName);
    // The next start comes through the other spelling, and either meets the crash or downloads a mended version.
    for (const bool mended : {false, true}) {
        fs::remove_all(installation.Root() / kLongName / L"data");
        fs::remove_all(installation.Root() / kLongName / L"bin/plugins");
        fs::create_directories(installation.Root() / kLongName / L"bin");
        SetEnvironmentVariableA("MENDED", mended ? "1" : nullptr);
        EXPECT_FALSE(installation.Run(StartSpelledWithACrashingPlugin, L"short")) << "the plug-in takes it down";
        EXPECT_TRUE(installation.Run(
            [] {
                Browser browser(BrowserSpeltInItsFolder());
                if (!std::getenv("MENDED")) {
                    CrashingPlugin(true);
                    EXPECT_EQ(LogOfNextStart(browser), L"Post Install Error: bin/plugins/Odd.fx\r\n"
                                                       "Install Odd Failed.\r\n"
                                                       "Odd Is Kept Installed, So That It Can Be UnInstalled.\r\n"
                                                       "Install 1 Plugins Failed.\r\n");
                    return;
                }
                Extension update = CrashingPlugin(false);
                update.properties[L"Version"] = L"2";
                update.AddFile(L"bin/plugins/odd.txt", "2");
                EXPECT_TRUE(browser.Download(update, {Yes, Later}));
            },
            L"long"));
        if (!mended)
            continue;
        EXPECT_TRUE(installation.Run(
            [] {
                Browser browser(BrowserSpeltInItsFolder());
                CrashingPlugin(false);
                EXPECT_EQ(LogOfNextStart(browser), L"") << "the mended version is called";
                EXPECT_EQ(ReadBytes(browser / L"bin/plugins/odd.txt"), "2");
            },
            L"short"));
    }
    SetEnvironmentVariableA("MENDED", nullptr);
}

/// A skin whose `files` files each hold its name.
Extension SkinNamed(const std::wstring& name, int files)
{
    Extension skin(L"Skin", name);
    for (int file = 0; file < files; ++file)
        skin.AddFile(L"skins/" + name + L"/" + std::to_wstring(file) + L".txt", Narrow(name));
    return skin;
}

/// A start with the skin "A" of three files staged, whose temporary folder is the one it was given, and that stops at
/// its first file until it is told to go on.
void StartAInTheGivenTemporaryFolder()
{
    Browser browser;
    browser.Stage(SkinNamed(L"A", 3));
    SetEnvironmentVariableW(L"TMP", BodyArgument().c_str());
    const ImportHook stop("MoveFileW", MoveWhenToldTo);
    StartWithoutFailure(browser);
}

/// A start with the skin "B" of two files staged, whose temporary folder is the one it was given.
void StartBInTheGivenTemporaryFolder()
{
    Browser browser;
    browser.Stage(SkinNamed(L"B", 2));
    SetEnvironmentVariableW(L"TMP", BodyArgument().c_str());
    StartWithoutFailure(browser);
    for (const wchar_t* file : {L"skins/B/0.txt", L"skins/B/1.txt"})
        EXPECT_EQ(ReadBytes(browser / file), "B");
}

TEST_F(Startup, KeepsItsTemporaryFilesApartFromThoseOfAnotherInstallationOfTheUser)
{
    Installation another(installation.Executable().filename());
    SetUpBrowser(another.Root());
    const TempFolder temporary;
    const std::wstring shared = temporary.Path();

    // The other installation starts while this one has its archive unpacked.
    const HANDLE first = installation.Start(StartAInTheGivenTemporaryFolder, shared);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(installation.Root() / L"moving"); }));
    EXPECT_TRUE(another.Run(StartBInTheGivenTemporaryFolder, shared));
    WriteBytes(installation.Root() / L"go", "");
    EXPECT_TRUE(Finished(first));
    for (const wchar_t* file : {L"skins/A/0.txt", L"skins/A/1.txt", L"skins/A/2.txt"})
        EXPECT_EQ(ReadBytes(installation.Root() / file), "A");
    EXPECT_TRUE(fs::is_empty(temporary.Path()));

    // What a start that was killed there left goes at the next start of any installation.
    fs::remove(installation.Root() / L"moving");
    fs::remove(installation.Root() / L"go");
    const HANDLE killed = installation.Start(StartAInTheGivenTemporaryFolder, shared);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(installation.Root() / L"moving"); }));
    TerminateProcess(killed, WAIT_TIMEOUT);
    WaitForSingleObject(killed, INFINITE);
    CloseHandle(killed);
    EXPECT_FALSE(fs::is_empty(temporary.Path()));
    EXPECT_TRUE(another.Run(StartBInTheGivenTemporaryFolder, shared));
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
}

/// A host that has done its start-up, until the file "close-" and its number appear in its installation. It has
/// written "running-" and its number there by then.
void RunNumberedHostUntilClosed()
{
    const std::wstring number = BodyArgument();
    const standin::Host host(InstallationRoot());
    NKavalonManager::KavalonInitialize();
    WriteBytes(InstallationRoot() / (L"running-" + number), "");
    while (!WaitUntil([&] { return fs::exists(InstallationRoot() / (L"close-" + number)); }))
        continue;
    NKavalonManager::KavalonFinalize();
}

TEST_F(Startup, WaitsForEveryHostHoweverManyRun)
{
    constexpr int kHosts = 33;
    const fs::path root = installation.Root();
    const auto runs = [&](int host) { return fs::exists(root / (L"running-" + std::to_wstring(host))); };
    std::vector<HANDLE> hosts;
    // The last comes when all others run, and is the one that is left.
    for (const int last : {kHosts - 1, kHosts}) {
        for (int host = static_cast<int>(hosts.size()); host < last; ++host)
            hosts.push_back(installation.Start(RunNumberedHostUntilClosed, std::to_wstring(host)));
        for (int host = 0; host < last; ++host)
            ASSERT_TRUE(WaitUntil([&] { return runs(host); })) << host;
    }
    for (int host = 0; host < kHosts - 1; ++host)
        WriteBytes(root / (L"close-" + std::to_wstring(host)), "");
    for (int host = 0; host < kHosts - 1; ++host)
        EXPECT_TRUE(Finished(hosts[host])) << host;

    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        StartOnceTheHostThatWaitsForAFileHasClosed(browser, L"close-32");
    }));
    WriteBytes(root / L"close-32", "");
    EXPECT_TRUE(Finished(hosts.back()));
}

/// A host that downloads the plug-in "Notes" and holds its archive back until the file "go" appears in its
/// installation, having written "fetching" there. Its temporary files are apart from those of the other starts.
void DownloadWhenToldTo()
{
    Browser browser;
    fs::create_directories(browser / L"temp-staging");
    SetEnvironmentVariableW(L"TMP", (browser / L"temp-staging").c_str());
    NKavalonManager::KavalonInitialize();
    const Extension notes(L"Plugin", L"Notes");
    browser.onDialog = [&](HWND dialog) {
        if (!GetDlgItem(dialog, Yes))
            return;
        browser.site.ServeWith(Narrow(notes.ArchiveAddress()), [&](const standin::SiteRequest&) {
            WriteBytes(browser / L"fetching", "");
            while (!fs::exists(browser / L"go"))
                Sleep(10);
            return standin::LoopbackSite::Response(200, notes.Archive());
        });
    };
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));
    EXPECT_THAT(browser.TakeSeen(), Contains(L"panel: Download Completed"));
}

TEST_F(Startup, RemovesWhatAStagingThatWasCutShortLeftOnceNoOtherHostRuns)
{
    const fs::path root = installation.Root();
    const auto spareNames = [&] {
        Texts names;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / L"data/staging/plugins")) {
            if (entry.path().filename().wstring().starts_with(L"~Kavalon"))
                names.push_back(entry.path().filename().wstring());
        }
        return names;
    };
    const auto startAlone = [] {
        Browser browser;
        NKavalonManager::KavalonInitialize();
    };

    // A start while another host stages leaves that staging alone.
    const HANDLE staging = installation.Start(DownloadWhenToldTo);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(root / L"fetching"); }));
    ASSERT_THAT(spareNames(), Not(IsEmpty()));
    EXPECT_TRUE(installation.Run(startAlone));
    WriteBytes(root / L"go", "");
    EXPECT_TRUE(Finished(staging));
    EXPECT_THAT(spareNames(), IsEmpty());

    // A host that was killed while it staged leaves its files under their spare names, until the next start.
    fs::remove(root / L"fetching");
    fs::remove(root / L"go");
    const HANDLE killed = installation.Start(DownloadWhenToldTo);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(root / L"fetching"); }));
    TerminateProcess(killed, WAIT_TIMEOUT);
    WaitForSingleObject(killed, INFINITE);
    CloseHandle(killed);
    WriteBytes(root / L"data/staging/plugins/~Kavalon12.tmp", "left by an earlier version");
    ASSERT_THAT(spareNames(), SizeIs(2));
    EXPECT_TRUE(installation.Run(startAlone));
    EXPECT_THAT(spareNames(), IsEmpty());
}

/// The skin "Dusk" in `version`, its one file holding that.
Extension DuskSkin(const char* version)
{
    Extension skin(L"Skin", L"Dusk");
    skin.properties[L"Version"] = fs::path(version).wstring();
    skin.AddFile(L"skins/Dusk/skin.ini", version);
    return skin;
}

/// Ends the process as soon as a file of the skin "Dusk" has been moved aside under a spare name.
BOOL WINAPI MoveAsideAndEnd(const wchar_t* from, const wchar_t* to)
{
    const BOOL moved = MoveFileW(from, to);
    if (fs::path(to).filename().wstring().starts_with(L"~Kavalon") &&
        fs::path(from).parent_path().filename() == L"Dusk")
        TerminateProcess(GetCurrentProcess(), FailingStep::kEndedByStep);
    return moved;
}

TEST_F(Startup, LeavesNoSpareFileBesideAnInstalledOneOfAStartKilledWhileItReplacedIt)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        browser.Stage(DuskSkin("1"));
        EXPECT_EQ(LogOfNextStart(browser), L"");
        browser.Stage(DuskSkin("2"));
    }));
    EXPECT_FALSE(installation.Run([] {
        Browser browser;
        const ImportHook end("MoveFileW", MoveAsideAndEnd);
        NKavalonManager::KavalonInitialize();
    })) << "killed while it replaced the file";
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        EXPECT_THAT(browser.FilesIn(L"skins/Dusk"), Contains(StartsWith(L"~Kavalon")));
        // Beside it, what a start of an earlier version left, and a file of the user's own that begins alike.
        WriteBytes(browser / L"skins/Dusk/~Kavalon7.tmp", "");
        WriteBytes(browser / L"skins/Dusk/~Kavalon notes.tmp", "the user's");
        EXPECT_EQ(LogOfNextStart(browser), L"");
        EXPECT_THAT(browser.FilesIn(L"skins/Dusk"), ElementsAre(L"skin.ini", L"~Kavalon notes.tmp"));
        EXPECT_EQ(ReadBytes(browser / L"skins/Dusk/skin.ini"), "2");
    }));
}

/// A plug-in that adds the command "<name>.Go" to the menu and the value "<name>" to the tool bar.
Extension PluginOfMenuAndToolBar(const std::wstring& name)
{
    Extension plugin(L"Plugin", name);
    plugin.AddFile(L"resources/menus/languages/default/english/" + name + L".xml",
                   "<fragment><item action=\"" + Narrow(name) + ".Go\"/></fragment>");
    plugin.lists[L"AddMenu"] = {name + L".xml"};
    plugin.lists[L"AddStyle"] = {L"ToolBar/" + name};
    return plugin;
}

/// Writes "editing" into the installation and waits there until "go" appears in it.
void HoldTheEditUntilToldTo()
{
    WriteBytes(InstallationRoot() / L"editing", "");
    while (!WaitUntil([] { return fs::exists(InstallationRoot() / L"go"); }))
        continue;
}

/// Holds the first replacement of a menu copy, once it is written, until it is told to go on.
BOOL WINAPI HoldTheMenuCopy(const wchar_t* from, const wchar_t* to, DWORD flags)
{
    static bool s_bHeld = false;
    if (!s_bHeld && fs::path(to).filename() == L"MainMenu.xml") {
        s_bHeld = true;
        HoldTheEditUntilToldTo();
    }
    return MoveFileExW(from, to, flags);
}

/// Holds the write of the value "Alpha" into the list of "plugins.ini" until it is told to go on.
BOOL WINAPI HoldTheToolBar(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file)
{
    if (value && std::wstring_view(value) == L"Alpha" && fs::path(file).filename() == L"plugins.ini")
        HoldTheEditUntilToldTo();
    return WritePrivateProfileStringW(section, key, value, file);
}

/// A start with the plug-in "Alpha" staged, which holds its edit of the file that it was told until it is told to go
/// on.
void StartAlphaAndHoldAnEdit()
{
    Browser browser;
    fs::create_directories(browser / L"resources/menus/languages/default/english");
    browser.Stage(PluginOfMenuAndToolBar(L"Alpha"));
    const bool menu = BodyArgument() == L"menu";
    const ImportHook hold =
        menu ? ImportHook("MoveFileExW", HoldTheMenuCopy) : ImportHook("WritePrivateProfileStringW", HoldTheToolBar);
    StartWithoutFailure(browser);
}

/// Lets the installation that the body was given know, by "waiting" there, when this process waits for the turn at
/// the shared files.
HANDLE s_hSharedFiles = nullptr;

HANDLE WINAPI FindTheTurn(SECURITY_ATTRIBUTES* security, BOOL owned, const wchar_t* name)
{
    const HANDLE mutex = CreateMutexW(security, owned, name);
    if (name && std::wstring_view(name).find(L"SHARED_FILES") != std::wstring_view::npos)
        s_hSharedFiles = mutex;
    return mutex;
}

/// A look that finds the turn free takes it, and so gives it back at once. The start gives up waiting after ten
/// seconds, which a loaded machine may take to tell the holder to go on: this start waits on, since what is tested is
/// the turn and not its limit.
DWORD WINAPI TellOfTheWait(HANDLE object, DWORD milliseconds)
{
    constexpr DWORD kPatientWaitMs = 5 * 60 * 1000;
    if (object != s_hSharedFiles || milliseconds == 0)
        return WaitForSingleObject(object, milliseconds);
    if (WaitForSingleObject(object, 0) != WAIT_TIMEOUT)
        ReleaseMutex(object);
    else
        WriteBytes(fs::path(BodyArgument()) / L"waiting", "");
    return WaitForSingleObject(object, std::max(milliseconds, kPatientWaitMs));
}

/// A start of this installation, with the plug-in "Beta" staged, whose user's profile is that of the installation that
/// the body was given, as every installation of a user shares one in the per-user layout.
void StartBetaInTheGivenProfile()
{
    const fs::path profile = BodyArgument();
    Browser browser;
    browser.host.folders[HostFolder::UserSetting] = profile / L"users\\default\\setting";
    browser.host.folders[HostFolder::PluginList] = profile / L"prefs";
    browser.host.preferences.file = profile / L"prefs\\prefs.ini";
    browser.host.sibling.SetPath(L"client.prefs", (profile / L"prefs\\").c_str());
    browser.host.sibling.SetPath(L"file.prefs.ini", browser.host.preferences.file.c_str());
    fs::create_directories(browser / L"resources/menus/languages/default/english");
    browser.Stage(PluginOfMenuAndToolBar(L"Beta"));
    const ImportHook findTurn("CreateMutexW", FindTheTurn);
    const ImportHook tell("WaitForSingleObject", TellOfTheWait);
    StartWithoutFailure(browser);
}

/// Two installations of one user. The first starts with the plug-in "Alpha" and holds its edit of the shared file that
/// it is given; the second then starts with "Beta", and has either waited or ended.
struct TwoInstallationsOfOneUser {
    TwoInstallationsOfOneUser(const fs::path& executable, const wchar_t* held) : first(executable), second(executable)
    {
        SetUpBrowser(first.Root());
        SetUpBrowser(second.Root());
        holding = first.Start(StartAlphaAndHoldAnEdit, held);
        EXPECT_TRUE(WaitUntil([&] { return fs::exists(first.Root() / L"editing"); }));
        waiting = second.Start(StartBetaInTheGivenProfile, first.Root());
        EXPECT_TRUE(WaitUntil(
            [&] { return fs::exists(first.Root() / L"waiting") || WaitForSingleObject(waiting, 0) == WAIT_OBJECT_0; }));
    }

    /// Whether the menu copy and the tool bar that they share hold the command and the value of each plug-in, once.
    testing::AssertionResult HoldBoth() const
    {
        return first.Run([] {
            Browser browser;
            for (const std::string name : {"Alpha", "Beta"}) {
                EXPECT_THAT(browser.Menu(), HasSubstr(name + ".Go"));
                EXPECT_EQ(std::ranges::count(browser.ToolBar(), fs::path(name).wstring()), 1) << name;
            }
        });
    }

    Installation first;
    Installation second;
    HANDLE holding = nullptr;
    HANDLE waiting = nullptr;
};

TEST_F(Startup, TwoInstallationsThatEditOneFileOfTheirUserAtOnceBothKeepTheirEdits)
{
    // The second start comes while the first has read the file and not yet written it.
    for (const wchar_t* const held : {L"menu", L"tool bar"}) {
        TwoInstallationsOfOneUser user(installation.Executable().filename(), held);
        EXPECT_TRUE(fs::exists(user.first.Root() / L"waiting")) << held;
        WriteBytes(user.first.Root() / L"go", "");
        EXPECT_TRUE(Finished(user.holding)) << held;
        EXPECT_TRUE(Finished(user.waiting)) << held;
        EXPECT_TRUE(user.HoldBoth()) << held;
    }
}

TEST_F(Startup, AStartKilledWhileItEditsAFileOfItsUserKeepsNoOtherWaiting)
{
    TwoInstallationsOfOneUser user(installation.Executable().filename(), L"menu");
    ASSERT_TRUE(fs::exists(user.first.Root() / L"waiting"));
    TerminateProcess(user.holding, WAIT_TIMEOUT);
    EXPECT_FALSE(Finished(user.holding));
    EXPECT_TRUE(Finished(user.waiting));
    // The tool bar had its value before the first start was killed.
    EXPECT_TRUE(user.first.Run([] {
        Browser browser;
        EXPECT_THAT(browser.Menu(), AllOf(Not(HasSubstr("Alpha.Go")), HasSubstr("Beta.Go")));
        EXPECT_THAT(browser.ToolBar(), IsSupersetOf({L"Alpha", L"Beta"}));
    }));
}

/// The plug-in "Notes" in `version`, its one file holding that, with its archive under the name given.
Extension NotesIn(const std::wstring& version, const std::wstring& archive)
{
    Extension notes(L"Plugin", L"Notes");
    notes.properties[L"Version"] = version;
    std::wstring& address = notes.properties.at(L"KpkUri");
    address = address.substr(0, address.rfind(L'/') + 1) + archive;
    notes.AddFile(L"bin/notes.txt", Narrow(version));
    return notes;
}

/// Ends the process once it has moved a file in or out of the staged plug-ins as often as the body was told.
BOOL WINAPI MoveInStagingAndEnd(const wchar_t* from, const wchar_t* to)
{
    static int s_nMovesLeft = std::stoi(BodyArgument());
    const BOOL moved = MoveFileW(from, to);
    const fs::path staged = InstallationRoot() / L"data/staging/plugins";
    if ((fs::path(from).parent_path() == staged || fs::path(to).parent_path() == staged) && --s_nMovesLeft == 0)
        TerminateProcess(GetCurrentProcess(), FailingStep::kEndedByStep);
    return moved;
}

/// A download of "Notes" in the version and under the archive name that the body was told after the number of moves
/// at which it is killed.
void DownloadNotesAndEnd()
{
    std::wistringstream argument(BodyArgument());
    std::wstring moves, version, archive;
    argument >> moves >> version >> archive;
    Browser browser;
    // The killed process leaves its local copy of the definition there.
    fs::create_directories(browser / L"temp-killed");
    SetEnvironmentVariableW(L"TMP", (browser / L"temp-killed").c_str());
    const ImportHook end("MoveFileW", MoveInStagingAndEnd);
    browser.Download(NotesIn(version, archive), {Yes, Later});
}

TEST_F(Startup, InstallsTheOneOrTheOtherVersionWholeOfADownloadKilledWhileItReplacedTheStagedOne)
{
    // The definition goes aside and the new one comes, then the same for the archive, when it has the same name. A
    // host that runs on may download again, and be killed in turn, before the next start.
    const struct {
        const wchar_t* archive;
        int moves;
        int movesOfTheNext;
    } cases[] = {{L"Notes.kpk", 1, 0},  {L"Notes.kpk", 2, 0},  {L"Notes.kpk", 3, 0},  {L"Notes.kpk", 4, 0},
                 {L"Second.kpk", 1, 0}, {L"Second.kpk", 2, 0}, {L"Second.kpk", 3, 0}, {L"Notes.kpk", 1, 1},
                 {L"Notes.kpk", 2, 3},  {L"Notes.kpk", 3, 2}};
    for (const auto& [archive, moves, movesOfTheNext] : cases) {
        Installation one(installation.Executable().filename());
        SetUpBrowser(one.Root());
        EXPECT_TRUE(one.Run([] {
            Browser browser;
            EXPECT_TRUE(browser.Download(NotesIn(L"1", L"Notes.kpk"), {Yes, Later}));
        }));
        EXPECT_FALSE(one.Run(DownloadNotesAndEnd, std::to_wstring(moves) + L" 2 " + archive)) << archive << moves;
        if (movesOfTheNext != 0) {
            EXPECT_FALSE(one.Run(DownloadNotesAndEnd, std::to_wstring(movesOfTheNext) + L" 3 Notes.kpk"));
        }
        EXPECT_TRUE(one.Run([] {
            Browser browser;
            EXPECT_EQ(LogOfNextStart(browser), L"");
            wchar_t version[MAX_PATH] = L"";
            GetPrivateProfileStringW(L"Property", L"Version", L"", version, MAX_PATH,
                                     (browser / L"data/installed/plugins/Notes.ka").c_str());
            EXPECT_THAT(std::wstring(version), AnyOf(L"1", L"2", L"3"));
            EXPECT_EQ(ReadBytes(browser / L"bin/notes.txt"), Narrow(version)) << "the definition's own file";
            EXPECT_THAT(browser.FilesIn(L"data/staging"), ElementsAre(L"UserSettingFolder.txt"));
        })) << archive
            << moves << ' ' << movesOfTheNext;
    }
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
