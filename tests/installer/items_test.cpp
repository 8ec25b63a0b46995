/*
 * Checks how installed plug-ins, skins and styles are listed, updated and marked for removal. A
 * test writes definitions into a browser folder, publishes newer ones on a local site, runs a
 * worker on an item and then compares its result codes and the files under data/staging. Nothing
 * is installed here: an update or removal only leaves files in staging. The managers are static
 * and keep what they have read, so a changed definition shows only after Clear(). Tests on Items
 * work in this process, while those on ItemFiles pass a body to installation.Run and build their
 * own Browser inside it.
 */
#include "browser.h"

#include <future>

using namespace support;
using namespace testing;
using standin::Extension;

namespace {

// Both starts share one worker state per item, which RunWorker's callers read afterwards: 0 before
// any start, 1 while running, 2 when it ended normally and 3 when it failed. An update that finds
// nothing newer returns false but still ends in 2, so the return value alone does not show a
// failure.
constexpr auto kCheck = &NKavalonItemBase::StartUpdateCheck;
constexpr auto kUpdate = &NKavalonItemBase::StartUpdate;

using ItemFiles = InstalledBrowserTest;

class Items : public BrowserTest {
protected:
    // Registers the definition, empties the manager and reads everything again, so each call sees
    // the properties as they are now. Take the returned pointer afresh after every call, because
    // Clear() lets go of the earlier items. The item is found by ProductName, and at() throws if
    // that property is missing.
    NPluginItem* Installed(const Extension& extension)
    {
        browser.Register(extension);
        NKavalonManager::GetPluginManagerNotInit()->Clear();
        return ItemNamed<NPluginItem>(NKavalonManager::GetPluginManager(), extension.properties.at(L"ProductName"));
    }

    Extension plugin{L"Plugin", L"Notes"};
};

TEST_F(Items, AnswerFromTheirDefinition)
{
    // merge() adds only keys that are not there yet; a property that the constructor had already
    // set would keep its old value.
    plugin.properties.merge(std::map<std::wstring, std::wstring>{{L"Author", L"作者"},
                                                                 {L"AuthorUri", L"http://a.example/"},
                                                                 {L"KaVersion", L"3"},
                                                                 {L"Description", L"Keeps notes"},
                                                                 {L"IconFileName", L"notes.ico"},
                                                                 {L"PreInstall", L"True"}});
    plugin.lists[L"AddStyle"] = {L"ToolBar/A", L"ToolBar/B/first"};
    NPluginItem* const item = Installed(plugin);

    EXPECT_EQ(TextFrom(item, &NPluginItem::GetAuthor), L"作者");
    EXPECT_EQ(TextFrom(item, &NPluginItem::GetAuthorUri), L"http://a.example/");
    EXPECT_EQ(TextFrom(item, &NPluginItem::GetDescription), L"Keeps notes");
    EXPECT_EQ(TextFrom(item, &NPluginItem::GetIconFileName), L"notes.ico");
    // The test sets only KaVersion; version 1 and level 100 are what a plug-in has without further
    // properties.
    EXPECT_EQ(std::tuple(item->GetVersion(), item->GetKaVersion(), item->GetSpec()), std::tuple(1u, 3, 100u));
    EXPECT_TRUE(item->IsPreInstall() && item->IsEnabled() && !item->IsOffSettingEnabled() &&
                !item->IsRestartRequired());
    EXPECT_EQ(item->GetAddStyleCount(), 2);
    // Two entries make 0 and 1 the valid indexes. One past the end and a negative index must both
    // give an empty string.
    for (const auto& [index, expected] : {std::pair(1, L"ToolBar/B/first"), {2, L""}, {-1, L""}}) {
        NAllocString entry;
        item->GetAddStyle(index, entry.ReleaseAndGetAddress());
        EXPECT_STREQ(entry.c_str(), expected);
    }
}

// Only the Spec property differs between the two checks: at the level of 100 the plug-in is off,
// at 101 the same name is on.
TEST_F(Items, AKnownPluginIsOffUnlessItsLevelIs101)
{
    plugin.properties[L"ProductName"] = L"search BAR";
    EXPECT_FALSE(Installed(plugin)->IsEnabled());
    plugin.properties[L"Spec"] = L"101";
    EXPECT_TRUE(Installed(plugin)->IsEnabled());
}

// GetPluginManagerNotInit hands out the manager without reading, hence the count of 0 although a
// plug-in is registered; GetPluginManager reads on first use. The folder called Folder.ka must not
// become an item.
TEST_F(Items, AreReadOnceUntilTheManagerIsCleared)
{
    NKavalonManager* const manager = NKavalonManager::GetPluginManagerNotInit();
    browser.Register(plugin);
    fs::create_directory(browser / L"data/installed/plugins/Folder.ka");
    EXPECT_EQ(manager->GetCount(), 0u);
    EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), ElementsAre(L"Notes"));
    EXPECT_EQ(manager->GetItem(1), nullptr);

    // Added after the first read, so Load() succeeds without looking again and the count stays 1.
    // After Clear() the unreadable definition is listed too, as an item with an empty name.
    WriteBytes(browser / L"data/installed/plugins/Broken.ka", "not a definition");
    EXPECT_TRUE(manager->Load());
    EXPECT_EQ(manager->GetCount(), 1u);
    manager->Clear();
    EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), UnorderedElementsAre(L"", L"Notes"));
}

