/*
 * Runs installs, removals and the record of failed starts against real files in a temporary
 * product folder, then compares log lines, return values and what lies on disk. Most tests build a
 * definition with Extension and pass it through Product or straight to NKaInfo, which they use
 * when they need to ask it more than the result. The tests of the record also make one file
 * operation after another fail, or end a child process before it. The cases of a table share one
 * product, so a pass has to restore what an earlier one used up.
 */
#include "engine_fixture.h"

#include <norvane/installer/kavalon_manager.h>

#include "installer/install_log.h"
#include "installer/install_steps.h"
#include "installer/kpk_archive.h"
#include "installer/work_record.h"
#include "packer/sample_extensions.h"
#include "support/failing_step.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <sstream>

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
    // Gives the user's list the default styles, so that "ToolBar/Back" is already there for the
    // style cases.
    Install() { fs::copy_file(product / L"styles/default.ini", product / L"prefs/plugins.ini"); }

    // Must stand before product, whose folder is built from it; destruction runs the other way, so
    // TMP is put back first.
    TempFolder outside;
    Product product{outside / L"product"};
};

TEST_F(Install, RefusesEveryPathThatLeavesTheRootsAndTouchesNothing)
{
    WriteBytes(outside / L"victim/file", "mine");
    WriteBytes(outside / L"product2/sub/file", "mine");
    WriteBytes(product / L"top", "mine");
    // Taken of the outer folder, so that a change beside the product shows as well as one within
    // it.
    const auto before = Snapshot(outside.Path());

    // Several entries aim at one way of comparing paths. "../product2/sub/file" begins with the
    // same letters as the product folder, so a plain text prefix would let it in. Windows drops
    // trailing dots and spaces, which turns ".. " into ".." and "prefs.ini." into "prefs.ini". A
    // colon names a stream, "nul" and "con" are devices, and "prefs/sub/.." is "prefs" itself. The
    // last has 256 characters before the product folder is put in front, which takes it past
    // MAX_PATH.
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
            // The count is 1 for the "AddFile" section and 0 for the others, so the archive
            // matches the list and the refusal can't come from a wrong number of files.
            hostile.archiveEntries.resize(hostile.lists.count(L"AddFile"));
            EXPECT_FALSE(product.Install(hostile));
            // The path is logged as the definition spells it, not in a resolved form.
            EXPECT_THAT(product.TakeLog(), ElementsAre(line + path));
        }
    }
    EXPECT_EQ(Snapshot(outside.Path()), before);
}

TEST_F(Install, KnowsTwoRootsByTheirExactSpelling)
{
    // Paths count from the parent of this folder, here "D:\Profiles", and need a folder and a name
    // below it: "a/b" passes, "a" alone does not. Either slash will do, but "profiles" with a
    // small letter is another spelling and is refused.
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

    // The comparison with "bin" is exact, so "bin/a" goes into the product while "Bin/" counts as
    // some other folder and lands in "profile", the parent of the two host folders set above.
    EXPECT_TRUE(AddTargetFolder(L"bin/a") && AddTargetFolder(L"Bin/"));
    EXPECT_TRUE(fs::exists(product / L"bin/a"));
    EXPECT_TRUE(fs::exists(outside / L"profile/Bin"));
}

TEST_F(Install, EndsAtTheFirstFailingStepWithItsLine)
{
    // Where a case lists two entries, the first failure ends the install: "ToolBar" is logged and
    // "ToolBar/X" is not. With "skins/one" and "skins/two" but one archive entry, the first file
    // is put in place and the second has nothing to take. An empty list with one archive entry is
    // the opposite mismatch and gets a line of its own. A skin may not call a module at all, which
    // is why its "PostInstall" line differs from that of a plug-in.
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
    // A stale temporary entry must not be taken for the missing one of a case that lists more
    // files than its archive holds.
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
    // Staging the skins made this folder after the snapshot was taken. fs::remove takes a folder
    // only when it is empty, so this also shows that no staged file was left behind.
    fs::remove(product / L"data/staging/skins");
    EXPECT_EQ(Snapshot(product.root), before);
}

