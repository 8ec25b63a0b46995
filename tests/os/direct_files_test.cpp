#include "os/direct_files.h"

#include "shell_folders.h"
#include "support/installation.h"
#include "support/registry.h"

using namespace norvane;
using namespace support;

namespace {

constexpr wchar_t kPolicies[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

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

        // The probe is gone, and a folder in its way changes nothing for this process.
        EXPECT_TRUE(fs::create_directory(InstallationRoot() / L"check.tmp"));
        EXPECT_TRUE(IsDirectWriteAllowed());
    }));
    EXPECT_TRUE(installation.Run([] {
        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kPolicies, L"EnableLUA", 1);
        EXPECT_FALSE(IsDirectWriteAllowed());
    }));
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
