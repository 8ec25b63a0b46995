#include <norvane/os/misc.h>

#include "support/host_test.h"
#include "support/import_hook.h"

#include <set>

using namespace support;

namespace {

using Files = HostTest;

TEST_F(Files, AreTestedMeasuredAndDeleted)
{
    const fs::path file = WriteBytes(root / L"日本.URL", "12345");
    EXPECT_TRUE(NMisc::IsFileExist(file.c_str()) && NMisc::IsFileExist(root.Path().c_str()));
    EXPECT_TRUE(NMisc::IsFileExt(file.c_str(), L".url"));
    EXPECT_FALSE(NMisc::IsFileExt(L"url", L".url"));

    const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(NMisc::GetFileSize(file.c_str()), 5u);
    EXPECT_FALSE(NMisc::DeleteFileSafety(file.c_str()));
    CloseHandle(writer);

    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(NMisc::DeleteFileSafety(file.c_str()));
    EXPECT_FALSE(NMisc::IsFileExist(file.c_str()));
    EXPECT_EQ(NMisc::GetFileSize(file.c_str()), 0u);
    EXPECT_TRUE(NMisc::DeleteFileSafety(file.c_str()));
}

TEST_F(Files, ResourcesAreSearchedFromTheMostSpecificFolderOn)
{
    const fs::path order[] = {
        host.folders[HostFolder::ResourceRoot] / L"default\\english",
        host.folders[HostFolder::ResourceRoot],
        host.folders[HostFolder::UserResources],
        host.folders[HostFolder::UserResourcesFallback],
        host.folders[HostFolder::SharedResources],
        host.folders[HostFolder::SharedResourcesFallback],
    };
    for (const fs::path& folder : order)
        WriteBytes(folder / L"a.xml", "");

    NString path = L"untouched";
    EXPECT_FALSE(NMisc::IsFileExistInFolder(HostFolder::Skin, HostFolder::Data, L"a.xml", path));
    EXPECT_EQ(path, L"untouched");

    for (const fs::path& folder : order) {
        EXPECT_TRUE(NMisc::FindResourceFile(L"a.xml", path));
        EXPECT_EQ(path, (folder / L"a.xml").c_str());
        fs::remove(folder / L"a.xml");
    }
    EXPECT_FALSE(NMisc::FindResourceFile(L"a.xml", path));
    EXPECT_EQ(path, L"");
}

TEST_F(Files, ResourcesFollowTheStyleAndLanguageOfThePreferenceFiles)
{
    const struct {
        std::string prefs, user;
        const wchar_t* folder;
    } cases[] = {
        {"Style=flat\nLanguage=(AUTO)", "", L"flat\\english"},
        {"Language=japanese", "Style=flat\nLanguage=", L"default\\japanese"},
        {"Language=japanese", "Language=(auto)", L"default\\(auto)"},
    };
    for (const auto& [prefs, user, folder] : cases) {
        const TempFolder files;
        host.sibling.SetPath(L"file.prefs.ini", WriteBytes(files / L"prefs.ini", "[General]\n" + prefs).c_str());
        host.sibling.SetPath(L"file.user.ini", WriteBytes(files / L"user.ini", "[General]\n" + user).c_str());
        const fs::path expected = WriteBytes(host.folders[HostFolder::ResourceRoot] / folder / L"a.xml", "");

        NString path;
        NMisc::FindResourceFile(L"a.xml", path);
        EXPECT_EQ(path, expected.c_str());
    }
}

class FolderTree : public testing::Test {
protected:
    FolderTree()
    {
        WriteBytes(source / L"a", "new a");
        WriteBytes(source / L"sub\\b", "new b");
        fs::create_directory(source / L"empty");
    }

    bool Copy(const fs::path& to, bool overwrite) const
    {
        return NMisc::CopyRecursiveDirectory(to.c_str(), source.c_str(), overwrite);
    }

    TempFolder root;
    const fs::path source = root / L"tree";
    const fs::path target = root / L"tree2";
};

TEST_F(FolderTree, IsCopiedOverExistingFilesOnlyOnRequest)
{
    WriteBytes(target / L"sub\\b", "old b");
    EXPECT_TRUE(Copy(target, false));
    EXPECT_EQ(ReadBytes(target / L"a") + ReadBytes(target / L"sub\\b"), "new aold b");
    EXPECT_TRUE(fs::is_directory(target / L"empty"));

    EXPECT_TRUE(Copy(target, true));
    EXPECT_EQ(ReadBytes(target / L"sub\\b"), "new b");
}

TEST_F(FolderTree, CopyGoesOnPastAFailureAndReportsIt)
{
    fs::create_directories(target / L"a");
    EXPECT_FALSE(Copy(target, false));
    EXPECT_EQ(ReadBytes(target / L"sub\\b"), "new b");
}

TEST_F(FolderTree, IsNeverCopiedIntoItself)
{
    EXPECT_FALSE(Copy(root / L"x/../TREE/sub/copy", true));
    EXPECT_FALSE(fs::exists(source / L"sub\\copy"));
    EXPECT_FALSE(Copy(source, true));
    EXPECT_FALSE(Copy(L"", true));

    ASSERT_TRUE(LinkFolder(source / L"sub\\loop", source));
    EXPECT_FALSE(Copy(target, true));
    EXPECT_EQ(ReadBytes(target / L"sub\\b"), "new b");
    EXPECT_FALSE(fs::exists(target / L"sub\\loop\\a"));
}

TEST_F(FolderTree, IsRemovedExceptForReadOnlyFiles)
{
    SetFileAttributesW((source / L"a").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(NMisc::RemoveRecursiveDirectory(source.c_str()));
    EXPECT_TRUE(fs::exists(source / L"a"));
    EXPECT_FALSE(fs::exists(source / L"sub"));

    SetFileAttributesW((source / L"a").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(NMisc::RemoveRecursiveDirectory(source.c_str()));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_FALSE(NMisc::RemoveRecursiveDirectory(source.c_str()));
}

TEST_F(FolderTree, RemovalDoesNotEnterALink)
{
    const fs::path precious = WriteBytes(target / L"precious", "kept");
    const fs::path link = source / L"link";
    ASSERT_TRUE(LinkFolder(link, target));

    // Wine cannot remove the link itself, so the request for it has to do.
    static std::set<fs::path> requested;
    const ImportHook hook(
        "RemoveDirectoryW", +[](const wchar_t* folder) WINAPI {
            requested.insert(folder);
            return RemoveDirectoryW(folder);
        });
    NMisc::RemoveRecursiveDirectory(source.c_str());
    EXPECT_TRUE(requested.contains(link));
    EXPECT_FALSE(fs::exists(source / L"sub"));

    NMisc::RemoveRecursiveDirectory(link.c_str());
    NMisc::RemoveRecursiveDirectory((link / L"").c_str());
    EXPECT_EQ(ReadBytes(precious), "kept");
}

} // namespace
