#include "engine_fixture.h"

#include "installer/install_log.h"
#include "installer/install_steps.h"
#include "installer/kpk_archive.h"
#include "packer/sample_extensions.h"
#include "support/import_hook.h"

using namespace norvane;
using namespace support;
using standin::Extension;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The installation lies one folder down, so that what leaves it can be seen.
class Install : public testing::Test {
protected:
    Install() { fs::copy_file(product / L"styles/default.ini", product / L"prefs/plugins.ini"); }

    TempFolder outside;
    Product product{outside / L"product"};
};

TEST_F(Install, RefusesEveryPathThatLeavesTheRootsAndTouchesNothing)
{
    WriteBytes(outside / L"victim/file", "mine");
    WriteBytes(outside / L"product2/sub/file", "mine");
    WriteBytes(product / L"top", "mine");
    const auto before = Snapshot(outside.Path());

    const std::wstring paths[] = {
        L"top",
        L"bin/../top",
        L"../victim/file",
        L"bin/..\\..\\victim/file",
        L"../product2/sub/file",
        L"bin/.. /.. /victim/file",
        outside / L"victim/file",
        L"prefs/prefs.ini:stream",
        L"prefs/prefs.ini.",
        L"prefs/nul",
        L"prefs/con.txt/file",
        L"prefs/*.ini",
        L"prefs/sub/..",
        L"prefs/" + std::wstring(250, L'x'),
    };
    const struct {
        const wchar_t *section, *line;
    } steps[] = {{L"DelFile", L"Delete File Error: "},
                 {L"AddFolder", L"Add Folder Error: "},
                 {L"AddFile", L"Add File Error: "},
                 {L"PostInstall", L"Post Install Error: "}};

    for (const std::wstring& path : paths) {
        for (const auto& [section, line] : steps) {
            Extension hostile(L"Plugin", L"Hostile");
            hostile.lists[section] = {path};
            hostile.archiveEntries.resize(hostile.lists.count(L"AddFile"));
            EXPECT_FALSE(product.Install(hostile));
            EXPECT_THAT(product.TakeLog(), ElementsAre(line + path));
        }
    }
    EXPECT_EQ(Snapshot(outside.Path()), before);
}

TEST_F(Install, KnowsTwoRootsByTheirExactSpelling)
{
    product.host.folders[HostFolder::SecondInstallRoot] = L"D:\\Profiles\\users";
    EXPECT_TRUE(IsInsideInstallRoots(product / L"bin/a"));
    EXPECT_TRUE(IsInsideInstallRoots(L"D:/Profiles/a/b"));
    EXPECT_FALSE(IsInsideInstallRoots(L"D:/Profiles/a"));
    EXPECT_FALSE(IsInsideInstallRoots(L"D:/profiles/a/b"));
    EXPECT_FALSE(IsInsideInstallRoots(L""));
}

TEST_F(Install, PutsOnlyBinEntriesBesideTheProgramFolder)
{
    product.host.folders[HostFolder::Data] = outside / L"profile/data";
    product.host.folders[HostFolder::SecondInstallRoot] = outside / L"profile/users";
    fs::create_directories(outside / L"profile");

    EXPECT_TRUE(AddTargetFolder(L"bin/a") && AddTargetFolder(L"Bin/"));
    EXPECT_TRUE(fs::exists(product / L"bin/a"));
    EXPECT_TRUE(fs::exists(outside / L"profile/Bin"));
}