// Skins come from definitions and from folders that hold a skin.ini. Dusk has both and must appear
// once, Loose has only the folder, and NoSkin has no skin.ini and is left out.
TEST_F(Items, SkinFoldersAreListedOnceWithTheDefaultSkinFirst)
{
    Extension dusk = standin::SampleSkin();
    dusk.properties[L"PreviewFileName"] = L"dusk.png";
    browser.Register(dusk);
    browser.Register({L"Skin", L"Amber"});
    for (const wchar_t* const file : {L"Dusk/skin.ini", L"Loose/skin.ini", L"NoSkin/readme.txt"})
        WriteBytes(browser / L"skins" / file, "");

    NKavalonManager* const skins = NKavalonManager::GetSkinManager();
    EXPECT_THAT(NamesIn(skins), ElementsAre(L"default", L"Amber", L"Dusk", L"Loose"));
    NSkinItem* const described = ItemNamed<NSkinItem>(skins, L"Dusk");
    EXPECT_EQ(TextFrom(described, &NSkinItem::GetPreviewFileName), L"dusk.png");
    EXPECT_EQ(std::pair(described->GetToolBarButtonWidth(), described->GetToolBarButtonHeight()), std::pair(24, 22));

    NSkinItem* const loose = ItemNamed<NSkinItem>(skins, L"Loose");
    // A skin without a definition has no address to ask and nothing to move, so every start is
    // refused. The chain goes on only while each call returns false, so all three are really made.
    EXPECT_FALSE(loose->StartUpdateCheck(this, nullptr) || loose->StartUpdate(this, nullptr) ||
                 loose->RequestUninstall());
    EXPECT_FALSE(loose->IsUninstallPending() || loose->IsPreInstall() || loose->GetVersion() ||
                 loose->GetWorkerState());
    EXPECT_EQ(TextFrom(loose, &NSkinItem::GetAuthor), L"");
}

// The name in the file wins, and an empty one falls back to the file name without its last
// extension: no.name.ini becomes "no.name". SAFE.INI is left out although it has a name.
TEST_F(Items, StyleFilesAreListedByTheirNameOrTheirFileName)
{
    browser.Register({L"Style", L"COMPACT"});
    WriteBytes(browser / L"styles/SAFE.INI", "[General]\nName=Safe\n");
    WriteBytes(browser / L"styles/named.ini", "[General]\nName=Wide Screen\n");
    WriteBytes(browser / L"styles/no.name.ini", "[General]\nName=\n");
    EXPECT_THAT(NamesIn(NKavalonManager::GetStyleManager()), ElementsAre(L"COMPACT", L"Wide Screen", L"no.name"));
}

