#include "engine_fixture.h"

#include <norvane/os/helper_protocol.h>

#include <aclapi.h>

#include <thread>

#include "installer/install_log.h"
#include "installer/install_steps.h"
#include "installer/preference_files.h"
#include "installer/style_settings.h"
#include "packer/sample_extensions.h"
#include "support/desktop.h"
#include "support/failing_step.h"
#include "support/installation.h"

using namespace norvane;
using namespace support;
using standin::Extension;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

namespace {

Route GivenRoute()
{
    return static_cast<Route>(std::stoi(BodyArgument()));
}

/// The installation that the process runs in, on the route that it was given.
struct RoutedProduct : Product {
    RoutedProduct() : Product(InstallationRoot(), GivenRoute() == Route::Direct)
    {
        EXPECT_EQ(route->GetKind(), GivenRoute());
    }

    std::optional<FileRoute> route{std::in_place};
};

/// A process keeps its route, so each test runs in one of its own.
class RouteTest : public testing::TestWithParam<Route> {
protected:
    testing::AssertionResult Run(Installation::Body body, Route route = GetParam())
    {
        SetUpFiles(installation.Root());
        WriteBytes(installation.Bin() / L"Brisvel.local", "");
        installation.PoseAs(route == Route::Plain ? L"winxp" : L"win7");
        return installation.Run(body, std::to_wstring(static_cast<int>(route)));
    }

    /// The helper's commands so far, by their numbers.
    std::vector<int> HelperCommands() const
    {
        std::vector<int> commands;
        std::istringstream log(ReadBytes(helperLog));
        for (std::string line; std::getline(log, line);)
            commands.push_back(std::stoi(line));
        return commands;
    }

    Installation installation;
    const fs::path helperLog = WriteBytes(installation.Bin() / L"Ve.log", "");
};

std::string RouteName(const testing::TestParamInfo<Route>& route)
{
    return std::array{"Plain", "Direct", "Helper"}[static_cast<int>(route.param)];
}

/// Whether another process of the user could take the turn at the shared files now. Asked from a thread of its own,
/// since the thread that has the turn would get it again.
bool IsTheTurnFree()
{
    bool free = false;
    std::thread([&] {
        const UniqueKernelHandle turn(CreateMutexW(nullptr, FALSE, L"NORVANE_BRISVEL_SHARED_FILES"));
        const DWORD result = WaitForSingleObject(turn.get(), 0);
        free = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        if (free)
            ReleaseMutex(turn.get());
    }).join();
    return free;
}

using EveryRoute = RouteTest;
INSTANTIATE_TEST_SUITE_P(On, EveryRoute, testing::Values(Route::Plain, Route::Direct, Route::Helper), RouteName);

TEST_P(EveryRoute, InstallsUpdatesAndUninstallsLeavingOnlyProtectedFiles)
{
    fs::copy_file(ExecutablePath().replace_filename(L"Sample.fx"), installation.Root() / L"Sample.fx");
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        WriteBytes(product / L"bin/obsolete.txt", "");
        const fs::path note = product / L"users/Sample.txt";
        const auto programFiles = [&] {
            auto files = Snapshot(product.root);
            std::erase_if(files, [](const auto& file) {
                return file.first.starts_with(L"users/") || file.first == L"bin/Ve.log";
            });
            return files;
        };
        auto expected = programFiles();

        Extension plugin = standin::SamplePlugin(product / L"Sample.fx");
        plugin.lists[L"DelFile"] = {L"bin/obsolete.txt"};
        plugin.lists[L"AddFolder"].push_back(L"bin/plugins/sub/");
        plugin.AddFile(L"bin/plugins/sub/data.txt", "one");
        plugin.AddFile(L"<protected>bin/kept.txt", "kept");
        ASSERT_TRUE(product.Install(plugin)) << testing::PrintToString(product.TakeLog());

        plugin.lists.erase(L"DelFile");
        plugin.archiveEntries[3] = "two";
        plugin.properties[L"Version"] = L"2";
        ASSERT_TRUE(product.Install(plugin)) << testing::PrintToString(product.TakeLog());
        EXPECT_EQ(ReadBytes(product / L"bin/plugins/sub/data.txt"), "two");
        EXPECT_EQ(ReadBytes(product / L"data/installed/plugins/Sample.ka"), plugin.Definition());
        EXPECT_THAT(product.StyleList(), ElementsAre(L"Back", L"Forward", L"Reload", L"Sample.CountClick", L"Home"));
        EXPECT_THAT(ReadBytes(product.Menu(L"japanese")), HasSubstr("クリックを数える"));
        EXPECT_TRUE(fs::exists(note));

        EXPECT_TRUE(product.Uninstall(L"plugins/Sample.ka"));
        EXPECT_THAT(ReadBytes(product.Menu(L"japanese")), testing::Not(HasSubstr("plugin")));
        EXPECT_THAT(product.StyleList(), ElementsAre(L"Back", L"Forward", L"Reload", L"Home"));
        EXPECT_FALSE(fs::exists(note));
        fs::remove(product / L"prefs/plugins.ini");
        expected.erase(L"bin/obsolete.txt");
        expected[L"bin/kept.txt"] = "kept";
        EXPECT_THAT(programFiles(), testing::ContainerEq(expected));
    }));
    EXPECT_EQ(HelperCommands().empty(), GetParam() != Route::Helper);
}