TEST_F(Install, EndsAtTheFirstFailingStepWithItsLine)
{
    const struct {
        const wchar_t *kind, *section;
        Texts entries;
        size_t archiveEntries;
        const wchar_t* line;
    } cases[] = {
        {L"Skin", L"DelFile", {L"skins/default"}, 0, L"Delete File Error: skins/default"},
        {L"Skin", L"AddFolder", {L"skins/a/b", L"skins/c"}, 0, L"Add Folder Error: skins/a/b"},
        {L"Skin", L"AddFile", {L"skins/default"}, 1, L"Add File Error: skins/default"},
        {L"Skin", L"AddFile", {L"skins/new/"}, 1, L"Add File Error: skins/new/"},
        {L"Skin", L"AddFile", {L"<protected>"}, 1, L"Add File Error: <protected>"},
        {L"Skin", L"AddFile", {L"skins/one", L"skins/two"}, 1, L"Add File Error: skins/two"},
        {L"Skin", L"AddFile", {}, 1, L"Kpk File Count Error"},
        {L"Skin", L"AddStyle", {L"ToolBar", L"ToolBar/X"}, 0, L"Add Style Error: ToolBar"},
        {L"Skin", L"AddMenu", {L"F.xml/%n"}, 0, L"Add Menu Error: F.xml/%n"},
        {L"Skin", L"PostInstall", {L"bin/a.fx"}, 0, L"Invalid Ka File (Post Install) Error: bin/a.fx"},
        {L"Plugin", L"PostInstall", {L"bin/missing.fx"}, 0, L"Post Install Error: bin/missing.fx"},
        {L"Plugin", L"PostInstall", {L"bin/no-export.fx"}, 0, L"Post Install Error: bin/no-export.fx"},
    };
    fs::copy_file(ExecutablePath().replace_filename(L"Duza.ro"), product / L"bin/no-export.fx");
    WriteBytes(*TemporaryEntryPath(1), "left by an earlier archive");
    const auto before = Snapshot(product.root);

    for (const auto& [kind, section, entries, archiveEntries, line] : cases) {
        Extension broken(kind, L"Broken");
        broken.lists[section] = entries;
        broken.archiveEntries.resize(archiveEntries);
        EXPECT_FALSE(product.Install(broken));
        EXPECT_THAT(product.TakeLog(), ElementsAre(line));
    }
    EXPECT_TRUE(fs::remove(product / L"skins/one")) << "nothing is undone";
    fs::remove(product / L"data/staging/skins");
    EXPECT_EQ(Snapshot(product.root), before);
}

TEST_F(Install, CountsOnlyTheStepsThatPutSomethingOfItsOwnInPlace)
{
    const fs::path fragments = product / L"resources/menus/languages/default/english";
    WriteBytes(fragments / L"Known.xml", R"(<fragment><item action="Exit"/></fragment>)");
    WriteBytes(fragments / L"New.xml", R"(<fragment><item action="New"/></fragment>)");
    const struct {
        const wchar_t *section, *entry;
        bool placed;
    } cases[] = {
        {L"DelFile", L"bin/old/file", false},  {L"AddFolder", L"bin/old", false},
        {L"AddFolder", L"bin/new", true},      {L"AddFile", L"bin/old/file", true},
        {L"AddStyle", L"ToolBar/Back", false}, {L"AddStyle", L"ToolBar/New", true},
        {L"AddMenu", L"Known.xml", false},     {L"AddMenu", L"New.xml", true},
    };
    for (const auto& [section, entry, placed] : cases) {
        WriteBytes(product / L"bin/old/file", "old");
        Extension update(L"Plugin", L"Update");
        if (section == std::wstring_view(L"AddFile"))
            update.AddFile(entry, "new");
        else
            update.lists[section] = {entry};
        update.lists[L"PostInstall"] = {L"bin/missing.fx"};
        NKaInfo info;
        ASSERT_TRUE(info.Load(update.Stage(product / L"data/staging")));
        EXPECT_FALSE(info.InstallExtension());
        EXPECT_EQ(info.HasPlacedSomething(), placed) << section << L" " << entry;
        EXPECT_TRUE(info.FinishStaged(true));
    }
}