TEST_F(Install, CountsOnlyTheStepsThatPutSomethingOfItsOwnInPlace)
{
    const fs::path fragments = product / L"resources/menus/languages/default/english";
    // "Exit" is a command the menu already has, so adding this fragment changes nothing, while
    // "New" below is a real addition.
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
        // Written again for each case, because the "DelFile" case deletes it and the "AddFile"
        // case replaces it.
        WriteBytes(product / L"bin/old/file", "old");
        Extension update(L"Plugin", L"Update");
        // A file needs an archive entry beside its line in the list. Replacing the old file counts
        // as placing something, whereas asking for a folder that exists does not.
        if (section == std::wstring_view(L"AddFile"))
            update.AddFile(entry, "new");
        else
            update.lists[section] = {entry};
        // The missing module makes every install fail after the step under test, so
        // HasPlacedSomething is asked about a broken install.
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
    // A valid archive, so that following the first name below would succeed and be noticed. From
    // "data/staging/plugins", the part "..\..\victim.kpk" leads to "data/victim.kpk".
    const fs::path victim = WriteBytes(product / L"data/victim.kpk", standin::PackArchive({}));
    // Writes the properties by hand and ignores the result of Load, since the names are meant to
    // be odd.
    const auto load = [&](const std::string& properties) {
        NKaInfo info;
        info.Load(WriteBytes(product / L"data/staging/plugins/a.ka", "[Property]\nProductKind=Plugin\n" + properties));
        return info;
    };

    // KaUri is the name up to ".gz", or all of it when there is none. "/.gz" thus gives "/", and
    // "/...gz" gives "/..", which would be the parent folder if it were used as a file name.
    for (const std::string name : {"/..\\..\\victim.kpk", "/", "", "/.gz", "/...gz"}) {
        const NKaInfo info = load("KpkUri=" + name + "\nKaUri=" + name.substr(0, name.find(".gz")));
        EXPECT_FALSE(info.InstallExtension()) << name;
        EXPECT_TRUE(info.FinishStaged(false)) << name;
        // The definition is installed under the name of its own file, "a.ka", whatever KaUri says.
        // Removing it also clears the way for the next name.
        EXPECT_TRUE(fs::remove(product / L"data/installed/plugins/a.ka")) << name;
    }
    EXPECT_EQ(ReadBytes(victim), standin::PackArchive({}));
    // The empty "plugins" folder is left; neither the definitions nor anything made from the odd
    // names may remain.
    EXPECT_THAT(Snapshot(product / L"data/staging"), ElementsAre(testing::Key(L"plugins/")));
}

TEST_F(Install, OfADamagedArchiveIsLoggedAndLeavesNoEntry)
{
    Extension skin = standin::SampleSkin();
    // The definition names "Dusk.kpk.gz", but the staged file and the log line below go without
    // the suffix.
    skin.properties[L"KpkUri"] += L".gz";
    const fs::path definition = skin.Stage(product / L"data/staging");
    // Replaces the archive after staging, so the definition stays good and the unpacking is what
    // fails.
    WriteBytes(product / L"data/staging/skins/Dusk.kpk", "1\na\nCheckSum=2");
    {
        InstallLog log;
        NKaInfo info(&log);
        // All three calls run, since || goes on as long as each one returns false.
        EXPECT_FALSE(info.InstallExtension() || info.UninstallExtension() || info.FinishStaged(true)) << "not loaded";
        EXPECT_TRUE(info.Load(definition));
        EXPECT_FALSE(info.InstallExtension());
    }
    // Comes after the inner block, which ends the log, and before the look into "temp", because
    // TakeLog deletes the log file.
    EXPECT_THAT(product.TakeLog(),
                ElementsAre(L"Kpk File Unpack Error: " + (product / L"data/staging/").native() + L"skins/Dusk.kpk"));
    EXPECT_THAT(Snapshot(product / L"temp"), IsEmpty());
}