TEST_P(EveryRoute, FailsTheStepWhoseFileIsOutOfReachAndKeepsThatFile)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        Extension style = standin::SampleStyle();
        style.lists[L"AddStyle"] = {L"ToolBar/X/first"};
        ASSERT_TRUE(product.Install(style));
        const auto styles = Snapshot(product / L"styles");
        const fs::path target = product / L"styles/Minimal.ini";
        style.archiveEntries = {"newer"};
        {
            const auto lock = Lock(target);
            EXPECT_FALSE(product.Install(style));
            EXPECT_FALSE(DeleteTargetFile(L"styles/Minimal.ini"));
        }
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_FALSE(product.Install(style));
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_THAT(product.TakeLog(), Texts(2, L"Add File Error: styles/Minimal.ini"));
        EXPECT_EQ(Snapshot(product / L"styles"), styles);

        const auto installed = Snapshot(product / L"data/installed");
        style.properties[L"Version"] = L"2";
        NKaInfo staged;
        staged.Load(style.Stage(product / L"data/staging"));
        for (const fs::path locked : {fs::path(staged.Path()), product / L"data/installed/styles/Minimal.ka"}) {
            const auto lock = Lock(locked);
            EXPECT_FALSE(staged.FinishStaged(false)) << locked;
        }
        EXPECT_EQ(Snapshot(product / L"data/installed"), installed);

        // Open for reading only, so that it is the write that fails.
        auto reader = Lock(product / L"prefs/plugins.ini", FILE_SHARE_READ);
        EXPECT_FALSE(AddStyleEntry(L"ToolBar/Y"));
        EXPECT_FALSE(RemoveStyleEntry(L"ToolBar/X"));
        reader.reset();
        EXPECT_THAT(product.StyleList(), ElementsAre(L"X", L"Back", L"Forward", L"Reload", L"Home"));

        EXPECT_FALSE(AddTargetFolder(L"styles/a/b"));
        EXPECT_FALSE(RemoveTargetFolder(L"styles/"));
        EXPECT_EQ(DeleteTargetFile(L"styles/absent.ini"), GivenRoute() != Route::Plain);
    }));
}

TEST_P(EveryRoute, CallsAnElevatedExportInTheHelperFromVistaOn)
{
    fs::copy_file(ExecutablePath().replace_filename(L"Sample.fx"), installation.Bin() / L"Sample.fx");
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        EXPECT_TRUE(RunPostInstall(L"<elevation>bin/Sample.fx"));
        EXPECT_TRUE(fs::exists(product / L"users/Sample.txt"));
        EXPECT_TRUE(RunPreUninstall(L"<elevation>bin/Sample.fx"));
        EXPECT_FALSE(fs::exists(product / L"users/Sample.txt"));

        fs::create_directory(product / L"users/Sample.txt");
        EXPECT_FALSE(RunPostInstall(L"bin/Sample.fx")) << "the export's own answer counts";
    }));

    std::vector<int> commands = HelperCommands();
    std::erase(commands, NVE_QUIT);
    EXPECT_EQ(commands, (GetParam() == Route::Plain ? std::vector<int>()
                                                    : std::vector<int>{NVE_POST_INSTALL, NVE_PRE_UNINSTALL}));
}

TEST_P(EveryRoute, MakesMissingPreferenceFilesAnewAfterAYes)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        fs::remove_all(product / L"prefs");
        WriteBytes(product / L"styles/brisvel.ini", "[S]");
        WriteBytes(product / L"boost/a/b/cache", "");
        WriteBytes(product / L"boost/cache", "");
        Texts messages;
        const DialogWatch user([&](HWND box) {
            messages.push_back(MessageOf(box));
            // A user may leave a box open for long, and another installation must not wait for that.
            EXPECT_TRUE(IsTheTurnFree()) << messages.back();
            PressButton(box, GetDlgItem(box, IDYES) ? IDYES : IDOK);
        });

        EXPECT_TRUE(EnsurePluginsIni());
        EXPECT_THAT(
            Snapshot(product / L"prefs"),
            ElementsAre(Pair(L"plugins.ini", "[S]"),
                        Pair(L"prefs.ini", "# Brisvel Plugin Settings - prefs.ini\r\n# DO NOT EDIT THIS FILE!!\r\n"
                                           "\r\n[General]\r\nLanguage=(auto)\r\nSkin=(auto)\r\nStyle=brisvel\r\n")));
        EXPECT_FALSE(fs::exists(product / L"boost"));
        EXPECT_THAT(Snapshot(product / L"temp"), IsEmpty());

        messages.clear();
        fs::remove(product / L"prefs/plugins.ini");
        fs::remove(product / L"styles/brisvel.ini");
        EXPECT_FALSE(EnsurePluginsIni());
        EXPECT_EQ(messages, Texts(GivenRoute() == Route::Plain, L"Cannot default style file"));
    }));
}