TEST_F(Items, AnUpdateCheckComparesVersionsAndHostBuilds)
{
    // A name with backslashes and a step upwards cannot serve as a file name, and the checks must
    // work all the same.
    plugin.properties[L"ProductName"] = L"..\\bin\\Notes";
    plugin.properties[L"Version"] = L"5";
    NPluginItem* const item = Installed(plugin);
    const struct {
        const wchar_t *version, *host;
        // Version 5 is installed. Result 1 needs a higher version and a BrisvelVersion that the
        // host reaches: 6 with 3000211 is offered, 6 with 3000212 is not, and an equal or lower
        // version gives 2 whatever the host.
        int result;
    } cases[] = {{L"6", L"3000211", 1}, {L"5", L"0", 2}, {L"4", L"0", 2}, {L"6", L"3000212", 2}};

    for (const auto& [version, host, result] : cases) {
        plugin.properties[L"Version"] = version;
        plugin.properties[L"BrisvelVersion"] = host;
        browser.Publish(plugin);
        EXPECT_TRUE(RunWorker(item, kCheck));
        EXPECT_EQ(std::pair(item->GetUpdateCheckResult(), item->GetWorkerState()), std::pair(result, 2)) << version;
    }

    // The last case left the result at 2, so the 0 here shows that a failed check also drops the
    // earlier answer.
    browser.site.ServeError(Narrow(plugin.DefinitionAddress()), 404);
    EXPECT_FALSE(RunWorker(item, kCheck));
    EXPECT_EQ(std::pair(item->GetUpdateCheckResult(), item->GetWorkerState()), std::pair(0, 3));
}

TEST_F(Items, AnUpdateStagesOnlyANewerVersionThatIsComplete)
{
    NPluginItem* const item = Installed(plugin);
    browser.Publish(plugin);
    // The published version equals the installed one, so there is nothing to stage; this counts as
    // a normal end.
    EXPECT_FALSE(RunWorker(item, kUpdate));
    EXPECT_EQ(item->GetWorkerState(), 2);

    plugin.properties[L"Version"] = L"2";
    browser.Publish(plugin);
    // The definition arrives whole and promises a newer version, but its archive breaks off.
    // Neither file may stay in staging, and the status text must be cleared.
    browser.site.ServeCutShort(Narrow(plugin.ArchiveAddress()), plugin.Archive(), 3);
    EXPECT_FALSE(RunWorker(item, kUpdate));
    EXPECT_EQ(item->GetWorkerState(), 3);
    EXPECT_FALSE(item->IsInstallPending() || item->IsRestartRequired());
    EXPECT_THAT(browser.FilesIn(L"data/staging"), IsEmpty());
    EXPECT_EQ(browser.host.StatusTexts().back(), L"");

    browser.Publish(plugin);
    {
        // While this file is locked the update cannot be completed, although both downloads
        // succeed. The only file left is the one written here, so no half of the pair stays
        // behind. The lock ends with the block, which lets the next attempt succeed.
        const auto locked = Lock(WriteBytes(browser / L"data/staging/UserSettingFolder.txt", ""));
        EXPECT_FALSE(RunWorker(item, kUpdate));
    }
    EXPECT_EQ(item->GetWorkerState(), 3);
    EXPECT_FALSE(item->IsInstallPending() || item->IsRestartRequired());
    EXPECT_THAT(browser.FilesIn(L"data/staging"), ElementsAre(L"UserSettingFolder.txt"));

    // Earlier attempts have left status texts as well; the count lets the last check look only at
    // those of the successful run.
    const size_t earlier = browser.host.StatusTexts().size();
    EXPECT_TRUE(RunWorker(item, kUpdate));
    EXPECT_TRUE(item->IsInstallPending() && item->IsRestartRequired());
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.ka", L"plugins/Notes.kpk"));
    const Texts status = browser.host.StatusTexts();
    EXPECT_THAT(Texts(status.begin() + earlier, status.end()),
                ElementsAre(L"Updating... 0%", L"Updating... 40%", L"Updating... 60%", L"Updating... 100%", L""));
}

