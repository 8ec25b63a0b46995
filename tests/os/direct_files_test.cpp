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

} // namespace