TEST_F(Install, KeepsStagedNamesInsideTheirFolders)
{
    const fs::path victim = WriteBytes(product / L"data/victim.kpk", standin::PackArchive({}));
    const auto load = [&](const std::string& properties) {
        NKaInfo info;
        info.Load(WriteBytes(product / L"data/staging/plugins/a.ka", "[Property]\nProductKind=Plugin\n" + properties));
        return info;
    };

    for (const std::string name : {"/..\\..\\victim.kpk", "/", "", "/.gz", "/...gz"}) {
        const NKaInfo info = load("KpkUri=" + name + "\nKaUri=" + name.substr(0, name.find(".gz")));
        EXPECT_FALSE(info.InstallExtension()) << name;
        EXPECT_TRUE(info.FinishStaged(false)) << name;
        EXPECT_TRUE(fs::remove(product / L"data/installed/plugins/a.ka")) << name;
    }
    EXPECT_EQ(ReadBytes(victim), standin::PackArchive({}));
    EXPECT_THAT(Snapshot(product / L"data/staging"), ElementsAre(testing::Key(L"plugins/")));
}

TEST_F(Install, OfADamagedArchiveIsLoggedAndLeavesNoEntry)
{
    Extension skin = standin::SampleSkin();
    skin.properties[L"KpkUri"] += L".gz";
    const fs::path definition = skin.Stage(product / L"data/staging");
    WriteBytes(product / L"data/staging/skins/Dusk.kpk", "1\na\nCheckSum=2");
    {
        InstallLog log;
        NKaInfo info(&log);
        EXPECT_FALSE(info.InstallExtension() || info.UninstallExtension() || info.FinishStaged(true)) << "not loaded";
        EXPECT_TRUE(info.Load(definition));
        EXPECT_FALSE(info.InstallExtension());
    }
    EXPECT_THAT(product.TakeLog(),
                ElementsAre(L"Kpk File Unpack Error: " + (product / L"data/staging/").native() + L"skins/Dusk.kpk"));
    EXPECT_THAT(Snapshot(product / L"temp"), IsEmpty());
}

TEST_F(Install, NeverTakesADefinitionThatIsOutOfReachForAnEmptyOne)
{
    Extension skin(L"Skin", L"Vanishing");
    skin.lists[L"DelFile"] = {L"data/staging/skins/Vanishing.ka"};
    NKaInfo info;
    ASSERT_TRUE(info.Load(skin.Stage(product / L"data/staging")));
    EXPECT_FALSE(info.InstallExtension());

    const auto lock = Lock(info.Path());
    EXPECT_FALSE(NKaInfo().Load(info.Path()));
    EXPECT_FALSE(info.InstallExtension());
    EXPECT_FALSE(info.UninstallExtension());
}

using Uninstall = Install;

/// What Windows answers for a link, full or not. Wine refuses.
BOOL WINAPI RemoveAnyFolder(const wchar_t*)
{
    return TRUE;
}

TEST_F(Uninstall, LeavesAFolderThatTheUserHasLinkedElsewhere)
{
    WriteBytes(outside / L"plugins/other.fx", "");
    ASSERT_TRUE(LinkFolder(product / L"bin/linked", outside / L"plugins"));
    const ImportHook windows("RemoveDirectoryW", RemoveAnyFolder);
    EXPECT_FALSE(RemoveTargetFolder(L"bin/linked"));
    EXPECT_FALSE(RemoveTargetFolder(L"bin/linked/"));
    EXPECT_TRUE(RemoveTargetFolder(L"skins/default"));
}