// Each definition is newer but unfit in one respect: too low a level, another application, or a
// host build one above 3000211. The check itself succeeds and answers 2, while the update ends in
// 3, unlike an update that is merely not newer.
TEST_F(Items, AnUpdateIsRefusedWhereADownloadWouldBe)
{
    NPluginItem* const item = Installed(plugin);
    const std::pair<const wchar_t*, const wchar_t*> refusals[] = {
        {L"Spec", L"99"}, {L"Application", L"brisvel2"}, {L"BrisvelVersion", L"3000212"}};
    for (const auto& [key, value] : refusals) {
        // A fresh copy in each round keeps one refusal from hiding the next.
        Extension latest = plugin;
        latest.properties[L"Version"] = L"2";
        latest.properties[key] = value;
        browser.Publish(latest);
        EXPECT_TRUE(RunWorker(item, kCheck));
        EXPECT_EQ(item->GetUpdateCheckResult(), 2) << key;
        EXPECT_FALSE(RunWorker(item, kUpdate));
        EXPECT_EQ(item->GetWorkerState(), 3) << key;
    }
    EXPECT_FALSE(item->IsInstallPending() || item->IsRestartRequired());
    EXPECT_THAT(browser.FilesIn(L"data/staging"), IsEmpty());
}

// In staging, a definition whose name begins with "uninstall_" stands for a removal. An update
// stored under such a name would remove the plug-in at the next start instead of renewing it.
TEST_F(Items, AnUpdateIsNeverStagedAsARemovalRequest)
{
    Extension named(L"Plugin", L"Remover");
    // Inserts the prefix after the last slash, so that a last part Remover.ka becomes
    // uninstall_Remover.ka. This comes before Installed() so that the installed and the published
    // definition share the address.
    named.properties[L"KaUri"].replace(named.properties[L"KaUri"].rfind(L'/') + 1, 0, L"uninstall_");
    NPluginItem* const item = Installed(named);
    named.properties[L"Version"] = L"2";
    browser.Publish(named);
    EXPECT_FALSE(RunWorker(item, kUpdate));
    EXPECT_EQ(item->GetWorkerState(), 3);
    EXPECT_THAT(browser.FilesIn(L"data/staging"), IsEmpty());
}