TEST_P(EveryRoute, CopiesReadOnlyFilesAndDeletesTreesWithoutEnteringLinks)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        const fs::path style = product / L"styles/default.ini";
        const fs::path list = WriteBytes(product / L"prefs/plugins.ini", "");
        for (const fs::path& file : {style, list})
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(product.route->Copy(style, list) && RemoveStyleEntry(L"ToolBar/Home"));
        EXPECT_THAT(product.StyleList(), ElementsAre(L"Back", L"Forward", L"Reload"));

        const fs::path own = WriteBytes(product / L"boost/a/own", "");
        ASSERT_TRUE(LinkFolder(product / L"boost/a/link", product / L"skins"));
        ASSERT_TRUE(LinkFolder(product / L"link", product / L"skins"));
        DeleteFolderTree(product / L"boost/");
        DeleteFolderTree(product / L"link/");
        EXPECT_FALSE(fs::exists(own));
        EXPECT_TRUE(fs::exists(product / L"skins/default/skin.ini"));
        EXPECT_FALSE(DeleteFolderTree(product / L"missing/"));
    }));
}

using OwnRoutes = RouteTest;
INSTANTIATE_TEST_SUITE_P(On, OwnRoutes, testing::Values(Route::Plain, Route::Direct), RouteName);

TEST_P(OwnRoutes, LeaveTheOldOrTheNewFileWholeWhicheverStepFails)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        const fs::path source = product / L"temp/source";
        const fs::path target = product / L"bin/own/target";
        for (const auto replace : {&FileRoute::Replace, &FileRoute::Copy}) {
            int failures = 0;
            for (bool struck = true; struck;) {
                WriteBytes(source, "new");
                WriteBytes(target, "old");
                std::optional<FailingStep> failing(failures);
                const bool done = (*product.route.*replace)(source, target);
                struck = failing->HasStruck();
                failing.reset();

                ASSERT_NE(done, struck) << "step " << failures;
                EXPECT_THAT(Snapshot(target.parent_path()), ElementsAre(Pair(L"target", done ? "new" : "old")));
                EXPECT_EQ(fs::exists(source), !done || replace == &FileRoute::Copy);
                failures += struck;
            }
            EXPECT_GE(failures, 5) << "one file is opened and flushed, two are moved, and one is deleted";
        }
    }));
}

/// Windows gives a copy its full size before it fills it.
BOOL WINAPI BreakOffCopying(const wchar_t* source, const wchar_t* target, BOOL)
{
    WriteBytes(target, std::string(fs::file_size(source), '\0'));
    return FALSE;
}

TEST_P(OwnRoutes, PutNoCopyInPlaceThatBrokeOff)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        const fs::path target = WriteBytes(product / L"bin/own/target", "old");
        const ImportHook failing("CopyFileW", BreakOffCopying);
        EXPECT_FALSE(product.route->Copy(product / L"styles/default.ini", target));
        EXPECT_THAT(Snapshot(target.parent_path()), ElementsAre(Pair(L"target", "old")));
    }));
}

/// The files that were given the rights that their folders pass on, and nothing else, relative to the product.
Texts s_vecInheriting;
decltype(&SetNamedSecurityInfoW) s_fnSetSecurity;

DWORD WINAPI RecordInheritance(LPWSTR name, SE_OBJECT_TYPE type, SECURITY_INFORMATION parts, PSID owner, PSID group,
                               PACL dacl, PACL sacl)
{
    ACL_SIZE_INFORMATION size = {};
    const bool empty = dacl && GetAclInformation(dacl, &size, sizeof size, AclSizeInformation) && size.AceCount == 0;
    if (type == SE_FILE_OBJECT && parts == (DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION) &&
        empty && !owner && !group && !sacl)
        s_vecInheriting.push_back(fs::path(name).lexically_relative(InstallationRoot()).generic_wstring());
    return s_fnSetSecurity(name, type, parts, owner, group, dacl, sacl);
}