TEST_F(Install, NeverTakesADefinitionThatIsOutOfReachForAnEmptyOne)
{
    Extension skin(L"Skin", L"Vanishing");
    // The definition lists itself for deletion, so it disappears during its own install. The steps
    // after that must report failure and not read the absent file as one with empty lists.
    skin.lists[L"DelFile"] = {L"data/staging/skins/Vanishing.ka"};
    NKaInfo info;
    ASSERT_TRUE(info.Load(skin.Stage(product / L"data/staging")));
    EXPECT_FALSE(info.InstallExtension());

    // While the path is held, neither a fresh NKaInfo nor the one loaded earlier can read it, and
    // both have to say so.
    const auto lock = Lock(info.Path());
    EXPECT_FALSE(NKaInfo().Load(info.Path()));
    EXPECT_FALSE(info.InstallExtension());
    EXPECT_FALSE(info.UninstallExtension());
}

using Uninstall = Install;

/// What Windows answers for a link, full or not. Wine refuses.
BOOL WINAPI RemoveAnyFolder(const wchar_t*)
{
    // Reports success but removes nothing, so a caller that relies on this answer alone would take
    // a linked folder for removed.
    return TRUE;
}

TEST_F(Uninstall, LeavesAFolderThatTheUserHasLinkedElsewhere)
{
    WriteBytes(outside / L"plugins/other.fx", "");
    ASSERT_TRUE(LinkFolder(product / L"bin/linked", outside / L"plugins"));
    // Replaces the call until the end of the test. The ordinary folder in the last line is
    // accepted through the same replacement, so the two refusals before it come from the link. The
    // trailing slash must make no difference.
    const ImportHook windows("RemoveDirectoryW", RemoveAnyFolder);
    EXPECT_FALSE(RemoveTargetFolder(L"bin/linked"));
    EXPECT_FALSE(RemoveTargetFolder(L"bin/linked/"));
    EXPECT_TRUE(RemoveTargetFolder(L"skins/default"));
}

/// A file that is no module, which no start could ever load; a module that another program holds, which a later start
/// may load; and a menu fragment that another program holds.
constexpr wchar_t kUnloadable[] = L"bin/unloadable.fx";
constexpr wchar_t kHeldModule[] = L"bin/held.fx";
constexpr wchar_t kHeldFragment[] = L"resources/menus/languages/default/english/F.xml";

TEST_F(Uninstall, StopsOnlyAtAModuleCallOrAMenuThatALaterStartMayManage)
{
    // goesOn tells whether the files and folders are still removed after the logged failure.
    // "F.xml/x" fails because of the entry itself and would fail at every start, so the removal
    // goes on; "F.xml" fails while its fragment is held, which may pass, so the removal stops and
    // keeps everything for a later try.
    const struct {
        const wchar_t *kind, *section, *entry, *line;
        bool goesOn;
    } cases[] = {
        {L"Skin", L"PreUninstall", L"bin/a.fx", L"Invalid Ka File (Pre Uninstall) Error: bin/a.fx", true},
        {L"Plugin", L"PreUninstall", L"bin/a.fx", L"Pre Uninstall Error: bin/a.fx", true},
        {L"Plugin", L"PreUninstall", L"bin/no-export.fx", L"Pre Uninstall Error: bin/no-export.fx", true},
        {L"Plugin", L"PreUninstall", kUnloadable, L"Pre Uninstall Error: bin/unloadable.fx", true},
        {L"Plugin", L"PreUninstall", kHeldModule, L"Pre Uninstall Error: bin/held.fx", false},
        {L"Plugin", L"AddMenu", L"F.xml/x", L"Add Menu Error: F.xml/x", true},
        {L"Plugin", L"AddMenu", L"F.xml", L"Add Menu Error: F.xml", false},
        {L"Plugin", L"AddFile", L"../victim/file", L"Delete File Error: ../victim/file", true},
        {L"Plugin", L"AddStyle", L"ToolBar", L"Delete Style Error: ToolBar", true},
    };
    const fs::path victim = WriteBytes(outside / L"victim/file", "mine");
    fs::copy_file(ExecutablePath().replace_filename(L"Duza.ro"), product / L"bin/no-export.fx");
    fs::copy_file(ExecutablePath().replace_filename(L"Duza.ro"), product / kHeldModule);
    WriteBytes(product / kUnloadable, "not a module");
    WriteBytes(product.Menu(), R"(<menubar><item action="X"/></menubar>)");
    const auto held = Lock(WriteBytes(product / kHeldFragment, R"(<fragment><item action="X"/></fragment>)"));
    const auto heldModule = Lock(product / kHeldModule);
    for (const auto& [kind, section, entry, line, goesOn] : cases) {
        Extension broken(kind, L"Broken");
        broken.lists[section] = {entry};
        // This list belongs to the install. A removal that followed it would delete "prefs.ini",
        // which the last line of the test looks for.
        broken.lists[L"DelFile"] = {L"prefs/prefs.ini"};
        broken.lists[L"AddFolder"] = {L"bin/own"};
        broken.AddFile(L"bin/own/file", "");
        // Puts the plug-in's own file back, since the cases that go on have removed it with its
        // folder.
        WriteBytes(product / L"bin/own/file", "");
        WriteBytes(product / L"data/installed/Broken.ka", broken.Definition());

        EXPECT_FALSE(product.Uninstall(L"Broken.ka"));
        EXPECT_THAT(product.TakeLog(), ElementsAre(line));
        // "bin/own" shows how far the removal came: gone if it went on, still there if it stopped
        // at the failure.
        EXPECT_EQ(fs::exists(product / L"bin/own"), !goesOn) << entry;
    }
    EXPECT_TRUE(fs::exists(victim) && fs::exists(product / L"prefs/prefs.ini"));
}