TEST_F(Items, AnUpdateIsOfferedAndStagedUnlessItsNameWouldPassForARemovalRequest)
{
    // Earlier builds installed "Uninstall_Tool.ka"; the file system takes it for a waiting "uninstall_Tool.ka".
    // A request may also come while the update's archive is fetched.
    const struct {
        // waiting names a removal request in staging, or is null for none. meanwhile has it
        // written only during the update, and staged is the expected outcome.
        const wchar_t *name, *waiting;
        bool meanwhile, staged;
    } cases[] = {
        {L"Uninstall_Tool.ka", nullptr, false, true},
        {L"Uninstall_Tool.ka", L"uninstall_Tool.ka", false, false},
        {L"Uninstall_Tool.ka", L"uninstall_Tool.ka", true, false},
        {L"uninstall_Tool.ka", nullptr, false, false},
    };
    for (const auto& [name, waiting, meanwhile, staged] : cases) {
        SCOPED_TRACE(testing::Message() << fs::path(name) << " beside " << fs::path(waiting ? waiting : L"")
                                        << (meanwhile ? " meanwhile" : ""));
        // Installed and staged files of the previous case would otherwise decide this one.
        fs::remove_all(browser / L"data");
        Extension tool(L"Plugin", L"Tool");
        std::wstring& address = tool.properties[L"KaUri"];
        address.replace(address.rfind(L'/') + 1, std::wstring::npos, name);
        NPluginItem* const item = Installed(tool);
        // Without a request the path names a file that is not written, so the last check of the
        // round reads an empty string.
        const fs::path request = browser / L"data/staging/plugins" / (waiting ? waiting : L"none");
        if (waiting && !meanwhile)
            WriteBytes(request, "a request");
        tool.properties[L"Version"] = L"2";
        browser.Publish(tool);

        EXPECT_TRUE(RunWorker(item, kCheck));
        // A request that comes meanwhile does not exist yet at this point, so the update is still
        // offered; only the later update can notice it.
        EXPECT_EQ(item->GetUpdateCheckResult(), staged || meanwhile ? 1 : 2);
        if (meanwhile) {
            // Writes the request before answering, so it appears after the update has begun and
            // before its archive has arrived. A test made only at the start of the update would
            // miss it.
            browser.site.ServeWith(Narrow(tool.ArchiveAddress()), [&](const standin::SiteRequest&) {
                WriteBytes(request, "a request");
                return standin::LoopbackSite::Response(200, tool.Archive());
            });
        }
        EXPECT_EQ(RunWorker(item, kUpdate), staged);
        EXPECT_EQ(item->GetWorkerState(), staged ? 2 : 3);
        if (staged) {
            EXPECT_EQ(ReadBytes(browser / L"data/staging/plugins" / name), tool.Definition());
        }
        // Whatever the outcome, the user's waiting request must keep its content.
        EXPECT_EQ(ReadBytes(request), waiting ? "a request" : "");
    }
}

// The definitions have different names and only the archives clash: Other waits with a Notes.kpk.
// Staging the update would overwrite it and leave Other with a foreign archive.
TEST_F(Items, AnUpdateIsNotOfferedWhileAnotherExtensionWaitsWithAnArchiveOfItsName)
{
    NPluginItem* const item = Installed(plugin);
    Extension other(L"Plugin", L"Other");
    other.properties[L"KpkUri"] = plugin.properties[L"KpkUri"];
    browser.Stage(other);
    plugin.properties[L"Version"] = L"2";
    browser.Publish(plugin);

    EXPECT_TRUE(RunWorker(item, kCheck));
    EXPECT_EQ(item->GetUpdateCheckResult(), 2);
    EXPECT_FALSE(RunWorker(item, kUpdate));
    EXPECT_EQ(item->GetWorkerState(), 3);
    EXPECT_EQ(ReadBytes(browser / L"data/staging/plugins/Notes.kpk"), other.Archive());
}

TEST_F(Items, AWorkerRunsAloneAndOutlivesItsManager)
{
    NPluginItem* const item = Installed(plugin);
    plugin.properties[L"Version"] = L"2";
    browser.Publish(plugin);
    std::promise<void> cleared;
    // Holds the worker in its first download until the manager has been cleared. The definition
    // may be asked for only once, as a second get_future() on the same promise throws.
    browser.site.ServeWith(Narrow(plugin.DefinitionAddress()), [&](const standin::SiteRequest&) {
        cleared.get_future().wait();
        return standin::LoopbackSite::Response(200, plugin.Definition());
    });

    // The callback runs while the worker is busy. The item is used only before Clear(), and
    // set_value() has to come last, since the worker waits for it without a time limit.
    EXPECT_TRUE(RunWorker(item, kUpdate, [&] {
        EXPECT_EQ(item->GetWorkerState(), 1);
        EXPECT_FALSE(item->StartUpdateCheck(nullptr, nullptr) || item->StartUpdate(nullptr, nullptr));
        NKavalonManager::GetPluginManagerNotInit()->Clear();
        // Whatever was freed is used again.
        Installed({L"Plugin", L"Other"});
        cleared.set_value();
    }));
    EXPECT_THAT(browser.FilesIn(L"data/staging"), Contains(L"plugins/Notes.kpk"));
}

