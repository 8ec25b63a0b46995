#include "os/direct_files.h"

#include "shell_folders.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/registry.h"

using namespace norvane;
using namespace support;

namespace {

constexpr wchar_t kPolicies[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

decltype(&CreateFileW) s_fnCreateFile;

/// Windows refuses to create files in the program folder, as it does for a user without the rights.
HANDLE WINAPI RefuseNewFilesInTheProgramFolder(const wchar_t* name, DWORD access, DWORD sharing,
                                               SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                                               HANDLE model)
{
    if (disposition != OPEN_EXISTING && fs::path(name).parent_path() == InstallationRoot()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return s_fnCreateFile(name, access, sharing, security, disposition, flags, model);
}

TEST(DirectFiles, NeedAccountControlAndAWritableProgramFolder)
{
    const Installation installation;
    EXPECT_TRUE(installation.Run([] {
        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kPolicies, L"EnableLUA", 0);
        EXPECT_FALSE(IsDirectWriteAllowed());
    }));
    EXPECT_TRUE(installation.Run([] {
        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kPolicies, L"EnableLUA", 1);
        EXPECT_TRUE(IsDirectWriteAllowed());
        for (const fs::directory_entry& entry : fs::directory_iterator(InstallationRoot()))
            EXPECT_FALSE(entry.path().filename().wstring().starts_with(L"check")) << "the probe is gone";

        // A folder that can no longer be written to changes nothing for this process.
        const ImportHook refusal("CreateFileW", RefuseNewFilesInTheProgramFolder);
        s_fnCreateFile = refusal.Original<decltype(CreateFileW)>();
        EXPECT_TRUE(IsDirectWriteAllowed());
    }));
    EXPECT_TRUE(installation.Run([] {
        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kPolicies, L"EnableLUA", 1);
        const ImportHook refusal("CreateFileW", RefuseNewFilesInTheProgramFolder);
        s_fnCreateFile = refusal.Original<decltype(CreateFileW)>();
        EXPECT_FALSE(IsDirectWriteAllowed());
    }));
}

TEST(DirectFiles, AreAllowedWhateverTheProbeOfAnotherHostThatStartsAtTheSameTime)
{
    const Installation installation;
    // Where another host has its probe open, as it has while it starts.
    const fs::path probe = WriteBytes(installation.Root() / L"check.tmp", "another host's");
    const auto open = Lock(probe, FILE_SHARE_READ);
    EXPECT_TRUE(installation.Run([] {
        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kPolicies, L"EnableLUA", 1);
        EXPECT_TRUE(IsDirectWriteAllowed());
    }));
    EXPECT_EQ(ReadBytes(probe), "another host's");
}

TEST(DirectFiles, StayInsideTheThreeRootsAndReportFailure)
{
    EXPECT_TRUE(Installation().Run([] {
        const PrivateShellFolders shell;
        const TempFolder temporary, outside;
        SetEnvironmentVariableW(L"TMP", temporary.Path().c_str());
        const fs::path source = WriteBytes(outside / L"source", "new");

        for (const fs::path& root :
             {InstallationRoot(), temporary.Path(), shell[CSIDL_APPDATA] / L"Norvane Inc\\Brisvel5"}) {
            const fs::path copy = root / L"f\\copy", moved = root / L"f\\moved";
            EXPECT_TRUE(DirectCreateDirectory((root / L"f").c_str())) << root;
            EXPECT_TRUE(DirectCreateDirectory((root / L"f").c_str()));

            WriteBytes(copy, "old");
            EXPECT_FALSE(DirectCopyFile((outside / L"missing").c_str(), copy.c_str()));
            EXPECT_TRUE(DirectCopyFile(source.c_str(), copy.c_str()));
            EXPECT_TRUE(DirectMoveFile(copy.c_str(), moved.c_str()));
            EXPECT_EQ(ReadBytes(moved), "new");
            EXPECT_TRUE(DirectDeleteFile(moved.c_str()));
            EXPECT_TRUE(fs::is_empty(root / L"f"));
        }

        const fs::path climbing = InstallationRoot() / L".." / outside.Path().filename();
        EXPECT_FALSE(DirectCopyFile(source.c_str(), (climbing / L"a").c_str()));
        EXPECT_FALSE(DirectMoveFile(source.c_str(), (climbing / L"a").c_str()));
        EXPECT_FALSE(DirectCreateDirectory((climbing / L"a").c_str()));
        EXPECT_FALSE(DirectDeleteFile((climbing / L"source").c_str()));
        EXPECT_FALSE(fs::exists(outside / L"a"));
        EXPECT_TRUE(fs::exists(source));
    }));
}

/// The folder as Windows spells it in eight and three letters.
fs::path ShortPathOf(const fs::path& folder)
{
    wchar_t spelled[MAX_PATH];
    const DWORD length = GetShortPathNameW(folder.c_str(), spelled, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return spelled;
}

TEST(DirectFiles, KnowTheProgramFolderUnderItsShortNameAndStillNothingOutside)
{
    // The folder that holds the installation has a short name besides, and so has the installation's path.
    const TempFolder holder;
    fs::create_directory(holder / L"Program Installations");
    const fs::path temporary = fs::temp_directory_path();
    SetEnvironmentVariableW(L"TMP", (holder / L"Program Installations").c_str());
    const Installation installation;
    SetEnvironmentVariableW(L"TMP", temporary.c_str());
    EXPECT_TRUE(installation.Run([] {
        // The other roots lie apart.
        const PrivateShellFolders shell;
        const TempFolder ownTemporary, links;
        SetEnvironmentVariableW(L"TMP", ownTemporary.Path().c_str());
        const fs::path root = ShortPathOf(InstallationRoot());
        ASSERT_NE(root, InstallationRoot());
        const fs::path source = WriteBytes(ownTemporary / L"source", "new");

        EXPECT_TRUE(DirectCreateDirectory((root / L"f").c_str()));
        EXPECT_TRUE(DirectCopyFile(source.c_str(), (root / L"f\\copy").c_str()));
        EXPECT_TRUE(DirectMoveFile((root / L"f\\copy").c_str(), (root / L"f\\moved").c_str()));
        EXPECT_EQ(ReadBytes(InstallationRoot() / L"f\\moved"), "new");
        EXPECT_TRUE(DirectDeleteFile((root / L"f\\moved").c_str()));

        // Beside the installation, reached by a step back from its short name, through a link to the folder that holds
        // it, and from the installation as the current folder.
        const fs::path beside = InstallationRoot().parent_path() / L"beside";
        fs::create_directory(beside);
        const fs::path own = WriteBytes(beside / L"own", "");
        ASSERT_TRUE(LinkFolder(links / L"up", InstallationRoot().parent_path()));
        SetCurrentDirectoryW(InstallationRoot().c_str());
        for (const fs::path& outside : {root / L"..\\beside", links / L"up\\beside", beside}) {
            EXPECT_FALSE(DirectCreateDirectory((outside / L"a").c_str())) << outside;
            EXPECT_FALSE(DirectCopyFile(source.c_str(), (outside / L"a").c_str()));
            EXPECT_FALSE(DirectMoveFile(source.c_str(), (outside / L"a").c_str()));
            EXPECT_FALSE(DirectDeleteFile((outside / L"own").c_str()));
        }
        SetCurrentDirectoryW(ownTemporary.Path().c_str());
        EXPECT_FALSE(fs::exists(beside / L"a"));
        EXPECT_TRUE(fs::exists(own));
        EXPECT_TRUE(fs::exists(source));
    }));
}

} // namespace
