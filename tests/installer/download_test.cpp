#include "browser.h"

using namespace support;
using namespace testing;
using standin::Extension;

namespace {

using Download = BrowserTest;
using JapaneseDownload = BrowserTest;

Extension With(Extension extension, const std::wstring& key, const std::wstring& value)
{
    extension.properties[key] = value;
    return extension;
}

Extension Plugin()
{
    return {L"Plugin", L"Notes"};
}

const std::wstring kConfirmation =
    L"question: Are You Sure To Install Notes?\nThis Extension's Safety Has Been Secured By Norvane Inc.";

/// Where the site keeps a file of that name.
std::wstring OnSite(const std::wstring& name)
{
    const std::wstring address = Plugin().DefinitionAddress();
    return address.substr(0, address.rfind(L'/') + 1) + name;
}

TEST_F(Download, StagesBothFilesListsTheItemAndAsksTheHostToRestart)
{
    browser.onDialog = [&](HWND dialog) {
        if (GetDlgItem(dialog, Restart)) {
            EXPECT_EQ(TextOf(dialog), L"Brisvel");
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, Restart));
        }
    };
    const Extension plugin = With(Plugin(), L"KpkUri", Plugin().properties[L"KpkUri"] + L".gz");
    EXPECT_TRUE(browser.Download(plugin, {Yes, Restart}));

    EXPECT_THAT(browser.TakeSeen(),
                ElementsAre(kConfirmation, L"panel:  Downloading...", L"panel: Download Completed",
                            L"restart: The plug-in will be installed when Brisvel next starts.\r\nRestart now?"));
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.ka", L"plugins/Notes.kpk"));
    EXPECT_TRUE(GetFileAttributesW((browser / L"data/staging").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(browser.WasAskedToRestart());
    EXPECT_EQ(browser.Preference(L"Skin"), L"default");
    EXPECT_FALSE(NKavalonManager::GetRestartInfomation(nullptr, nullptr));

    NKavalonItemBase* const item = ItemNamed(NKavalonManager::GetPluginManagerNotInit(), L"Notes");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsRestartRequired() && item->IsInstallPending() && !item->IsUninstallPending());
}

TEST_F(Download, ChecksTheLevelAndTheApplicationBeforeItAsks)
{
    const std::wstring refusal = L"box: This Extension Can Not Install In This Version.\n";
    const std::wstring wrongLevel = refusal + L"Update the Client.";
    const struct {
        Extension extension;
        std::wstring seen;
    } cases[] = {
        {With(Plugin(), L"Spec", L"99"), wrongLevel},
        {With(Plugin(), L"Spec", L"250"), kConfirmation},
        {With({L"Skin", L"Notes"}, L"Spec", L"101"), wrongLevel},
        {{L"Gadget", L"Notes"}, wrongLevel},
        {With(Plugin(), L"Application", L"BRISVEL"), kConfirmation},
        {With(Plugin(), L"Application", L"brisvel2"), refusal + L"Work On Valid Client."},
        {With(Plugin(), L"BrisvelVersion", L"3000211"), kConfirmation},
    };
    for (const auto& [extension, seen] : cases) {
        EXPECT_TRUE(browser.Download(extension, seen == kConfirmation ? std::deque{No} : std::deque<Answer>()));
        EXPECT_THAT(browser.TakeSeen(), ElementsAre(seen));
        EXPECT_THAT(browser.FilesIn(L"temp"), IsEmpty());
    }
    EXPECT_THAT(browser.FilesIn(L"data"), IsEmpty());
}

TEST_F(Download, RefusesAddressesThatNameNoDefinition)
{
    const std::wstring site = Plugin().DefinitionAddress().substr(0, Plugin().DefinitionAddress().rfind(L'/') + 1);
    const std::wstring invalid = L"box: Invalid URL of Kavalon Archive File.\nTell to Developers.";
    const std::pair<std::wstring, std::wstring> cases[] = {
        {site, invalid},
        {site + L"..\\bin\\Notes.ka", invalid},
        {site + L"nul.ka", invalid},
        {site + L"Missing.ka", L"box: Can Not Get Kavalon Defined File."},
    };
    for (const auto& [address, seen] : cases) {
        EXPECT_TRUE(NKavalonManager::Download(address.c_str(), NPK_TRUSTED));
        EXPECT_THAT(browser.TakeSeen(), ElementsAre(seen)) << address;
    }
    EXPECT_THAT(browser.site.Requests(), SizeIs(1));

    EXPECT_TRUE(browser.Download(With(Plugin(), L"KaUri", L"http://elsewhere.example/Notes.ka"), {}));
    EXPECT_THAT(browser.TakeSeen(), IsEmpty());
    EXPECT_THAT(browser.site.Requests(), SizeIs(1));
}

