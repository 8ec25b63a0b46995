/*
 * Checks how NSetting reads, changes and stores an ini file, and how NSettingManager shares
 * settings. The Setting fixture gives a test one unopened NSetting and a path; the tests put raw
 * bytes there, open, write and close, then compare the bytes on disk. Writes gather in memory and
 * reach the disk at Close, so what Open found decides whether Close may replace the file. The
 * manager test has no fixture, as it ends its host halfway.
 */
#include <norvane/formats/setting_manager.h>

#include "support/host_test.h"

#include <optional>

using namespace support;

namespace {

class Setting : public HostTest {
protected:
    const fs::path file = root / L"prefs.ini";
    NSetting setting;
};

TEST_F(Setting, ReadsTypedValuesFromTheCurrentSection)
{
    // The number 65836 is 65536 + 300, so ReadWord keeps 300 and ReadByte 300 - 256 = 44.
    WriteBytes(file, "[General]\nyes=\"true\"\nloud=TRUE\none=1\nbig=65836\nword=x\nlong=" + std::string(3000, 'x') +
                         "\n[Other]\none=2");
    ASSERT_TRUE(setting.Open(file.c_str(), true));

    EXPECT_TRUE(setting.ReadBool(L"yes", false));
    // A key that exists but does not hold exactly true reads as false, not as the default; hence
    // the default of true here.
    EXPECT_FALSE(setting.ReadBool(L"loud", true));
    EXPECT_FALSE(setting.ReadBool(L"one", true));
    EXPECT_TRUE(setting.ReadBool(L"missing", true));
    EXPECT_EQ(setting.ReadByte(L"big", 0), 44);
    EXPECT_EQ(setting.ReadWord(L"big", 0), 300);
    EXPECT_EQ(setting.ReadDWord(L"word", 9), 0u);
    EXPECT_EQ(setting.ReadDWord(L"missing", 0x80000000), 0x80000000);
    EXPECT_EQ(setting.ReadString(L"long", L"").GetLength(), 2339u);

    setting.SetSection(L"Other");
    EXPECT_EQ(setting.GetSection(), L"Other");
    EXPECT_EQ(setting.ReadDWord(L"one", 0), 2u);
    EXPECT_EQ(setting.ReadString(L"yes", L"default"), L"default");
}

TEST_F(Setting, WritesQuotedValuesAtCloseAndOnlyThen)
{
    EXPECT_FALSE(setting.Open(file.c_str(), false));
    EXPECT_TRUE(setting.WriteBool(L"b", false) && setting.WriteByte(L"y", 255) && setting.WriteWord(L"w", 65535) &&
                setting.WriteDWord(L"d", UINT_MAX) && setting.WriteString(L"s", L" a "));
    // Refused are a line break in a value or key, an equals sign in a key, a key of 256
    // characters, and a blank at either end of a key. The earlier values stay.
    EXPECT_FALSE(setting.WriteString(L"s", L"two\nlines"));
    EXPECT_FALSE(setting.WriteBool(L"two\nlines", true));
    EXPECT_FALSE(setting.WriteString(L"a=b", L"v2") || setting.WriteDWord(std::wstring(256, L'd').c_str(), 1));
    EXPECT_FALSE(setting.WriteString(L" s", L"v2") || setting.WriteString(L"s\t", L"v2"));
    EXPECT_EQ(setting.ReadDWord(L"d", 0), UINT_MAX);
    EXPECT_EQ(setting.ReadString(L"s", L""), L" a ");
    EXPECT_FALSE(fs::exists(file));

    EXPECT_TRUE(setting.Close());
    EXPECT_EQ(setting.ReadDWord(L"d", 0), 0u);
    EXPECT_TRUE(setting.Close());
    // UINT_MAX is stored as the signed number -1, which ReadDWord turned back above.
    EXPECT_EQ(ReadBytes(file), "[General]\r\nb=\"false\"\r\ny=\"255\"\r\nw=\"65535\"\r\nd=\"-1\"\r\ns=\" a \"\r\n\r\n");
}

TEST_F(Setting, KeepsTheKeysBeforeTheFirstHeaderInTheEmptySection)
{
    WriteBytes(file, "top=1\n[General]\ntop=2");
    ASSERT_TRUE(setting.Open(file.c_str(), false));
    setting.SetSection(L"");
    EXPECT_EQ(setting.ReadDWord(L"top", 0), 1u);
    EXPECT_TRUE(setting.WriteBool(L"new", true));
    // A leading blank makes neither the empty section nor General of a name: the write is refused,
    // and lost appears nowhere in the file.
    for (const wchar_t* blank : {L" ", L" General"}) {
        setting.SetSection(blank);
        EXPECT_FALSE(setting.WriteBool(L"lost", true));
    }
    EXPECT_TRUE(setting.Close());
    EXPECT_EQ(ReadBytes(file), "top=1\r\nnew=\"true\"\r\n\r\n[General]\r\ntop=2\r\n\r\n");
}

TEST_F(Setting, LeavesTheFileAloneWhenReadOnlyLockedOrUnread)
{
    const std::string original = "[General]\nprecious=1";
    WriteBytes(file, original);
    const auto changeAndClose = [&] { return setting.WriteBool(L"new", true) && setting.Close(); };

    setting.Open(file.c_str(), true);
    EXPECT_TRUE(changeAndClose());

    setting.Open(file.c_str(), false);
    auto lock = Lock(file);
    EXPECT_FALSE(changeAndClose());

    // The content could not be read, so Close refuses to write even once the lock is gone.
    // Otherwise precious would give way to the little that was set since.
    EXPECT_FALSE(setting.Open(file.c_str(), false));
    lock.reset();
    EXPECT_FALSE(changeAndClose());
    EXPECT_EQ(ReadBytes(file), original);

    // SetFileName names the file without reading it, so Close replaces the content and precious is
    // gone.
    setting.SetFileName(file.c_str(), false);
    EXPECT_TRUE(changeAndClose());
    EXPECT_EQ(ReadBytes(file), "[General]\r\nnew=\"true\"\r\n\r\n");
}

TEST_F(Setting, KeepsAnUnreadFileUnlessItIsEmptyOrALoneByteOrderMark)
{
    // isKept means that Close must fail and leave the bytes. Under a lock the content is unknown,
    // so even a single line break is kept; a file that was readable and held nothing but a mark
    // may be replaced.
    const struct {
        std::string before;
        bool isLocked, isKept;
    } cases[] = {
        {"a=b", true, true}, {"\n", true, true}, {"\xEF\xBB\xBF", true, true}, {"\xEF\xBB\xBF", false, false},
        {"", false, false},
    };
    for (const auto& [before, isLocked, isKept] : cases) {
        WriteBytes(file, before);
        {
            // The lock ends with this block, before Close, so a refusal comes from the failed read
            // and not from a file still locked.
            const auto lock = isLocked ? Lock(file) : nullptr;
            EXPECT_FALSE(setting.Open(file.c_str(), false));
        }
        setting.WriteBool(L"new", true);
        EXPECT_EQ(setting.Close(), !isKept) << before;
        EXPECT_EQ(ReadBytes(file), isKept ? before : "[General]\r\nnew=\"true\"\r\n\r\n") << before;
    }
}

TEST_F(Setting, ReadsAUtf16FileAsWhatItIsAndWritesItBackSo)
{
    using namespace std::string_literals;
    // With the empty text the file is just the mark FF FE: Open fails, but the encoding is
    // remembered for the write.
    for (const std::wstring& before : {L"[General]\r\nname=\"日本\"\r\n\r\n"s, L""s}) {
        WriteBytes(file, "\xFF\xFE" + Utf16Bytes(before));
        EXPECT_EQ(setting.Open(file.c_str(), false), !before.empty());
        EXPECT_EQ(setting.ReadString(L"name", L"none"), before.empty() ? L"none" : L"日本");
        EXPECT_TRUE(setting.WriteBool(L"new", true));
        EXPECT_TRUE(setting.Close());

        const std::wstring after = before.empty() ? L"[General]\r\nnew=\"true\"\r\n\r\n"
                                                  : L"[General]\r\nname=\"日本\"\r\nnew=\"true\"\r\n\r\n";
        EXPECT_EQ(ReadBytes(file), "\xFF\xFE" + Utf16Bytes(after));
    }
}

TEST_F(Setting, KeepsAnAnsiFileInItsCodePageOrElseInUtf16)
{
    // One of the two words is beyond what the code page holds, whichever it is.
    const std::wstring words[] = {L"Grüße", L"日本"};
    for (const std::wstring& word : words) {
        const std::wstring held = AnsiBytes(words[0]) ? words[0] : words[1];
        WriteBytes(file, *AnsiBytes(L"[General]\r\nname=\"" + held + L"\"\r\n\r\n"));
        ASSERT_TRUE(setting.Open(file.c_str(), false));
        EXPECT_EQ(setting.ReadString(L"name", L"none"), held.c_str());
        setting.WriteString(L"new", word.c_str());
        EXPECT_TRUE(setting.Close());

        const std::wstring after = L"[General]\r\nname=\"" + held + L"\"\r\nnew=\"" + word + L"\"\r\n\r\n";
        // The word that fits leaves the file in its code page. The other moves the whole file to
        // UTF-16, old value included.
        EXPECT_EQ(ReadBytes(file), word == held ? *AnsiBytes(after) : "\xFF\xFE" + Utf16Bytes(after));
        ASSERT_TRUE(setting.Open(file.c_str(), true));
        EXPECT_EQ(setting.ReadString(L"new", L"none"), word.c_str());
    }
}

/// A file that this library wrote in UTF-8, but for one byte that was not.
void KeepsAUtf8FileWithAStrayByteWhole(const fs::path& file)
{
    // No UTF-8 sequence has a line break after the byte E9, so the file as a whole is not valid
    // UTF-8, though its other lines must still read as such.
    const std::string before = "[General]\nfolder=C:\\テスト\nlang=ja\nstray=caf\xE9\n";
    WriteBytes(file, before);
    NSetting setting;
    ASSERT_TRUE(setting.Open(file.c_str(), false));
    EXPECT_EQ(setting.ReadString(L"folder", L""), L"C:\\テスト");
    EXPECT_EQ(setting.ReadString(L"lang", L""), L"ja");
    EXPECT_TRUE(setting.WriteString(L"lang", L"en"));
    EXPECT_TRUE(setting.Close());
    EXPECT_EQ(ReadBytes(file), "[General]\r\nfolder=C:\\テスト\r\nlang=\"en\"\r\nstray=caf\xE9\r\n\r\n");
}

TEST_F(Setting, KeepsAUtf8FileWithAStrayByteWhole)
{
    KeepsAUtf8FileWithAStrayByteWhole(file);
}

// Adds nothing to Setting; the fixture's name gives the repeated check a suite that can be
// selected by itself.
class JapaneseSetting : public Setting {};

TEST_F(JapaneseSetting, KeepsAUtf8FileWithAStrayByteWhole)
{
    KeepsAUtf8FileWithAStrayByteWhole(file);
}

TEST_F(Setting, ReadsTheWholeCopyThatASaveCutShortLeftAndNeverDeletesIt)
{
    const fs::path backup = WriteBytes(root / L"prefs.ini.old", "[General]\nold=1");
    {
        const auto lock = Lock(backup);
        EXPECT_FALSE(setting.Open(file.c_str(), false));
        setting.WriteBool(L"new", true);
        EXPECT_FALSE(setting.Close());
    }
    EXPECT_EQ(ReadBytes(backup), "[General]\nold=1");
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(setting.Open(file.c_str(), false));
    setting.WriteBool(L"new", true);
    EXPECT_TRUE(setting.Close());
    EXPECT_EQ(ReadBytes(file), "[General]\r\nold=1\r\nnew=\"true\"\r\n\r\n");
    EXPECT_FALSE(fs::exists(backup));
}

TEST(SettingManager, SharesOneSettingPerSpellingWhileAnyManagerLives)
{
    const TempFolder root;
    const fs::path file = root / L"skin.ini";
    std::optional<standin::Host> host(std::in_place, root.Path());
    EXPECT_EQ(NfxGetSettingManager()->GetSetting(file.c_str()), nullptr);

    WriteBytes(file, "[General]\nk=1");
    NSetting* const shared = NfxGetSettingManager()->GetSetting(file.c_str());
    ASSERT_NE(shared, nullptr);
    // The change on disk tells a shared setting, which still answers 1, from one loaded anew,
    // which answers 2.
    WriteBytes(file, "[General]\nk=2");
    {
        NSettingManager copy = *NfxGetSettingManager();
        host.reset();
        EXPECT_EQ(NfxGetSettingManager(), nullptr);
        EXPECT_EQ(copy.GetSetting(file.c_str()), shared);
        EXPECT_EQ(shared->ReadDWord(L"k", 0), 1u);
        EXPECT_EQ(copy.GetSetting((root / L"SKIN.ini").c_str())->ReadDWord(L"k", 0), 2u);
    }
    // The last manager is gone, so the file is read again. The temporary manager lives until the
    // full expression ends, long enough for ReadDWord.
    EXPECT_EQ(NSettingManager().GetSetting(file.c_str())->ReadDWord(L"k", 0), 2u);
}

} // namespace