TEST_F(Uninstall, TellsWhetherAFailureLeftSomethingForALaterTry)
{
    // locked is null where nothing is held. The held constants are compared by address further
    // down, so the table has to use the constants themselves and not literals with the same text.
    const struct {
        const wchar_t *section, *entry, *locked;
        bool left;
    } cases[] = {
        {L"AddFile", L"../victim/file", nullptr, false},   {L"AddFile", L"bin/own/file", L"bin/own/file", true},
        {L"AddStyle", L"ToolBar", nullptr, false},         {L"AddStyle", L"ToolBar/Back", L"prefs/plugins.ini", true},
        {L"PreUninstall", L"bin/a.fx", nullptr, false},    {L"PreUninstall", kUnloadable, nullptr, false},
        {L"PreUninstall", kHeldModule, kHeldModule, true}, {L"AddMenu", L"F.xml/x", nullptr, false},
        {L"AddMenu", L"F.xml", kHeldFragment, true},
    };
    WriteBytes(outside / L"victim/file", "mine");
    WriteBytes(product / kUnloadable, "not a module");
    fs::copy_file(ExecutablePath().replace_filename(L"Duza.ro"), product / kHeldModule);
    WriteBytes(product.Menu(), R"(<menubar><item action="X"/></menubar>)");
    WriteBytes(product / kHeldFragment, R"(<fragment><item action="X"/></fragment>)");
    for (const auto& [section, entry, locked, left] : cases) {
        Extension broken(L"Plugin", L"Broken");
        broken.lists[section] = {entry};
        WriteBytes(product / L"bin/own/file", "");
        NKaInfo info;
        ASSERT_TRUE(info.Load(WriteBytes(product / L"data/installed/Broken.ka", broken.Definition())));
        // Open for reading only, so that it is the change that fails; a fragment and a module are only read.
        const unsigned sharing = locked == kHeldFragment || locked == kHeldModule ? 0 : FILE_SHARE_READ;
        // Taken after the definition is loaded and kept to the end of the pass, so that it covers
        // both the removal and the question that follows.
        const auto lock = locked ? Lock(product / locked, sharing) : nullptr;
        EXPECT_FALSE(info.UninstallExtension());
        // Something is left only if a later start could do better: a locked file may be free by
        // then, but "../victim/file" will be refused again.
        EXPECT_EQ(info.HasLeftSomething(), left) << section << L" " << entry;
    }
}