TEST_F(Download, OffersTheDownloadPageWhenTheHostIsTooOld)
{
    const Extension plugin = With(Plugin(), L"BrisvelVersion", L"3000212");
    EXPECT_TRUE(browser.Download(plugin, {No}));
    EXPECT_THAT(browser.TakeSeen(),
                ElementsAre(L"question: Notes Can Not Install In This Version.\nWork On Valid Brisvel 6."));
    EXPECT_THAT(browser.host.openedAddresses, IsEmpty());

    EXPECT_TRUE(browser.Download(plugin, {Yes}));
    EXPECT_THAT(browser.host.openedAddresses, ElementsAre(L"https://www.norvane.example/brisvel/download/"));
    EXPECT_THAT(browser.FilesIn(L"data"), IsEmpty());
}

TEST_F(Download, AsksOnlyWhetherToOverwriteUnlessTheVersionIsNewer)
{
    browser.Register(With(Plugin(), L"Version", L"2"));
    EXPECT_TRUE(browser.Download(With(Plugin(), L"Version", L"3"), {No}));
    EXPECT_THAT(browser.TakeSeen(), ElementsAre(kConfirmation));

    EXPECT_TRUE(browser.Download(With(Plugin(), L"Version", L"2"), {Yes, Later}));
    EXPECT_EQ(browser.TakeSeen().at(0),
              L"question: The latest Notes is already installed.\nWould you want to overwrite?");
    EXPECT_THAT(browser.FilesIn(L"data/staging"), Contains(L"plugins/Notes.ka"));
    EXPECT_FALSE(browser.WasAskedToRestart());
}

TEST_F(Download, AQuestionThatWasNotAnsweredCountsAsNo)
{
    const HWND gone = TestWindow();
    browser.host.mainWindow = gone;
    EXPECT_TRUE(browser.Download(Plugin(), {}));
    EXPECT_THAT(browser.FilesIn(L"data"), IsEmpty());

    browser.host.mainWindow = browser.window;
    const ImportHook noRestartDialog(
        "DialogBoxParamW", +[](HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC procedure, LPARAM object) WINAPI {
            return name == MAKEINTRESOURCEW(104) ? -1 : DialogBoxParamW(module, name, owner, procedure, object);
        });
    EXPECT_TRUE(browser.Download(standin::SampleSkin(), {Yes}));
    EXPECT_FALSE(browser.WasAskedToRestart());
    EXPECT_EQ(browser.Preference(L"Skin"), L"default");
}

TEST_F(Download, AFailedStagingIsToldAndLeavesNothingBehind)
{
    const std::wstring noArchive = L"box: Can Not Get Kavalon Archive File.\nInstall Extension Failed.";
    const fs::path other = WriteBytes(browser / L"data/staging/plugins/Other.ka", "staged earlier");
    const auto expectFailure = [&](const Extension& plugin, const std::wstring& seen) {
        EXPECT_FALSE(browser.Download(plugin, {Yes}));
        EXPECT_EQ(browser.TakeSeen().back(), seen);
        EXPECT_THAT(browser.FilesIn(L"data/staging"), ElementsAre(L"plugins/Other.ka"));
        EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), IsEmpty());
    };

    expectFailure(With(Plugin(), L"KpkUri", L"http://a.example/Other.ka"), noArchive);
    expectFailure(With(Plugin(), L"KpkUri", L"http://a.example/..\\Notes.kpk"), noArchive);

    browser.onDialog = [&](HWND) { browser.site.ServeError(Narrow(Plugin().ArchiveAddress()), 500); };
    expectFailure(Plugin(), noArchive);

    fs::create_directory(browser / L"data/staging/plugins/Notes.ka");
    expectFailure(Plugin(), L"box: Can Not Get ka File.\n Install Failed.");
}

