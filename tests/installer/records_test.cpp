#include "engine_fixture.h"

#include "installer/install_log.h"
#include "installer/setting_folder.h"
#include "support/installation.h"

using namespace norvane;
using namespace support;

namespace {

// The bytes as they lie in memory, two for each wchar_t on Windows and without a byte order mark.
std::string Utf16(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

// Passes the text as an argument, so that a "%s" in it is logged as it stands. The log is closed
// on return, and the file can then be read or moved.
void Log(std::wstring_view line)
{
    InstallLog log;
    WriteInstallLogLine(&log, L"%s", {line});
}

using InstallLogs = ProductTest;

TEST_F(InstallLogs, GrowByUtf16LinesAndAreNotLeftEmpty)
{
    WriteInstallLogLine(nullptr, L"lost");
    {
        InstallLog unused;
    }
    EXPECT_FALSE(fs::exists(product / L"data/KavalonTmp.log"));

    Log(L"100%s");
    // A line's own "\n" stays, and the line end is added all the same.
    Log(L"失敗\n");
    EXPECT_EQ(ReadBytes(product / L"data/KavalonTmp.log"), Utf16(L"100%s\r\n失敗\n\r\n"));
}

// A failed move must lose nothing: "first" is still in the temporary log when "second" follows,
// and both reach the history in order behind its old content.
TEST_F(InstallLogs, KeepTheirLinesUntilTheHistoryHasThem)
{
    const fs::path history = WriteBytes(product / L"data/Kavalon.log", Utf16(L"old\r\n"));
    EXPECT_FALSE(MoveInstallLogToHistory());

    Log(L"first");
    {
        const auto lock = Lock(history);
        EXPECT_FALSE(MoveInstallLogToHistory());
    }
    Log(L"second");
    EXPECT_TRUE(MoveInstallLogToHistory());
    EXPECT_EQ(ReadBytes(history), Utf16(L"old\r\nfirst\r\nsecond\r\n"));
    EXPECT_FALSE(fs::exists(TemporaryInstallLogPath()));
}

constexpr wchar_t kRecord[] = L"data/staging/UserSettingFolder.txt";

// After "*1" comes a full path and after "*0" one below bin; a record without a mark is the path
// itself. An empty record, a lone "*" and "*1" before a relative path yield nothing.
TEST(SettingFolder, IsReadInEveryFormAndThenKept)
{
    const TempFolder root;
    // Longer than MAX_PATH, so a buffer of that size would cut it off.
    const std::string longName(400, 'x');
    const struct {
        std::string record;
        std::optional<std::wstring> folder;
    } cases[] = {
        {"*1C:\\設定\\\n", L"C:\\設定\\"},
        {"*0setting\\\n", root / L"bin/setting/"},
        {"C:\\older\\", L"C:\\older\\"},
        {"*1C:\\" + longName + "\n", L"C:\\" + std::wstring(400, L'x')},
        {"", std::nullopt},
        {"*", std::nullopt},
        {"*1relative\\\n", std::nullopt},
    };
    for (const auto& [record, folder] : cases) {
        const standin::Host host(root.Path());
        WriteBytes(root / kRecord, record);
        EXPECT_EQ(ReadUserSettingFolder(), folder) << record;
        fs::remove(root / kRecord);
        // With the record gone, a folder that was read is still returned. A failed read isn't
        // kept, and the host's folder is returned instead.
        EXPECT_EQ(ReadUserSettingFolder(), folder.value_or(root / L"users/default/setting/")) << record;
    }
}

TEST(SettingFolder, IsReadFromTheWholeCopyThatASaveCutShortLeftUntilTheNextSave)
{
    // Earlier versions renamed the record to ".old" before the new one, which may be half written, took its name.
    const TempFolder root;
    const standin::Host host(root.Path());
    const fs::path record = root / kRecord, backup = record.native() + L".old";
    WriteBytes(backup, "*1C:\\設定\\\n");
    WriteBytes(record.native() + L".tmp", "*1C:\\");
    EXPECT_TRUE(HasUserSettingFolderFile());
    EXPECT_EQ(ReadUserSettingFolder(), L"C:\\設定\\");

    EXPECT_TRUE(WriteUserSettingFolder());
    // The record now names the host's folder and not the one read from the backup.
    EXPECT_EQ(ReadBytes(record), "*1" + (root / L"users/default/setting/").string() + "\n");
    EXPECT_FALSE(fs::exists(backup));
}

// The folder lies below bin and is still written with "*1". Writing doesn't create the staging
// folder.
TEST(SettingFolder, IsRecordedInFullForAProfileInTheApplicationData)
{
    const TempFolder root;
    standin::Host host(root.Path());
    host.folders[HostFolder::UserSetting] = root / L"bin/setting";
    EXPECT_FALSE(WriteUserSettingFolder()) << "there is no staging folder";

    fs::create_directories(root / L"data/staging");
    EXPECT_TRUE(WriteUserSettingFolder());
    EXPECT_EQ(ReadBytes(root / kRecord), "*1" + (root / L"bin/setting/").string() + "\n");
}

TEST(SettingFolder, IsRecordedRelativeOnlyBelowTheProgramFolder)
{
    Installation installation;
    WriteBytes(installation.Bin() / L"Brisvel.local", "");
    EXPECT_TRUE(installation.Run([] {
        const fs::path root = InstallationRoot();
        standin::Host host(root);
        fs::create_directories(root / L"data/staging");
        // Writes the record for a folder, checks that reading gives the folder back with a closing
        // separator, and returns the raw bytes.
        const auto recordOf = [&](const fs::path& folder) {
            host.folders[HostFolder::UserSetting] = folder;
            EXPECT_TRUE(WriteUserSettingFolder());
            EXPECT_EQ(ReadUserSettingFolder(), (folder / L"").native());
            return ReadBytes(root / kRecord);
        };
        EXPECT_EQ(recordOf(root / L"bin\\設定"), "*0設定\\\n");
        // "binder" begins with the letters of "bin" but lies beside it, so comparing text alone
        // would wrongly make it relative.
        EXPECT_EQ(recordOf(root / L"binder"), "*1" + (root / L"binder" / L"").string() + "\n");
        EXPECT_EQ(recordOf(L"D:\\s"), "*1D:\\s\\\n");
    }));
}

} // namespace