TEST_F(Uninstall, LeavesAMenuCopyThatCannotBeReadAndEditsTheOthers)
{
    WriteBytes(product / L"resources/menus/languages/default/english/F.xml",
               R"(<fragment><item action="X"/></fragment>)");
    const std::string menu = R"(<menubar><item action="X"/><item action="Y"/></menubar>)";
    // The copy that gets locked is the middle one, so an edited third copy shows that the work
    // goes on behind it.
    const fs::path copies[] = {product.Menu(L"english", L"compact"), product.Menu(L"english", L"default"),
                               product.Menu(L"english", L"other")};
    for (const fs::path& copy : copies)
        WriteBytes(copy, menu);
    Extension plugin(L"Plugin", L"Menus");
    plugin.lists[L"AddMenu"] = {L"F.xml"};
    WriteBytes(product / L"data/installed/Menus.ka", plugin.Definition());

    auto locked = Lock(copies[1]);
    EXPECT_TRUE(product.Uninstall(L"Menus.ka"));
    // Released before the test reads the copy itself.
    locked.reset();
    EXPECT_THAT(product.TakeLog(), ElementsAre(L"Read Menu File Error: " + copies[1].native()));
    EXPECT_EQ(ReadBytes(copies[1]), menu);
    for (const fs::path& copy : {copies[0], copies[2]})
        EXPECT_THAT(ReadBytes(copy), Not(HasSubstr(R"("X")"))) << copy;
}

} // namespace

/// What the start-up keeps from one start to the next, for staged files of any name.
class WorkRecord : public Install {
protected:
    fs::path Staged(const std::wstring& name) const { return product / L"data/staging/plugins" / name; }
    fs::path File() const { return product / L"data/KavalonState.ini"; }
};

TEST_F(WorkRecord, KeepsAKeyOfAnyLetters)
{
    // The names hold characters that mean something in an INI file, "=", ";", "[" and "]", and
    // letters beyond ASCII, one of which takes two wchar_t. A reader that splits at the first "="
    // would cut "uninstall_a=b.ka" short.
    const std::wstring names[] = {L"uninstall_メモ.ka", L"uninstall_a=b.ka", L"uninstall_Ünïcode ; [x].ka",
                                  L"uninstall_\U00020BB7野家.ka"};
    for (int count = 1; const std::wstring& name : names)
        EXPECT_TRUE(KeepFailedStarts(Staged(name), count++)) << Staged(name);
    for (int count = 1; const std::wstring& name : names)
        EXPECT_EQ(FailedStarts(Staged(name)), count++) << Staged(name);

    {
        // The call is on record for the length of this block. Another entry is rewritten
        // meanwhile, and the end of the block has to take the call off the record again.
        const CallUnderWay call(Staged(names[1]), L"Pre Uninstall Error: bin/a=b.fx");
        EXPECT_TRUE(KeepFailedStarts(Staged(names[2]), 0));
    }
    EXPECT_EQ(TakeUnfinishedCall(Staged(names[1])), std::nullopt) << "the call returned";
    // A count of 0 removes an entry, and removing the last one removes the file.
    for (const std::wstring& name : names)
        EXPECT_TRUE(KeepFailedStarts(Staged(name), 0));
    EXPECT_FALSE(fs::exists(File())) << "there only while it says something";
}

TEST_F(WorkRecord, ReadsWhatEarlierBuildsWroteAndKeepsIt)
{
    // The byte order mark, the blank line and the spaces around the second "=" and at the end of
    // its value are part of what must be understood; the value comes back trimmed.
    const std::wstring earlier = L"\xFEFF[Failed Starts]\r\n" + Staged(L"uninstall_a.ka").native() +
                                 L"=2\r\n\r\n[Unfinished Calls]\r\n" + Staged(L"b.ka").native() +
                                 L" = Post Install Error: bin/b.fx \r\n";
    // A wchar_t has two bytes on Windows, so the text is stored as UTF-16 and the mark becomes the
    // bytes FF FE.
    WriteBytes(File(), std::string(reinterpret_cast<const char*>(earlier.data()), earlier.size() * 2));
    // Writing comes first, so the reads below show that the older entries outlived a rewrite of
    // the whole file.
    EXPECT_TRUE(KeepFailedStarts(Staged(L"uninstall_c.ka"), 1));
    EXPECT_EQ(FailedStarts(Staged(L"UNINSTALL_A.KA")), 2) << "keys are paths";
    EXPECT_EQ(TakeUnfinishedCall(Staged(L"b.ka")), L"Post Install Error: bin/b.fx");
    EXPECT_EQ(FailedStarts(Staged(L"uninstall_c.ka")), 1);
    EXPECT_EQ(ReadBytes(File()).substr(0, 2), "\xFF\xFE");
}

