#include "os/file.h"
#include "os/registry_key.h"

#include "support/files.h"
#include "support/import_hook.h"
#include "support/registry.h"

#include <gmock/gmock.h>

using namespace norvane;
namespace fs = support::fs;

namespace {

TEST(Path, SplitsAtEitherSeparator)
{
    const struct {
        std::wstring_view path, folder, stem, extension;
    } cases[] = {
        {L"C:\\a.b\\c.tar.gz", L"C:\\a.b", L"c.tar", L".gz"},
        {L"C:\\a.b/c", L"C:\\a.b", L"c", L""},
        {L"C:\\a\\", L"C:\\a", L"", L""},
        {L".ini", L"", L"", L".ini"},
        {L"", L"", L"", L""},
    };
    for (const auto& [path, folder, stem, extension] : cases) {
        EXPECT_EQ(FolderOf(path), folder);
        EXPECT_EQ(StemOf(path), stem);
        EXPECT_EQ(ExtensionOf(path), extension);
    }
}

TEST(Path, IsInsideAFolderOnlyOnceResolved)
{
    const struct {
        const wchar_t *path, *folder;
        bool inside;
    } cases[] = {
        {L"c:/PÄ/a", L"C:\\pä\\", true},        {L"C:\\p", L"C:\\p\\", true}, {L"C:\\p2\\a", L"C:\\p", false},
        {L"C:\\p\\a/../../x", L"C:\\p", false}, {L"C:\\p", L"", false},       {nullptr, L"C:\\", false},
    };
    for (const auto& [path, folder, inside] : cases)
        EXPECT_EQ(IsInsideFolder(path, folder), inside) << testing::PrintToString(path);
}

class Replacement : public testing::Test {
protected:
    /// Every file of the folder as "name=content".
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            files.push_back(entry.path().filename().string() + '=' + support::ReadBytes(entry));
        return files;
    }

    support::TempFolder folder;
    const std::wstring file = folder / L"a";
};

TEST_F(Replacement, LeavesOnlyTheNewContent)
{
    EXPECT_TRUE(ReplaceWholeFile(file, "first"));
    SetFileAttributesW(support::WriteBytes(file + L".old", "leftover").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(ReplaceWholeFile(file, "second"));
    EXPECT_THAT(Files(), testing::ElementsAre("a=second"));
}

TEST_F(Replacement, KeepsAFileThatIsInUse)
{
    support::WriteBytes(file, "old");
    const UniqueFile inUse = OpenForReading(file);
    EXPECT_FALSE(ReplaceWholeFile(file, "new"));
    EXPECT_THAT(Files(), testing::ElementsAre("a=old"));
}

TEST_F(Replacement, KeepsTheOnlyCopyWhenTheNewFileCannotBePutInPlace)
{
    static decltype(&MoveFileExW) s_fnMove;
    const support::ImportHook hook(
        "MoveFileExW", +[](const wchar_t* from, const wchar_t* to, DWORD flags) WINAPI -> BOOL {
            return ExtensionOf(from) != L".new" && s_fnMove(from, to, flags);
        });
    s_fnMove = hook.Original<decltype(MoveFileExW)>();

    support::WriteBytes(file, "old");
    EXPECT_FALSE(ReplaceWholeFile(file, "new"));
    EXPECT_THAT(Files(), testing::ElementsAre("a=old"));

    // So an interrupted save of earlier versions left it; it is the content, and goes back to its place first.
    s_fnMove(file.c_str(), (file + L".old").c_str(), 0);
    EXPECT_EQ(WholeCopyOf(file), file + L".old");
    EXPECT_FALSE(ReplaceWholeFile(file, "new"));
    EXPECT_THAT(Files(), testing::ElementsAre("a=old"));
    EXPECT_EQ(WholeCopyOf(file), file);
}

TEST_F(Replacement, TakesNoBackupForAPathWithoutAFileName)
{
    // A reader whose path could not be made asks with the empty one, which must not find a file of the current folder.
    support::WriteBytes(folder / L".old", "someone else's");
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    SetCurrentDirectoryW(folder.Path().c_str());
    const std::wstring found[] = {WholeCopyOf(L""), WholeCopyOf(folder.Path().native() + L"\\")};
    SetCurrentDirectoryW(current);
    EXPECT_EQ(found[0], L"");
    EXPECT_EQ(found[1], folder.Path().native() + L"\\");
}

TEST_F(Replacement, ReplacesAReadOnlyFileAsItsRenameDid)
{
    // Windows refuses to move a file over a read-only one, though it renames a read-only file; Wine does neither.
    static decltype(&MoveFileExW) s_fnMove;
    const support::ImportHook hook(
        "MoveFileExW", +[](const wchar_t* from, const wchar_t* to, DWORD flags) WINAPI -> BOOL {
            const DWORD attributes = GetFileAttributesW(to);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            return s_fnMove(from, to, flags);
        });
    s_fnMove = hook.Original<decltype(MoveFileExW)>();

    SetFileAttributesW(support::WriteBytes(file, "old").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(ReplaceWholeFile(file, "new"));
    EXPECT_THAT(Files(), testing::ElementsAre("a=new"));
    EXPECT_FALSE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(Replacement, DoesNotTakeThePlaceOfAFolder)
{
    const fs::path inside = support::WriteBytes(folder / L"a/b", "kept");
    EXPECT_FALSE(ReplaceWholeFile(file, "new"));
    EXPECT_EQ(support::ReadBytes(inside), "kept");
}

TEST(FolderList, TellsNoMatchFromNoFolder)
{
    const support::TempFolder folder;
    support::WriteBytes(folder / L"a.ka", "");
    EXPECT_EQ(ListFolder(folder.Path().native()).value().size(), 1u);
    EXPECT_TRUE(ListFolder(folder.Path().native(), L"*.ini").value().empty());
    EXPECT_FALSE(ListFolder((folder / L"missing").native()));
    EXPECT_FALSE(ListFolder(L""));
}

TEST(Registry, ReadsOnlyWellFormedTexts)
{
    const support::PrivateRegistry registry(HKEY_CURRENT_USER);
    const auto key = RegistryKey::Create(HKEY_CURRENT_USER, L"a\\b");

    const struct {
        DWORD type, size;
        std::optional<std::wstring> text;
    } cases[] = {
        {REG_SZ, 6, L"ab"}, {REG_EXPAND_SZ, 6, L"ab"}, {REG_SZ, 0, L""},
        {REG_SZ, 4, {}},    {REG_SZ, 5, {}},           {REG_BINARY, 6, {}},
    };
    for (const auto& [type, size, text] : cases) {
        // Windows stores the terminator as well when it finds one right behind the data.
        const wchar_t* const data = size == 6 ? L"ab" : L"abc";
        RegSetValueExW(key.Get(), L"v", 0, type, reinterpret_cast<const BYTE*>(data), size);
        EXPECT_EQ(key.ReadString(L"v"), text) << type << ' ' << size;
    }
}

} // namespace