TEST_F(Download, RefusesADefinitionNamedLikeARemovalRequest)
{
    const std::wstring refusal = L" Can Not Be Installed: Its Name Marks A Removal.\nTell to Developers.";
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"uninstall_Notes.ka", L"box: uninstall_Notes.ka" + refusal},
        {L"UnInstall_Notes.ka", kConfirmation},
        {L"tool_uninstall_Notes.ka", kConfirmation},
    };
    for (const auto& [name, seen] : cases) {
        EXPECT_TRUE(browser.Download(With(Plugin(), L"KaUri", OnSite(name)),
                                     seen == kConfirmation ? std::deque{No} : std::deque<Answer>()));
        EXPECT_THAT(browser.TakeSeen(), ElementsAre(seen)) << name;
    }
    EXPECT_THAT(browser.site.Requests(), SizeIs(2)) << "only those without the mark were fetched";
    EXPECT_THAT(browser.FilesIn(L"data"), IsEmpty());
}

TEST_F(Download, TakesTheMarkInAnotherCaseForANameUnlessARemovalOfThatNameWaits)
{
    const Extension plugin = With(Plugin(), L"KaUri", OnSite(L"UnInstall_Notes.ka"));
    const fs::path request = WriteBytes(browser / L"data/staging/plugins/uninstall_Notes.ka", "a request");
    EXPECT_FALSE(browser.Download(plugin, {Yes}));
    EXPECT_EQ(browser.TakeSeen().back(), L"box: Can Not Install This Extension Now: A Removal Of The Same Name Is "
                                         L"Waiting.\nInstall It After The Next Start.");
    EXPECT_THAT(browser.FilesIn(L"data/staging"), ElementsAre(L"plugins/uninstall_Notes.ka"));
    EXPECT_EQ(ReadBytes(request), "a request");

    fs::remove(request);
    EXPECT_TRUE(browser.Download(plugin, {Yes, Later}));
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.kpk", L"plugins/UnInstall_Notes.ka"));
}

TEST_F(Download, KeepsWhatAnEarlierOneStagedUntilItHasAllItsOwnFiles)
{
    Extension notes = Plugin();
    notes.AddFile(L"bin/notes.txt", "first");
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));
    const auto staged = Snapshot(browser / L"data/staging");

    notes.properties[L"Version"] = L"2";
    notes.archiveEntries = {"second"};
    browser.onDialog = [&](HWND) { browser.site.ServeError(Narrow(notes.ArchiveAddress()), 500); };
    EXPECT_FALSE(browser.Download(notes, {Yes}));
    EXPECT_EQ(Snapshot(browser / L"data/staging"), staged);

    browser.onDialog = nullptr;
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));
    EXPECT_EQ(ReadBytes(browser / L"data/staging/plugins/Notes.ka"), notes.Definition());
    EXPECT_EQ(ReadBytes(browser / L"data/staging/plugins/Notes.kpk"), notes.Archive());
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.ka", L"plugins/Notes.kpk"));
}

TEST_F(Download, LeavesAnArchiveNameToTheStagedExtensionThatHasIt)
{
    Extension notes = With(Plugin(), L"KpkUri", OnSite(L"notes/pack.kpk"));
    notes.AddFile(L"bin/notes.txt", "notes");
    Extension tools = With({L"Plugin", L"Tools"}, L"KpkUri", OnSite(L"tools/pack.kpk.gz"));
    tools.AddFile(L"bin/tools.txt", "tools");
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));
    const auto staged = Snapshot(browser / L"data/staging");

    EXPECT_FALSE(browser.Download(tools, {Yes}));
    EXPECT_EQ(browser.TakeSeen().back(), L"box: Another Extension Waiting To Be Installed Has An Archive Of The Same "
                                         L"Name.\nInstall This One After The Next Start.");
    EXPECT_EQ(Snapshot(browser / L"data/staging"), staged);
    EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), ElementsAre(L"Notes"));
}