TEST_F(WorkRecord, IsOldOrNewWhicheverFileStepFails)
{
    const fs::path kept = Staged(L"uninstall_kept.ka"), changed = Staged(L"uninstall_changed.ka");
    // 2 changes an entry and 0 removes it.
    for (const int count : {2, 0}) {
        int failures = 0;
        // Step 0 makes the first file operation fail, step 1 the second, and so on. The loop ends
        // at the first step that lies beyond the work, where nothing was struck.
        for (int step = 0;; ++step) {
            ASSERT_TRUE(KeepFailedStarts(kept, 1) && KeepFailedStarts(changed, 1));
            const std::string before = ReadBytes(File());
            // Held in an optional so that it can be ended before the checks, whose own file
            // operations would otherwise be counted. HasStruck has to be asked before that.
            std::optional<FailingStep> failing(step);
            const bool done = KeepFailedStarts(changed, count);
            const bool struck = failing->HasStruck();
            failing.reset();

            EXPECT_EQ(FailedStarts(kept), 1) << "step " << step;
            // The return value must tell the truth: true goes with the new count, false with the
            // old one. A strike need not make the call fail, so the two are kept apart.
            EXPECT_EQ(FailedStarts(changed), done ? count : 1) << "step " << step;
            if (!done) {
                EXPECT_EQ(ReadBytes(File()), before) << "step " << step;
            }
            failures += !done;
            if (!struck)
                break;
        }
        EXPECT_GE(failures, 2) << "the new file is written and put in place";
    }
}

namespace {

/// Runs `body` in a process of its own that ends before the file operation that the step counts, for each step in
/// turn until the work ends by itself. The body gets the step and then `argument`; `prepare` comes before each run and
/// `check` after it.
void EndAtEachStep(Installation::Body body, const std::wstring& argument, const std::function<void()>& prepare,
                   const std::function<void(int step)>& check)
{
    const Installation installation;
    int step = 0;
    // The exit code starts as kEndedByStep to let the first run begin. A run that gets through
    // returns 0, which ends the loop after its check.
    for (DWORD exitCode = FailingStep::kEndedByStep; exitCode == FailingStep::kEndedByStep; ++step) {
        prepare();
        // The child reads "step argument", for example "3 2 " followed by the folder.
        const HANDLE process = installation.Start(body, std::to_wstring(step) + L' ' + argument);
        WaitForSingleObject(process, INFINITE);
        GetExitCodeProcess(process, &exitCode);
        CloseHandle(process);
        // Some other exit code means that the body failed by itself, and then the remaining steps
        // say nothing.
        ASSERT_TRUE(exitCode == 0 || exitCode == FailingStep::kEndedByStep) << "step " << step << ": " << exitCode;
        check(step);
    }
    // step now counts the runs, including the last one that was not struck, so 3 means at least
    // two strikes.
    EXPECT_GE(step, 3) << "the work was struck at several steps";
}

/// Inside such a body: the step, a number, and the folder of a product.
struct StepArgument {
    StepArgument()
    {
        // Two numbers come first and the rest of the line is the folder, read with getline because
        // it may contain spaces. std::ws skips the one that separates it from the number.
        std::wistringstream in(BodyArgument());
        in >> step >> number;
        std::wstring folder;
        std::getline(in >> std::ws, folder);
        product = folder;
        // The test's temporary folder holds the product, and so the direct route may write there. The product that
        // started this process has made its own the temporary one.
        SetEnvironmentVariableW(L"TMP", product.parent_path().c_str());
    }
    int step = 0;
    int number = 0;
    fs::path product;
};

/// Keeps a count for a file of the product that its argument names, and ends at the step.
void KeepAndEndAtTheStep()
{
    // The order matters: the argument sets TMP before Product reads it, and the step starts last,
    // so the file operations of setting up are not counted.
    const StepArgument argument;
    const Product product(argument.product);
    const FailingStep ending(argument.step, FailingStep::Strike::EndsTheProcess);
    EXPECT_TRUE(KeepFailedStarts(product / L"data/staging/plugins/uninstall_changed.ka", argument.number));
}

/// Asks for the removal of the only plug-in of the product that its argument names, and ends at the step.
void RequestRemovalAndEndAtTheStep()
{
    // As above, the product and the manager do their file work before the step begins to count,
    // which leaves the operations of RequestUninstall.
    const StepArgument argument;
    const Product product(argument.product);
    NKavalonItemBase* const item = NKavalonManager::GetPluginManager()->GetItem(0);
    ASSERT_TRUE(item);
    const FailingStep ending(argument.step, FailingStep::Strike::EndsTheProcess);
    item->RequestUninstall();
}

} // namespace

