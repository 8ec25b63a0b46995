#include <norvane/base/holders.h>
#include <norvane/os/folders.h>
#include <norvane/os/misc.h>

#include "shell_folders.h"
#include "support/host_test.h"
#include "support/installation.h"

#include <thread>

using namespace support;

namespace {

std::wstring Special(unsigned id)
{
    NAllocString path;
    EXPECT_TRUE(NfxGetSpecialPath(id, path.ReleaseAndGetAddress()));
    return path.c_str();
}

std::wstring ProfileOf(const wchar_t* user)
{
    wchar_t path[MAX_PATH];
    EXPECT_TRUE(NfxGetProfileFolder(user, path, MAX_PATH));
    return path;
}

std::wstring InProgramFolder(const wchar_t* rest)
{
    return InstallationRoot() / rest;
}

std::wstring HashOfCapitals(std::wstring text)
{
    NString hash;
    NMisc::CreateHash16(CharUpperW(text.data()), hash);
    return hash.c_str();
}

TEST(Folders, LieInTheApplicationDataByDefault)
{
    EXPECT_TRUE(Installation().Run([] {
        const PrivateShellFolders shell;
        const std::wstring profile = shell[CSIDL_APPDATA] / L"Norvane Inc\\Brisvel5\\";
        EXPECT_TRUE(NfxIsAppData() && NfxIsMultiAccount());

        WriteBytes(InstallationRoot() / L"bin\\Brisvel.local", "");
        NfxRefreshProfileFolderCache();
        NfxEnableLocalAccount(true);
        EXPECT_EQ(ProfileOf(L"u1"), profile);
        EXPECT_EQ(Special(SpecialPath::ProfileRoot), profile);
        EXPECT_EQ(Special(SpecialPath::Preferences), profile + L"prefs\\");
        EXPECT_FALSE(fs::exists(profile + L"prefs"));
        EXPECT_EQ(Special(SpecialPath::Temporary), profile + L"~temp\\");
        EXPECT_TRUE(GetFileAttributesW((profile + L"~temp").c_str()) & FILE_ATTRIBUTE_HIDDEN);

        const ImportHook unknown(
            "SHGetPathFromIDListW", +[](LPCITEMIDLIST, wchar_t*) WINAPI -> BOOL { return FALSE; });
        wchar_t* path = nullptr;
        EXPECT_FALSE(NfxGetSpecialPath(SpecialPath::Cache, &path));
    }));
}

class LocalFolders : public testing::Test {
protected:
    LocalFolders() { WriteBytes(installation.Bin() / L"Brisvel.local", ""); }

    Installation installation;
};

TEST_F(LocalFolders, BelongToTheFirstUserAskedFor)
{
    EXPECT_TRUE(installation.Run([] {
        EXPECT_TRUE(!NfxIsAppData() && NfxIsMultiAccount());
        EXPECT_EQ(Special(SpecialPath::ProfileRoot), InProgramFolder(L"users\\"));
        EXPECT_EQ(Special(SpecialPath::Preferences), InProgramFolder(L"prefs\\"));
        EXPECT_FALSE(fs::exists(InProgramFolder(L"users")));

        EXPECT_EQ(ProfileOf(L"u1"), InProgramFolder(L"users\\u1\\"));
        EXPECT_TRUE(fs::exists(InProgramFolder(L"users\\u1")));
        EXPECT_EQ(ProfileOf(L"u2"), InProgramFolder(L"users\\u1\\"));
    }));
    EXPECT_TRUE(installation.Run([] { EXPECT_EQ(ProfileOf(L""), InProgramFolder(L"users\\default\\")); }));
}

TEST_F(LocalFolders, AreTheSameForThreadsThatAskAtOnce)
{
    EXPECT_TRUE(installation.Run([] {
        std::wstring profiles[8];
        std::vector<std::jthread> threads;
        for (std::wstring& profile : profiles)
            threads.emplace_back([&] { profile = ProfileOf(std::to_wstring(GetCurrentThreadId()).c_str()); });
        threads.clear();
        for (const std::wstring& profile : profiles)
            EXPECT_EQ(profile, ProfileOf(nullptr));
    }));
}

TEST_F(LocalFolders, AreSharedWhereAllUsersExistsButTheCacheAndLogsAreNot)
{
    fs::create_directories(installation.Root() / L"users\\All Users");
    EXPECT_TRUE(installation.Run([] {
        EXPECT_FALSE(NfxIsMultiAccount());
        EXPECT_EQ(ProfileOf(L"u1"), InProgramFolder(L"users\\All Users\\"));

        static const wchar_t* user;
        const ImportHook hook(
            "GetUserNameW", +[](wchar_t* name, DWORD*) WINAPI -> BOOL { return user && lstrcpyW(name, user); });
        const std::wstring temporary = InProgramFolder(L"users\\All Users\\~temp\\");
        const std::wstring bin = InProgramFolder(L"bin");
        for (const auto& [name, hashed] :
             {std::pair<const wchar_t*, const wchar_t*>(L"ann", L"ann"), {nullptr, L"default"}}) {
            user = name;
            const std::wstring cache = Special(SpecialPath::Cache);
            EXPECT_EQ(cache, temporary + L"boost\\" + HashOfCapitals(bin + hashed) + L'\\');
            EXPECT_TRUE(fs::exists(cache));

            NString log;
            EXPECT_TRUE(NMisc::CreateTempLogFilePath(L"x", log));
            EXPECT_EQ(log.c_str(), temporary + L"x_" + HashOfCapitals(bin) + L'_' + HashOfCapitals(hashed) + L".log");
        }
    }));
}

TEST(Folders, AreCutToTheBufferAndUnknownOnesLeaveItAlone)
{
    wchar_t path[MAX_PATH];
    NfxGetProgramFolder(path, MAX_PATH);
    EXPECT_EQ(path, InProgramFolder(L""));

    NfxGetProgramFolder(path, 3);
    NfxGetProgramFolder(path, 0);
    EXPECT_EQ(path, InProgramFolder(L"").substr(0, 2));

    wchar_t* out = path;
    EXPECT_FALSE(NfxGetSpecialPath(8, &out));
    EXPECT_EQ(out, path);
}

TEST(Folders, OfTheShellComeWithAndWithoutABackslash)
{
    wchar_t expected[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, expected);

    NAllocString path;
    EXPECT_TRUE(NMisc::GetSpecialFolderPath(nullptr, path.ReleaseAndGetAddress(), CSIDL_APPDATA, false));
    EXPECT_STREQ(path.c_str(), expected);
    EXPECT_EQ(NMisc::GetQuickLaunchFolder().c_str(),
              expected + std::wstring(L"\\Microsoft\\Internet Explorer\\Quick Launch\\"));

    constexpr int kNoFolder = 0xFE;
    EXPECT_FALSE(NMisc::GetSpecialFolderPath(nullptr, path.ReleaseAndGetAddress(), kNoFolder, false));
    EXPECT_TRUE(path);
    EXPECT_EQ(NMisc::GetSpecialFolder(kNoFolder), L"");
}

} // namespace
