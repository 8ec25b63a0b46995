// Each Run() is a process of its own, and so a real restart of the host.

#include "browser.h"

using namespace support;
using namespace testing;
using standin::Extension;

namespace {

// Relative to the installation root, like the keys of ProductFiles(), so it serves both as archive
// path and as key.
constexpr wchar_t kProtectedFile[] = L"bin/Sample.dat";

/// A browser that has done its start-up, on the route that the body was given.
class StartedBrowser : public Browser {
public:
    // The argument that Life::Run passes on arrives here through BodyArgument(); only "helper"
    // turns the second parameter off.
    StartedBrowser() : Browser(InstallationRoot(), BodyArgument() != L"helper")
    {
        // Once this constructor is done, what the previous run staged has been carried out,
        // leaving at most the settings file. Each() also accepts an empty list, so a start with
        // nothing to report passes, but anything seen other than a panel fails.
        EXPECT_TRUE(NKavalonManager::KavalonInitialize());
        NKavalonManager::ShowInstallLogDialog();
        EXPECT_THAT(TakeSeen(), Each(StartsWith(L"panel: ")));
        EXPECT_THAT(FilesIn(L"data/staging"), Each(Eq(L"UserSettingFolder.txt")));
    }
};

// Sample.txt carries the version as text, so a test can tell from the installed file which archive
// was unpacked: Plugin(2) leaves "version 2". Sample.fx must already lie in the site folder, where
// Life's constructor puts it.
Extension Plugin(int version)
{
    Extension plugin = standin::SamplePlugin(InstallationRoot() / L"site" / L"Sample.fx");
    plugin.properties[L"Version"] = std::to_wstring(version);
    plugin.AddFile(L"bin/plugins/Sample.txt", "version " + std::to_string(version));
    plugin.AddFile(L"<protected>" + std::wstring(kProtectedFile), "the user's data");
    return plugin;
}

// A failed EXPECT does not stop the caller, which therefore has to test the pointer before using
// it.
NPluginItem* InstalledPlugin()
{
    EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), ElementsAre(L"Sample"));
    return ItemNamed<NPluginItem>(NKavalonManager::GetPluginManager(), L"Sample");
}

// One installation lasts through all the runs of a test, so files are the only thing that passes
// from one run to the next. The parameter selects the route: "plain" poses as another system, and
// "helper" changes how StartedBrowser is built.
class Life : public InstalledBrowserTest, public WithParamInterface<std::string> {
protected:
    Life()
    {
        if (GetParam() == "plain")
            installation.PoseAs(L"winxp");
        WriteBytes(installation.Bin() / L"Brisvel.local", "");
        // Copied before a test takes its first snapshot, so the file is in both snapshots and does
        // not count as a change.
        WriteBytes(installation.Root() / L"site/Sample.fx", ReadBytes(ExecutablePath().replace_filename(L"Sample.fx")));
    }

    // Widens the parameter character by character, which is enough for the ASCII route names.
    AssertionResult Run(Installation::Body body) const
    {
        return installation.Run(body, {GetParam().begin(), GetParam().end()});
    }

    /// All that an extension may add to.
    auto ProductFiles() const
    {
        auto files = Snapshot(installation.Root());
        // The closing slash limits the match to whole folder names: "data/x" is dropped,
        // "database.txt" would stay.
        std::erase_if(files, [](const auto& file) {
            return std::ranges::any_of(std::array{L"data/", L"prefs/", L"temp/", L"users/"},
                                       [&](const wchar_t* folder) { return file.first.starts_with(folder); });
        });
        return files;
    }
};