TEST_F(WorkRecord, IsOldOrNewWhereverItsWriterIsKilled)
{
    const fs::path kept = Staged(L"uninstall_kept.ka"), changed = Staged(L"uninstall_changed.ka");
    for (const int count : {2, 0}) {
        EndAtEachStep(
            KeepAndEndAtTheStep, std::to_wstring(count) + L' ' + product.root.native(),
            [&] { ASSERT_TRUE(KeepFailedStarts(kept, 1) && KeepFailedStarts(changed, 1)); },
            [&](int step) {
                EXPECT_EQ(FailedStarts(kept), 1) << "step " << step << ", count " << count;
                // A killed writer can leave either state, but nothing between them. For a count of
                // 0, the new state is the absent entry, which reads as 0.
                EXPECT_THAT(FailedStarts(changed), testing::AnyOf(1, count)) << "step " << step;
                // The next writer finds it whole, and loses nothing of it.
                EXPECT_TRUE(KeepFailedStarts(changed, 3));
                // Checked again after that writer, in case it built on something half-written.
                EXPECT_EQ(FailedStarts(kept), 1) << "step " << step;
            });
    }
}

TEST_F(WorkRecord, IsForgottenForANewRemovalRequestBeforeItComesWhereverItIsKilled)
{
    const fs::path installed = product / L"data/installed/plugins/Notes.ka";
    // The name that the installed "Notes.ka" gets when its removal is requested, in the folder for
    // staged plug-ins.
    const std::wstring request = *KindFolderPath(HostFolder::Staging, ProductKind::Plugin) + L"uninstall_Notes.ka";
    const std::string definition = Extension(L"Plugin", L"Notes").Definition();
    // The 0 fills the place of the number, which this body does not use.
    EndAtEachStep(
        RequestRemovalAndEndAtTheStep, L"0 " + product.root.native(),
        [&] {
            // The last run may have moved the definition here, so each run starts with it
            // installed and no request.
            fs::remove(request);
            WriteBytes(installed, definition);
            // An earlier request of that name, which failed at two starts.
            ASSERT_TRUE(KeepFailedStarts(request, 2));
        },
        [&](int step) {
            // Wherever the process ends, the definition must be in one place or the other, or the
            // plug-in could neither run nor be removed.
            EXPECT_TRUE(fs::exists(installed) || fs::exists(request)) << "step " << step;
            if (fs::exists(request)) {
                // The old count has to go before the request appears. In the other order, a
                // process killed in between would leave a new request that starts with two
                // failures.
                EXPECT_EQ(FailedStarts(request), 0) << "step " << step;
            }
        });
    // The last run was not struck, so the request has fully taken the place of the installed
    // definition.
    EXPECT_TRUE(fs::exists(request) && !fs::exists(installed));
}