// Both definitions are called Notes.ka, so two workers using one temporary path would overwrite
// each other's file, and the plug-in would be staged with the skin's definition.
TEST_F(Items, UpdatesOfTheSameNameDoNotMeetInTheTemporaryFolder)
{
    Extension skin(L"Skin", L"Notes");
    skin.properties[L"KaUri"] = L"http://skins.example/Notes.ka";
    browser.Register(skin);
    NPluginItem* const item = Installed(plugin);
    for (Extension* const extension : {&plugin, &skin}) {
        extension->properties[L"Version"] = L"2";
        browser.Publish(*extension);
    }

    // The plug-in's worker waits with its fetched definition until the skin's has ended.
    static std::atomic<bool> held, released;
    // The hook is a plain function pointer and cannot capture, so the flags are static. They are
    // reset because statics keep their values when the test is repeated in one process.
    held = released = false;
    const ImportHook holdFirst(
        "CopyFileW", +[](LPCWSTR source, LPCWSTR target, BOOL keepExisting) WINAPI {
            // exchange() returns the old value: the first copy gets false and waits, while later
            // ones, the skin's among them, get true and pass at once.
            EXPECT_TRUE(held.exchange(true) || WaitUntil([] { return released.load(); }));
            return CopyFileW(source, target, keepExisting);
        });
    // Waiting for held first makes sure that the copy being held is the plug-in's and not the
    // skin's.
    EXPECT_TRUE(RunWorker(item, kUpdate, [] {
        EXPECT_TRUE(WaitUntil([] { return held.load(); }));
        EXPECT_TRUE(RunWorker(ItemNamed(NKavalonManager::GetSkinManager(), L"Notes"), kUpdate));
        released = true;
    }));
    EXPECT_EQ(ReadBytes(browser / L"data/staging/plugins/Notes.ka"), plugin.Definition());
    EXPECT_EQ(ReadBytes(browser / L"data/staging/skins/Notes.ka"), skin.Definition());
}

TEST_F(Items, AFailedThreadStartAllowsAnother)
{
    NPluginItem* const item = Installed(plugin);
    browser.Publish(plugin);
    {
        // _beginthreadex reports failure with 0. The state must then become 3; if it stayed at 1,
        // the item would count as busy and refuse each later start. The hook ends with the block,
        // before the real start.
        const ImportHook noThreads(
            "_beginthreadex", +[] { return uintptr_t{0}; });
        EXPECT_FALSE(item->StartUpdateCheck(this, nullptr));
        EXPECT_EQ(item->GetWorkerState(), 3);
    }
    EXPECT_TRUE(RunWorker(item, kCheck));
}

// With On in use, Off not in use and wide bringing Off and Home, the result is On, Home: On is
// carried to the front, Off is taken out again, and the preinstalled Bundled is not carried over.
TEST_F(ItemFiles, ChangeStyleCarriesTheUsersPluginsOver)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        const auto add = [&](const std::wstring& name, const std::wstring& flag) {
            Extension extension(L"Plugin", name);
            extension.properties[flag] = L"True";
            extension.lists[L"AddStyle"] = {L"ToolBar/" + name + L"/first"};
            browser.Register(extension);
        };
        add(L"On", L"OffSettingEnabled");
        add(L"Off", L"OffSettingEnabled");
        add(L"Bundled", L"PreInstall");
        const std::string before = "[ToolBar]\r\nToolBar1=On\r\nToolBar2=Bundled\r\n";
        const fs::path pluginsIni = WriteBytes(browser / L"prefs/plugins.ini", before);
        WriteBytes(browser / L"prefs/plugins.ini.old", "an older backup");
        const fs::path wide =
            WriteBytes(browser / L"styles/wide.ini", "[ToolBar]\r\nToolBar1=Off\r\nToolBar2=Home\r\n");

        // The current style, one without a file, a path and an empty name must all leave the tool
        // bar and the preference alone, as must the locked file below.
        for (const wchar_t* const unchanged : {L"default", L"missing", L"..\\styles\\wide", L""})
            NKavalonManager::ChangeStyle(unchanged);
        {
            const auto unreadable = Lock(wide);
            NKavalonManager::ChangeStyle(L"wide");
        }
        EXPECT_EQ(ReadBytes(pluginsIni), before);
        EXPECT_EQ(browser.Preference(L"Style"), L"default");

        NKavalonManager::ChangeStyle(L"wide");
        EXPECT_THAT(browser.ToolBar(), ElementsAre(L"On", L"Home"));
        // The backup now holds the tool bar from just before the change, so the older backup was
        // replaced.
        EXPECT_EQ(ReadBytes(browser / L"prefs/plugins.ini.old"), before);
        EXPECT_EQ(browser.Preference(L"Style"), L"wide");
    }));
}