TEST_F(Download, TakesAwayTheArchiveOfTheStagedVersionThatItReplaces)
{
    Extension notes = With(Plugin(), L"KpkUri", OnSite(L"notes/first.kpk"));
    notes.AddFile(L"bin/notes.txt", "first");
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));

    notes = With(notes, L"KpkUri", OnSite(L"notes/second.kpk.gz"));
    notes.properties[L"Version"] = L"2";
    EXPECT_TRUE(browser.Download(notes, {Yes, Later}));
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.ka", L"plugins/second.kpk"));
}

TEST_F(Download, IsNotCompletedWithoutARecordOfTheSettingFolder)
{
    const fs::path record = WriteBytes(browser / L"data/staging/UserSettingFolder.txt", "*1C:\\earlier\\\n");
    const auto locked = Lock(record);
    EXPECT_FALSE(browser.Download(Plugin(), {Yes}));
    EXPECT_THAT(browser.TakeSeen(),
                ElementsAre(kConfirmation, L"panel:  Downloading...",
                            L"box: Can Not Write UserSettingFolder.txt.\nInstall Extension Failed."));
    EXPECT_THAT(browser.FilesIn(L"data/staging"), ElementsAre(L"UserSettingFolder.txt"));
    EXPECT_THAT(NamesIn(NKavalonManager::GetPluginManager()), IsEmpty());
}

TEST_F(Download, AViewThatShowsTheNoticeGetsItsTextsUntilTheNextDownload)
{
    const std::wstring hostilePattern = L"%s %s%n%999999d" + std::wstring(2000, L'x');
    browser.host.sibling.Properties()->Set(L"string.Kavalon.ini.InstallerRestartDialogMessage", hostilePattern.c_str());
    browser.host.ui.viewShowsRestartNotice = true;
    EXPECT_TRUE(browser.Download(standin::SampleSkin(), {Yes}));
    EXPECT_FALSE(browser.WasAskedToRestart());
    EXPECT_EQ(browser.Preference(L"Skin"), L"Dusk");

    for (int i = 0; i < 2; ++i) {
        NAllocString button, message;
        ASSERT_TRUE(
            NKavalonManager::GetRestartInfomation(button.ReleaseAndGetAddress(), message.ReleaseAndGetAddress()));
        EXPECT_STREQ(button.c_str(), L"Restart now");
        EXPECT_THAT(std::wstring(message.c_str()), AllOf(StartsWith(L"Brisvel "), SizeIs(1023)));
    }
    NKavalonManager::Download(nullptr, NPK_OTHER_SITE);
    EXPECT_FALSE(NKavalonManager::GetRestartInfomation(nullptr, nullptr));
}

TEST_F(Download, NeedsNoServiceOfTheHost)
{
    browser.host.offers.WithholdAll();
    EXPECT_TRUE(browser.Download(standin::SampleSkin(), {Yes, Restart}));
    EXPECT_TRUE(browser.WasAskedToRestart());
}

/// Windows refuses to create files in the program folder, as it does for a user without the rights.
HANDLE WINAPI RefuseNewFilesInTheProgramFolder(const wchar_t* name, DWORD access, DWORD sharing,
                                               SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                                               HANDLE model)
{
    if (disposition != OPEN_EXISTING && fs::path(name).parent_path() == InstallationRoot() / L"bin") {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(name, access, sharing, security, disposition, flags, model);
}

TEST(DownloadBeforeVista, NeedsAWritableProgramFolder)
{
    Installation installation;
    installation.PoseAs(L"winxp");
    SetUpBrowser(installation.Root());
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        {
            const ImportHook refusal("CreateFileW", RefuseNewFilesInTheProgramFolder);
            EXPECT_FALSE(NKavalonManager::Download(L"http://elsewhere.example/a.ka", NPK_OTHER_SITE));
            EXPECT_THAT(browser.TakeSeen(), ElementsAre(StartsWith(L"box: Extensions cannot be installed")));
        }
        EXPECT_FALSE(browser.Download(Plugin(), {})) << "the first answer is kept";
    }));
}