/// A plug-in whose commands "X" and "Y" come from the fragments "A.xml" and "B.xml".
class UninstallMenus : public Uninstall {
protected:
    UninstallMenus()
    {
        WriteBytes(Fragment(L"A.xml"), R"(<fragment><item action="X"/></fragment>)");
        WriteBytes(Fragment(L"B.xml"), R"(<fragment><item action="Y"/></fragment>)");
        Extension plugin(L"Plugin", L"Menus");
        // "B.xml/first" also names a place in the menu, so the removal has to find the fragment in
        // front of the slash.
        plugin.lists[L"AddMenu"] = {L"A.xml", L"B.xml/first"};
        WriteBytes(product / L"data/installed/Menus.ka", plugin.Definition());
    }

    fs::path Fragment(const wchar_t* name) const
    {
        return product / L"resources/menus/languages/default/english" / name;
    }

    // "Z" comes from neither fragment and must outlive the removal.
    const std::string withCommands = R"(<menubar><item action="X"/><item action="Y"/><item action="Z"/></menubar>)";
};

TEST_F(UninstallMenus, WriteOnlyTheCopiesThatChangeAndPassOverOnesThatCannotBeWritten)
{
    const std::string without = R"(<menubar><item action="Z"/></menubar>)";
    const fs::path readOnly = WriteBytes(product.Menu(L"english", L"compact"), without);
    // On Windows this sets the read-only attribute, so an attempt to write the copy would fail and
    // add a second line to the log. The copy has none of the commands and so needs no writing.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    const fs::path held = WriteBytes(product.Menu(L"english", L"default"), withCommands);
    const fs::path free = WriteBytes(product.Menu(L"japanese", L"default"), withCommands);

    // Others may still read the copy, so the removal gets as far as writing it before it fails.
    auto lock = Lock(held, FILE_SHARE_READ);
    EXPECT_TRUE(product.Uninstall(L"Menus.ka"));
    lock.reset();
    EXPECT_THAT(product.TakeLog(), ElementsAre(L"Write Menu File Error: " + held.native()));
    EXPECT_EQ(ReadBytes(readOnly), without);
    EXPECT_EQ(ReadBytes(held), withCommands);
    EXPECT_THAT(ReadBytes(free), HasSubstr(R"("Z")"));
    EXPECT_THAT(ReadBytes(free), Not(AnyOf(HasSubstr(R"("X")"), HasSubstr(R"("Y")"))));
}

TEST_F(UninstallMenus, PassOverAHostThatHasNoFoldersOfMenus)
{
    const fs::path copy = WriteBytes(product.Menu(L"english"), withCommands);
    // One folder at a time is taken out of the host's answers and put back after the removal.
    for (const unsigned folder : {HostFolder::MenuFragments, HostFolder::Program}) {
        const fs::path answered = product.host.folders.at(folder);
        product.host.folders.erase(folder);
        {
            // NKaInfo is used directly, because Product::Uninstall would delete the definition
            // that the second pass needs and does not pass on HasLeftSomething.
            InstallLog log;
            NKaInfo info(&log);
            ASSERT_TRUE(info.Load(product / L"data/installed/Menus.ka"));
            EXPECT_FALSE(info.UninstallExtension()) << folder;
            EXPECT_FALSE(info.HasLeftSomething()) << "no start could do more, " << folder;
        }
        product.host.folders[folder] = answered;
        // Both entries are logged, so the first failure does not keep the second from being tried.
        EXPECT_THAT(product.TakeLog(), ElementsAre(L"Add Menu Error: A.xml", L"Add Menu Error: B.xml/first"));
        EXPECT_EQ(ReadBytes(copy), withCommands);
    }
}

TEST_F(UninstallMenus, LeaveEveryCopyAsItWasWhenTheyFail)
{
    const fs::path copies[] = {WriteBytes(product.Menu(L"english"), withCommands),
                               WriteBytes(product.Menu(L"japanese"), withCommands)};
    // "A.xml" can still be read, so "X" could be taken out. The copies must stay whole all the
    // same, which means that every fragment is read before the first copy is written.
    const auto held = Lock(Fragment(L"B.xml"));
    EXPECT_FALSE(product.Uninstall(L"Menus.ka"));
    EXPECT_THAT(product.TakeLog(), ElementsAre(L"Add Menu Error: B.xml/first"));
    for (const fs::path& copy : copies)
        EXPECT_EQ(ReadBytes(copy), withCommands) << copy;
}