TEST_F(ItemFiles, ARemovalIsMarkedOnlyWhenTheDefinitionWasMoved)
{
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        Extension plugin(L"Plugin", L"Notes");
        // Without an address, the request has to take its name from the file on disk, here "Own
        // Name.ka".
        plugin.properties[L"KaUri"] = L"";
        const fs::path definition = WriteBytes(browser / L"data/installed/plugins/Own Name.ka", plugin.Definition());
        NKavalonItemBase* const item = NKavalonManager::GetPluginManager()->GetItem(0);
        {
            const auto locked = Lock(definition);
            EXPECT_FALSE(item->RequestUninstall());
        }
        EXPECT_FALSE(item->IsUninstallPending() || item->IsRestartRequired());
        EXPECT_THAT(browser.FilesIn(L"data"), ElementsAre(L"installed/plugins/Own Name.ka"));

        {
            // The definition could be moved here, but the settings file cannot be written, so the
            // definition must end up in its old place.
            const auto unwritable = Lock(WriteBytes(browser / L"data/staging/UserSettingFolder.txt", ""));
            EXPECT_FALSE(item->RequestUninstall());
        }
        EXPECT_FALSE(item->IsUninstallPending() || item->IsRestartRequired());
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"installed/plugins/Own Name.ka", L"staging/UserSettingFolder.txt"));

        // The file system takes a waiting installation of this name for the request, which would take its place.
        {
            const fs::path staged = WriteBytes(browser / L"data/staging/plugins/Uninstall_Own Name.ka", "an update");
            EXPECT_FALSE(item->RequestUninstall());
            EXPECT_EQ(ReadBytes(staged), "an update");
            fs::remove(staged);
        }
        EXPECT_FALSE(item->IsUninstallPending() || item->IsRestartRequired());
        EXPECT_TRUE(fs::exists(definition));

        // The call returns false even though the removal is now marked, so success has to be read
        // from IsUninstallPending().
        EXPECT_FALSE(item->RequestUninstall());
        EXPECT_TRUE(item->IsUninstallPending() && item->IsRestartRequired());
        EXPECT_THAT(browser.FilesIn(L"data"),
                    ElementsAre(L"staging/UserSettingFolder.txt", L"staging/plugins/uninstall_Own Name.ka"));
    }));
}

// No Browser exists here. Start and end still report success, lists are empty, and null arguments
// are accepted.
TEST(InstallerWithoutHost, DoesNothing)
{
    EXPECT_TRUE(NKavalonManager::KavalonInitialize());
    NKavalonManager::ShowInstallLogDialog();
    NKavalonManager::ChangeStyle(nullptr);
    EXPECT_EQ(NKavalonManager::IsValidKpkUri(nullptr), NPK_INVALID);
    EXPECT_EQ(NKavalonManager::GetStyleManager()->GetCount(), 0u);
    EXPECT_TRUE(NKavalonManager::KavalonFinalize());
}

} // namespace