TEST(DownloadBeforeVista, IsAllowedWhateverTheProbeOfAnotherHostThatDownloadsAtTheSameTime)
{
    Installation installation;
    installation.PoseAs(L"winxp");
    SetUpBrowser(installation.Root());
    // Where another host has its probe open, as it has while it begins a download.
    const fs::path probe = WriteBytes(installation.Bin() / L"check.tmp", "another host's");
    const auto open = Lock(probe, FILE_SHARE_READ);
    EXPECT_TRUE(installation.Run([] {
        Browser browser;
        EXPECT_TRUE(browser.Download(Plugin(), {Yes, Later}));
    }));
    EXPECT_EQ(ReadBytes(probe), "another host's");
}

/// Downloads "Notes", with its temporary files in the folder that it was given. Where the installation has the file
/// "ponder", the user thinks the question over until the file "go" appears there, and writes "asking" meanwhile.
void DownloadNotesInTheGivenTemporaryFolder()
{
    Browser browser;
    SetEnvironmentVariableW(L"TMP", BodyArgument().c_str());
    browser.onDialog = [&](HWND dialog) {
        if (!GetDlgItem(dialog, Yes) || !fs::exists(browser / L"ponder"))
            return;
        WriteBytes(browser / L"asking", "");
        while (!WaitUntil([&] { return fs::exists(browser / L"go"); }))
            continue;
    };
    EXPECT_TRUE(browser.Download(Plugin(), {Yes, Later}));
    EXPECT_THAT(browser.FilesIn(L"data/staging"),
                ElementsAre(L"UserSettingFolder.txt", L"plugins/Notes.ka", L"plugins/Notes.kpk"));
}

TEST(DownloadBeside, AnotherInstallationOfTheUserKeepsItsTemporaryFilesApart)
{
    Installation first, second;
    for (const Installation* installation : {&first, &second})
        SetUpBrowser(installation->Root());
    const TempFolder temporary;
    WriteBytes(first.Root() / L"ponder", "");
    const HANDLE pondering = first.Start(DownloadNotesInTheGivenTemporaryFolder, temporary.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(first.Root() / L"asking"); }));
    EXPECT_TRUE(second.Run(DownloadNotesInTheGivenTemporaryFolder, temporary.Path()));
    WriteBytes(first.Root() / L"go", "");
    EXPECT_TRUE(Finished(pondering));
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
}

TEST_F(JapaneseDownload, SpeaksJapanese)
{
    Texts buttons;
    browser.onDialog = [&](HWND dialog) {
        for (const int id : {Yes, No, Restart, Later}) {
            if (const HWND button = GetDlgItem(dialog, id))
                buttons.push_back(TextOf(button));
        }
    };
    EXPECT_TRUE(browser.Download(standin::SampleStyle(), {Yes, Later}));
    EXPECT_THAT(browser.TakeSeen(),
                ElementsAre(StartsWith(L"question: Minimal をインストールしますか?\n"), L"panel: ダウンロード中...",
                            L"panel: ダウンロード完了", StartsWith(L"restart: Brisvel を再起動するとデザイン")));
    EXPECT_THAT(buttons, ElementsAre(L"インストール(&I)", L"キャンセル(&C)", L"再起動(&R)", L"あとで(&L)"));
}

TEST(Administrators, AreKnownByTheirSidWhateverTheirName)
{
    EXPECT_TRUE(NKavalonManager::IsBelongToAdministrators());

    alignas(SID) BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size);
    SID_AND_ATTRIBUTES disabled = {sid, 0};
    HANDLE own = nullptr;
    HANDLE restricted = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own);
    ASSERT_TRUE(CreateRestrictedToken(own, 0, 1, &disabled, 0, nullptr, 0, nullptr, &restricted));

    static HANDLE linked;
    linked = nullptr;
    const ImportHook link(
        "GetTokenInformation", +[](HANDLE, TOKEN_INFORMATION_CLASS, void* out, DWORD, DWORD*) WINAPI -> BOOL {
            return linked && DuplicateToken(linked, SecurityIdentification, static_cast<HANDLE*>(out));
        });
    ASSERT_TRUE(ImpersonateLoggedOnUser(restricted));
    EXPECT_FALSE(NKavalonManager::IsBelongToAdministrators());
    linked = own;
    EXPECT_TRUE(NKavalonManager::IsBelongToAdministrators());
    RevertToSelf();
    CloseHandle(restricted);
    CloseHandle(own);
}

} // namespace