// Five runs: download, switch off, switch on and update, ask for removal, and look at what is
// left. Each run depends on the one before, hence ASSERT_TRUE around them.
TEST_P(Life, OfAPlugin)
{
    auto filesAfterwards = ProductFiles();
    // The protected file is the one thing that must outlast the removal, so it is added to the
    // expected files.
    filesAfterwards[kProtectedFile] = "the user's data";

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        EXPECT_TRUE(browser.Download(Plugin(1), {Yes, Restart}));
        EXPECT_TRUE(browser.WasAskedToRestart());
        EXPECT_FALSE(fs::exists(browser / L"bin/plugins"));
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        EXPECT_EQ(ReadBytes(browser / L"bin/plugins/Sample.fx"), ReadBytes(browser / L"site/Sample.fx"));
        EXPECT_TRUE(fs::exists(browser / L"users/Sample.txt")) << "left by NPI_PostInstall";
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Back", L"Forward", L"Reload", L"Sample.CountClick", L"Home"));
        EXPECT_THAT(browser.Menu(), HasSubstr("Count a Click"));
        EXPECT_THAT(browser.Menu(L"default", L"japanese"), HasSubstr("クリックを数える"));

        NPluginItem* const plugin = InstalledPlugin();
        ASSERT_TRUE(plugin);
        EXPECT_TRUE(plugin->IsEnabled() && !plugin->IsRestartRequired());
        EXPECT_TRUE(plugin->SetEnabled(false));
        // The button goes at once, yet a restart is still required, and the next run finds the
        // plug-in still off.
        EXPECT_TRUE(!plugin->IsEnabled() && plugin->IsRestartRequired());
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Back", L"Forward", L"Reload", L"Home"));
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        NPluginItem* const plugin = InstalledPlugin();
        ASSERT_TRUE(plugin);
        EXPECT_FALSE(plugin->IsEnabled());
        EXPECT_TRUE(plugin->SetEnabled(true));

        NKavalonManager::ChangeStyle(L"compact");
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Reload", L"Sample.CountClick"));
        EXPECT_THAT(browser.Menu(L"compact"), HasSubstr("Count a Click"));

        browser.Publish(Plugin(2));
        EXPECT_TRUE(RunWorker(plugin, &NKavalonItemBase::StartUpdateCheck));
        EXPECT_EQ(plugin->GetUpdateCheckResult(), UpdateCheckResult::NewerVersion);
        EXPECT_TRUE(RunWorker(plugin, &NKavalonItemBase::StartUpdate));
        // The update is only staged; the installed files stay at version 1 until the next start.
        EXPECT_EQ(ReadBytes(browser / L"bin/plugins/Sample.txt"), "version 1");
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        NPluginItem* const plugin = InstalledPlugin();
        ASSERT_TRUE(plugin);
        EXPECT_EQ(plugin->GetVersion(), 2u);
        EXPECT_EQ(ReadBytes(browser / L"bin/plugins/Sample.txt"), "version 2");
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Reload", L"Sample.CountClick"));
        const std::string menu = browser.Menu(L"compact");
        // A second menu entry added by the update would make the first and last positions differ.
        EXPECT_EQ(menu.find("Sample.CountClick"), menu.rfind("Sample.CountClick"));

        plugin->RequestUninstall();
        EXPECT_TRUE(plugin->IsUninstallPending());
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), IsEmpty());
        EXPECT_FALSE(fs::exists(browser / L"users/Sample.txt")) << "removed by NPI_PreUninstall";
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Reload"));
        // The plug-in was used under both styles, so both menus must be free of it. Finding "Exit"
        // shows that a real menu was read.
        for (const wchar_t* const style : {L"default", L"compact"})
            EXPECT_THAT(browser.Menu(style), AllOf(HasSubstr("Exit"), Not(HasSubstr("plugin"))));
    }));
    EXPECT_EQ(ProductFiles(), filesAfterwards);
}

// Works on its own copy, so the caller's extension stays as it was. The first archive entry must
// be the ini file, where the added line is a mere comment that later shows which archive was
// unpacked.
Extension Newer(Extension extension)
{
    extension.properties[L"Version"] = L"2";
    extension.archiveEntries.front() += "; newer\r\n";
    return extension;
}

TEST_P(Life, OfASkinAndAStyle)
{
    const auto filesBefore = ProductFiles();

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        // Whether the user answers Later or Restart, both extensions are in place in the next run.
        EXPECT_TRUE(browser.Download(standin::SampleStyle(), {Yes, Later}));
        EXPECT_TRUE(browser.Download(standin::SampleSkin(), {Yes, Restart}));
        // The preference changes with the download, before the skin's files are installed.
        EXPECT_EQ(browser.Preference(L"Skin"), L"Dusk");
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        NKavalonManager* const skins = NKavalonManager::GetSkinManager();
        NKavalonManager* const styles = NKavalonManager::GetStyleManager();
        ASSERT_THAT(NamesIn(skins), ElementsAre(L"default", L"Dusk"));
        ASSERT_THAT(NamesIn(styles), ElementsAre(L"Minimal", L"compact"));
        NKavalonManager::ChangeStyle(L"Minimal");
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"Back"));
        EXPECT_EQ(browser.Preference(L"Style"), L"Minimal");

        browser.Publish(Newer(standin::SampleSkin()));
        browser.Publish(Newer(standin::SampleStyle()));
        // Index 1 skips the default skin, and index 0 is Minimal, which sorts before compact; the
        // lists asserted above settle both.
        EXPECT_TRUE(RunWorker(skins->GetItem(1), &NKavalonItemBase::StartUpdate));
        EXPECT_TRUE(RunWorker(styles->GetItem(0), &NKavalonItemBase::StartUpdate));
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        EXPECT_THAT(ReadBytes(browser / L"skins/Dusk/skin.ini"), HasSubstr("newer"));
        EXPECT_THAT(ReadBytes(browser / L"styles/Minimal.ini"), HasSubstr("newer"));
        // Leaves Minimal before asking for its removal, so the style in use is not the one that
        // goes.
        NKavalonManager::ChangeStyle(L"default");
        NKavalonManager::GetSkinManager()->GetItem(1)->RequestUninstall();
        NKavalonManager::GetStyleManager()->GetItem(0)->RequestUninstall();
    }));

    ASSERT_TRUE(Run([] {
        StartedBrowser browser;
        EXPECT_THAT(NamesIn(NKavalonManager::GetSkinManager()), ElementsAre(L"default"));
        EXPECT_THAT(NamesIn(NKavalonManager::GetStyleManager()), ElementsAre(L"compact"));
    }));
    EXPECT_EQ(ProductFiles(), filesBefore);
}

// Both tests run once per route, six in all. The parameter becomes part of the test name, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, Life, Values("plain", "direct", "helper"),
                         [](const auto& info) { return info.param; });

} // namespace