// Wine keeps no access lists, so it is the request that shows.
TEST_P(OwnRoutes, GiveAFileFromAnotherFolderTheRightsOfItsNewOne)
{
    EXPECT_TRUE(Run([] {
        const RoutedProduct product;
        const ImportHook inheritance("SetNamedSecurityInfoW", RecordInheritance);
        s_fnSetSecurity = inheritance.Original<decltype(SetNamedSecurityInfoW)>();
        Extension style = standin::SampleStyle();
        for (int version = 1; version <= 2; ++version) {
            style.properties[L"Version"] = std::to_wstring(version);
            ASSERT_TRUE(product.Install(style));
            EXPECT_THAT(std::exchange(s_vecInheriting, {}),
                        ElementsAre(L"styles/Minimal.ini", L"data/installed/styles/Minimal.ka"))
                << version;
        }
        EXPECT_TRUE(product.route->Replace(product / L"styles/Minimal.ini", product / L"styles/Other.ini"));
        EXPECT_THAT(s_vecInheriting, IsEmpty()) << "a file that stays in its folder keeps its rights";
    }));
}

using OneRoute = RouteTest;

TEST_F(OneRoute, WithoutItsHelperTouchesNothing)
{
    fs::remove(installation.Bin() / L"Ve.exe");
    EXPECT_TRUE(Run(
        [] {
            const RoutedProduct product;
            NKaInfo info;
            info.Load(standin::SampleSkin().Stage(product / L"data/staging"));
            const auto before = Snapshot(product.root);
            EXPECT_FALSE(info.InstallExtension() || info.UninstallExtension() || info.FinishStaged(true) ||
                         info.ApplyStyles(true) || AddStyleEntry(L"S/X") || AddTargetFolder(L"skins/default") ||
                         DeleteTargetFile(L"prefs/prefs.ini") || DeleteFolderTree(product / L"skins/"));
            EXPECT_EQ(Snapshot(product.root), before);
        },
        Route::Unavailable));
}

TEST_F(OneRoute, ThroughTheHelperMovesNoListThatItCannotMoveWhole)
{
    EXPECT_TRUE(Run(
        [] {
            const RoutedProduct product;
            const std::string list = "[S]\r\nS1=A\r\nS2=" + std::string(300, 'L') + "\r\nS3=B\r\n";
            const fs::path file = WriteBytes(product / L"prefs/plugins.ini", list);
            EXPECT_FALSE(AddStyleEntry(L"S/X/first"));
            EXPECT_EQ(ReadBytes(file), list);
        },
        Route::Helper));
}

TEST_F(OneRoute, ThroughTheHelperStopsAtTheFirstWriteThatFails)
{
    EXPECT_TRUE(Run(
        [] {
            const RoutedProduct product;
            const fs::path file = WriteBytes(product / L"prefs/plugins.ini", "[S]\r\nS1=A\r\nS2=B\r\n");
            const auto reader = Lock(file, FILE_SHARE_READ);
            EXPECT_FALSE(AddStyleEntry(L"S/X/first"));
        },
        Route::Helper));
    EXPECT_EQ(std::ranges::count(HelperCommands(), NVE_WRITE_PROFILE_STRING), 1) << "a second one would overwrite B";
}

/// Takes a spare name beside "staged.ka" in the installation, as a staging does, and writes it to the file "spare-"
/// and the body's argument there once the other process has taken one too.
void TakeSpareNameTogether()
{
    const fs::path root = InstallationRoot();
    const std::wstring self = BodyArgument(), partner = self == L"a" ? L"b" : L"a";
    const std::wstring name = SpareName(root / L"staged.ka");
    WriteBytes(root / (L"taken-" + self), "");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(root / (L"taken-" + partner)); }));
    WriteBytes(root / (L"spare-" + self), fs::path(name).filename().string());
}

TEST(SpareNames, OfTwoProcessesThatStageTogetherDiffer)
{
    const Installation installation;
    const HANDLE both[] = {installation.Start(TakeSpareNameTogether, L"a"),
                           installation.Start(TakeSpareNameTogether, L"b")};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), WAIT_OBJECT_0);
    for (const HANDLE process : both)
        CloseHandle(process);
    const std::string first = ReadBytes(installation.Root() / L"spare-a");
    EXPECT_THAT(first, testing::StartsWith("~Kavalon"));
    EXPECT_NE(first, ReadBytes(installation.Root() / L"spare-b"));
}

TEST_F(OneRoute, BeforeVistaLogsBesideTheExecutable)
{
    EXPECT_TRUE(Run([] { InstallLog().WriteLine(L"a"); }, Route::Plain));
    EXPECT_EQ(fs::file_size(installation.Bin() / L"KavalonTmp.log"), 6u);
}

} // namespace