TEST_F(Uninstall, StopsOnlyAtTheModuleCallAndAtTheMenus)
{
    const struct {
        const wchar_t *kind, *section, *entry, *line;
        bool goesOn;
    } cases[] = {
        {L"Skin", L"PreUninstall", L"bin/a.fx", L"Invalid Ka File (Pre Uninstall) Error: bin/a.fx", false},
        {L"Plugin", L"PreUninstall", L"bin/a.fx", L"Pre Uninstall Error: bin/a.fx", false},
        {L"Plugin", L"AddMenu", L"F.xml/x", L"Add Menu Error: F.xml/x", false},
        {L"Plugin", L"AddFile", L"../victim/file", L"Delete File Error: ../victim/file", true},
        {L"Plugin", L"AddStyle", L"ToolBar", L"Delete Style Error: ToolBar", true},
    };
    const fs::path victim = WriteBytes(outside / L"victim/file", "mine");
    for (const auto& [kind, section, entry, line, goesOn] : cases) {
        Extension broken(kind, L"Broken");
        broken.lists[section] = {entry};
        broken.lists[L"DelFile"] = {L"prefs/prefs.ini"};
        broken.lists[L"AddFolder"] = {L"bin/own"};
        broken.AddFile(L"bin/own/file", "");
        WriteBytes(product / L"bin/own/file", "");
        WriteBytes(product / L"data/installed/Broken.ka", broken.Definition());

        EXPECT_FALSE(product.Uninstall(L"Broken.ka"));
        EXPECT_THAT(product.TakeLog(), ElementsAre(line));
        EXPECT_EQ(fs::exists(product / L"bin/own"), !goesOn) << entry;
    }
    EXPECT_TRUE(fs::exists(victim) && fs::exists(product / L"prefs/prefs.ini"));
}

TEST_F(Uninstall, TellsWhetherAFailureLeftSomethingForALaterTry)
{
    const struct {
        const wchar_t *section, *entry, *locked;
        bool left;
    } cases[] = {
        {L"AddFile", L"../victim/file", nullptr, false}, {L"AddFile", L"bin/own/file", L"bin/own/file", true},
        {L"AddStyle", L"ToolBar", nullptr, false},       {L"AddStyle", L"ToolBar/Back", L"prefs/plugins.ini", true},
        {L"PreUninstall", L"bin/a.fx", nullptr, true},   {L"AddMenu", L"F.xml/x", nullptr, true},
    };
    WriteBytes(outside / L"victim/file", "mine");
    for (const auto& [section, entry, locked, left] : cases) {
        Extension broken(L"Plugin", L"Broken");
        broken.lists[section] = {entry};
        WriteBytes(product / L"bin/own/file", "");
        NKaInfo info;
        ASSERT_TRUE(info.Load(WriteBytes(product / L"data/installed/Broken.ka", broken.Definition())));
        // Open for reading only, so that it is the change that fails.
        const auto lock = locked ? Lock(product / locked, FILE_SHARE_READ) : nullptr;
        EXPECT_FALSE(info.UninstallExtension());
        EXPECT_EQ(info.HasLeftSomething(), left) << section << L" " << entry;
    }
}

TEST_F(Uninstall, LeavesAMenuCopyThatCannotBeReadAndEditsTheOthers)
{
    WriteBytes(product / L"resources/menus/languages/default/english/F.xml",
               R"(<fragment><item action="X"/></fragment>)");
    const std::string menu = R"(<menubar><item action="X"/><item action="Y"/></menubar>)";
    const fs::path copies[] = {product.Menu(L"english", L"compact"), product.Menu(L"english", L"default"),
                               product.Menu(L"english", L"other")};
    for (const fs::path& copy : copies)
        WriteBytes(copy, menu);
    Extension plugin(L"Plugin", L"Menus");
    plugin.lists[L"AddMenu"] = {L"F.xml"};
    WriteBytes(product / L"data/installed/Menus.ka", plugin.Definition());

    auto locked = Lock(copies[1]);
    EXPECT_TRUE(product.Uninstall(L"Menus.ka"));
    locked.reset();
    EXPECT_THAT(product.TakeLog(), ElementsAre(L"Read Menu File Error: " + copies[1].native()));
    EXPECT_EQ(ReadBytes(copies[1]), menu);
    for (const fs::path& copy : {copies[0], copies[2]})
        EXPECT_THAT(ReadBytes(copy), Not(HasSubstr(R"("X")"))) << copy;
}

} // namespace
