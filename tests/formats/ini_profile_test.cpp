/*
 * Tests how NIniProfile reads, changes and saves profiles: its grammar, the names and values it
 * refuses, the encodings it recognises and keeps, and what is on the disk when a save fails or is
 * killed. Ini gives each test a folder, a profile and helpers that load text, look values up and
 * return the saved bytes. Failures come from FailingStep, which strikes at a chosen file
 * operation, and from hooks on the rename. The IniSave tests end other processes in the middle of
 * a save and then read, save and read again, to show that nothing was lost.
 */
#include <norvane/formats/ini_profile.h>

#include "support/failing_step.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <regex>

using namespace support;
using namespace std::string_literals;

namespace {

// Makes inherited members callable from the tests. WriteData differs from WriteString in that a
// null value removes the key instead of leaving it blank.
class OpenProfile : public NIniProfile {
public:
    using NIniProfile::str2hash;
    using NIniProfile::StrCpyW;
    using NIniProfile::Trim;
    using NIniProfile::WriteData;
};

class Ini : public HostTest {
protected:
    // Replaces the file as well as the profile's content, and returns 0 when the text is empty.
    int Load(std::string_view text) { return profile.Initialize(WriteBytes(file, text).c_str(), 0); }

    std::wstring Get(const wchar_t* section, const wchar_t* key)
    {
        wchar_t text[400];
        // The string is built from the returned length and not from the terminator, so a wrong
        // length shows as well. The "?" stands for a missing key, which an empty value could not
        // be told from otherwise.
        return std::wstring(text, profile.GetString(section, key, L"?", text, std::size(text), nullptr));
    }

    std::string Flushed()
    {
        EXPECT_EQ(profile.Flush(file.c_str()), 1);
        return ReadBytes(file);
    }

    /// The files whose names begin with the file's, itself excluded.
    std::vector<fs::path> Beside() const
    {
        // Matching on the beginning of the name finds backups and temporary files whatever suffix
        // they carry.
        std::vector<fs::path> found;
        for (const fs::path& entry : fs::directory_iterator(root.Path())) {
            if (entry != file && entry.filename().wstring().starts_with(file.filename().wstring()))
                found.push_back(entry);
        }
        return found;
    }

    const fs::path file = root / L"設定.ini";
    const fs::path backup = root / L"設定.ini.old";
    const fs::path temporary = root / L"設定.ini.tmp";
    OpenProfile profile;
};

/// The same on Japanese Windows, whose ANSI code page has characters of two bytes. The test's own file functions take
/// only names of ASCII there.
class JapaneseIni : public Ini {
protected:
    // This hides the member of the base class, but Load, Flushed and Beside still use the one of
    // Ini. Tests of this fixture therefore pass this path to the profile themselves.
    const fs::path file = root / L"settings.ini";
};

TEST_F(Ini, FindsValuesByTheLenientGrammar)
{
    // A header has to end in its bracket: "[t] ", "[]" and "[" leave the section as it was,
    // whereas "[ ]" opens one that no name finds. Of two equal sections or keys the first is
    // searched. One pair of outer quotes is dropped, so "\"\" a\"\"" gives "\" a\"". Case is
    // ignored for ASCII letters but not for é.
    const struct {
        std::string text;
        const wchar_t *section, *key, *value;
    } cases[] = {
        {"\xEF\xBB\xBF[s]\r\nk=日本", L"s", L"k", L"日本"},
        {"[ s\t]\r k \t= \"two words\" \n", L"S", L"K", L"two words"},
        {"[s]\nk=\"open", L"s", L"k", L"open"},
        {"[s]\nk=\"\" a\"\"", L"s", L"k", L"\" a\""},
        {"[s]\nk=\"", L"s", L"k", L""},
        {"[s]\nk=a=b", L"s", L"k", L"a=b"},
        {"[s]\nk", L"s", L"k", L""},
        {"[s]\nk=1\nk=2", L"s", L"k", L"1"},
        {"[s]\n[t] \n[]\n[\nk=1", L"s", L"k", L"1"},
        {"[s]\n\0\0k=1"s, L"s", L"k", L"1"},
        {"[s]\nj=\xC3\nk=1", L"s", L"k", L"1"},
        {"[s]\n[s]\nk=1", L"s", L"k", L"?"},
        {"[s]\n[ ]\nk=1", L"s", L"k", L"?"},
        {"k=1", L"", L"k", L"1"},
        {"[ ]\nk=1", L"", L"k", L"?"},
        {"[s]\n#k=1", L"s", L"#k=1", L"?"},
        {"[s]\n=1", L"s", L"", L"?"},
        {"[s]\nk=1", L"s", L" k", L"?"},
        {"[é]\nk=1", L"É", L"k", L"?"},
        {"[s]\nac=1\nba=2", L"s", L"ba", L"2"},
        {"[s]\nk=1", nullptr, nullptr, L"?"},
    };
    // One profile serves all cases, so each load has to discard the one before. The keys "ac" and
    // "ba" are there because they collide in the hash: twice the first letter plus the second is
    // 293 for both, and the names have to be compared as well.
    for (const auto& [text, section, key, value] : cases) {
        EXPECT_EQ(Load(text), 1);
        EXPECT_EQ(Get(section, key), value) << text;
    }
}

TEST_F(Ini, ConvertsNumbersAndCutsTextsToTheBuffer)
{
    Load("[s]\nnumber= \"-12x\"\ntext=abcdef");
    // The number is read after the blank and the quote and ends at the "x". Text without a number
    // gives 0, and the default is for a missing key alone.
    EXPECT_EQ(profile.GetInt(L"s", L"number", 7, nullptr), -12);
    EXPECT_EQ(profile.GetInt(L"s", L"text", 7, nullptr), 0);
    EXPECT_EQ(profile.GetInt(L"s", L"missing", 7, nullptr), 7);

    wchar_t buffer[] = L"#####";
    // A negative size writes nothing. A size of 4 leaves room for three characters and the
    // terminator, and the fifth place keeps its mark.
    EXPECT_EQ(profile.GetString(L"s", L"text", nullptr, buffer, -1, nullptr), 0);
    EXPECT_EQ(profile.GetString(L"s", L"text", nullptr, buffer, 4, nullptr), 3);
    EXPECT_EQ(std::wstring(buffer, 5), L"abc\0#"s);
}

TEST_F(Ini, IsEmptyAfterAFileThatGivesNoText)
{
    Load("[s]\nk=1");
    {
        const auto locked = Lock(file);
        // A failed load must not leave the earlier values behind, or a caller would take them for
        // those of the file.
        EXPECT_EQ(profile.Initialize(file.c_str(), 0), 0);
    }
    EXPECT_EQ(Get(L"s", L"k"), L"?");
    EXPECT_EQ(Load(""), 0);
    EXPECT_EQ(Load("\xEF\xBB\xBF"), 0);
    EXPECT_EQ(profile.Initialize(backup.c_str(), 0), 0);
    EXPECT_EQ(profile.Initialize(nullptr, 0), 0);
}

TEST_F(Ini, WritesBackCommentsOrderAndDuplicatesWithTheChanges)
{
    Load("\xEF\xBB\xBF# top \nloose= 1\n[a]\nk=1\n#c=d\ngone=1\nk=2\n=x\n[empty]\n[cleared]\nk=1\n[a]\nz\n");
    // The copy is made before the changes and still has the removed key at the end, so the two
    // share no content that a write alters.
    const NIniProfile copy = profile;
    // The names match without regard to case, and the first "k" of the first "[a]" takes the
    // value, while its duplicate and the second "[a]" stay.
    EXPECT_EQ(profile.WriteString(L"A", L"K", L"é", nullptr), 1);
    EXPECT_EQ(profile.WriteData(L"a", L"gone", nullptr, nullptr), 1);
    EXPECT_EQ(profile.WriteString(L"cleared", nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(profile.WriteInt(L"new", L"n", -5, nullptr), 1);
    EXPECT_EQ(profile.WriteString(L"new", L"blank", nullptr, nullptr), 1);

    // Strings are saved in quotes and numbers without. Sections without content, the line without
    // a key and the UTF-8 mark are not written back, and "z" gains its equals sign.
    EXPECT_EQ(Flushed(), "# top\r\nloose= 1\r\n\r\n[a]\r\nk=\"é\"\r\n#c=d\r\nk=2\r\n\r\n[a]\r\nz=\r\n\r\n"
                         "[new]\r\nn=-5\r\nblank=\r\n\r\n");
    EXPECT_EQ(copy.GetInt(L"a", L"gone", 0, nullptr), 1);
}

TEST_F(Ini, DoesNotTurnAnIndentedKeyIntoAHeaderOrAComment)
{
    Load("[s]\n\t[a=b]\n #c=d\nk=1");
    // The second load reads what the save wrote. Without the blank before it, "[a=b]" would be
    // read as a header and "#c=d" as a comment.
    Load(Flushed());
    EXPECT_EQ(Get(L"s", L"[a"), L"b]");
    EXPECT_EQ(Get(L"s", L"#c"), L"d");
    EXPECT_EQ(Get(L"s", L"k"), L"1");
}

TEST_F(Ini, CutsTheLongNamesOfAFileAndLeavesNothingBesideANewOne)
{
    Load("[" + std::string(300, 's') + "]\n" + std::string(300, 'n') + "=1");
    // Names of 300 characters are cut to 255 on reading. A lookup with 256 is not cut in the same
    // way and finds nothing.
    const std::wstring section(255, L's'), key(255, L'n');
    EXPECT_EQ(Get(section.c_str(), key.c_str()), L"1");
    EXPECT_EQ(Get(section.c_str(), (key + L'n').c_str()), L"?");

    // With the file gone, the save makes a new one and has no old content to set aside.
    fs::remove(file);
    EXPECT_EQ(Flushed(), "[" + std::string(255, 's') + "]\r\n" + std::string(255, 'n') + "=1\r\n\r\n");
    EXPECT_FALSE(fs::exists(backup) || fs::exists(temporary));
}

TEST_F(Ini, WritesTheKeysOfTheEmptySectionBeforeTheFirstHeader)
{
    EXPECT_EQ(profile.WriteString(L"", L"k", L"v", nullptr), 1);
    EXPECT_EQ(Get(L"", L"k"), L"v");
    // These keys come first and without a header, since a header with an empty name would not be
    // read as one.
    EXPECT_EQ(Flushed(), "k=\"v\"\r\n\r\n");
}

TEST_F(Ini, RefusesWhatWouldComeBackAsOtherKeysOrNotAtAll)
{
    // One character more than the longest name that can be read back, so a key or section stored
    // under it would be lost or cut.
    const std::wstring longName(256, L'n');
    const wchar_t* const cases[][3] = {
        {L"s\n[t]", L"k", L"v"}, {L"s", L"k\rj", L"v"},          {L"s", L"k", L"v\nadmin=1"},
        {L" ", L"k", L"v"},      {nullptr, L"k", L"v"},          {L"s", L"", L"v"},
        {L"s", L"a=b", L"v2"},   {L"s", longName.c_str(), L"v"}, {longName.c_str(), L"k", L"v"},
    };
    // Each write is tried twice, because a first attempt that left something behind could let the
    // second one find it and succeed. The empty file at the end shows that no attempt added a
    // section either.
    for (const auto& [section, key, value] : cases) {
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(profile.WriteString(section, key, value, nullptr), 0) << testing::PrintToString(key);
    }
    EXPECT_EQ(Flushed(), "");
}

TEST_F(Ini, WritesAnyKeyThatComesBackAsWritten)
{
    // Such keys are written after a blank, so that they read back as keys and not as a comment or a header.
    Load("[s]\n #k=1\n");
    const std::wstring longest(255, L'n');
    const wchar_t* const cases[][3] = {
        {L"s", L"#k", L"2"},
        {L"s", L"[k]", L"3"},
        {L"s", longest.c_str(), L"4"},
        {longest.c_str(), L"k", L"5"},
    };
    for (const auto& [section, key, value] : cases)
        EXPECT_EQ(profile.WriteString(section, key, value, nullptr), 1) << testing::PrintToString(key);

    Load(Flushed());
    for (const auto& [section, key, value] : cases)
        EXPECT_EQ(Get(section, key), value) << testing::PrintToString(key);
    // The loaded file already has "#k" after a blank. If the write had added a second key instead
    // of changing that one, the first and the last place of "#k" would differ.
    EXPECT_EQ(ReadBytes(file).find("#k"), ReadBytes(file).rfind("#k")) << "the file's own key took the value";
}

TEST_F(Ini, KeepsTheOldContentWhenItCannotBeReplaced)
{
    Load("[s]\nk=old");
    profile.WriteString(L"s", L"k", L"new", nullptr);
    {
        // Others may read the file but not replace it. The save fails, yet the profile keeps its
        // change, and the same save succeeds once the lock is gone.
        const auto held = Lock(file, FILE_SHARE_READ);
        EXPECT_EQ(profile.Flush(file.c_str()), 0);
        EXPECT_EQ(ReadBytes(file), "[s]\nk=old");
    }
    {
        // Beside the file, a backup is no copy that anyone needs, and stays only while someone holds it. A ".tmp"
        // that someone holds is no name that a save writes.
        const auto held = Lock(WriteBytes(backup, "left over"), FILE_SHARE_READ);
        const auto other = Lock(WriteBytes(temporary, "another's"), FILE_SHARE_READ);
        EXPECT_EQ(Flushed(), "[s]\r\nk=\"new\"\r\n\r\n");
    }
    EXPECT_EQ(Flushed(), "[s]\r\nk=\"new\"\r\n\r\n");
    EXPECT_EQ(Beside(), std::vector<fs::path>()) << "an earlier version wrote the \".tmp\", and a save clears it";
}

TEST_F(Ini, IsOldOrNewAndWholeWhicheverFileStepFails)
{
    const std::string before = "[s]\nk=old";
    Load(before);
    profile.WriteInt(L"s", L"k", 1, nullptr);

    int failures = 0;
    // Each round lets one later file operation fail. The round in which no failure strikes is the
    // last, as the save then has fewer operations than the step's number.
    for (int step = 0, struck = true; struck; ++step) {
        WriteBytes(file, before);
        WriteBytes(backup, "left over");
        std::optional<FailingStep> failing(step);
        const bool done = profile.Flush(file.c_str());
        struck = failing->HasStruck();
        // The failure is switched off before the test looks at the files, so that it cannot hit
        // the checks.
        failing.reset();

        EXPECT_EQ(ReadBytes(file), done ? "[s]\r\nk=1\r\n\r\n" : before) << "step " << step;
        EXPECT_TRUE(Beside().empty() || Beside() == std::vector{backup}) << "step " << step;
        // A struck operation need not fail the save: if the backup cannot be deleted, the save is
        // complete all the same. So failed saves are counted, not strikes.
        failures += !done;
    }
    EXPECT_EQ(failures, 7) << "the file is opened and read to its end to tell its encoding, a new file is made, "
                              "written and flushed, and renamed in the old one's place";
}

TEST_F(Ini, SavesUnderAnyNameThatAPlainWriteTakesAndLeavesNothingBeside)
{
    profile.WriteInt(L"s", L"k", 1, nullptr);
    const fs::path folder = root / L"long";
    // A suffix of four characters, such as ".tmp", still fits after 251, which makes 255. After
    // 252 it does not, and at 255 there is no room at all.
    for (const size_t length : {251u, 252u, 255u}) {
        const fs::path longFile = folder / (std::wstring(length - 4, L'x') + L".ini");
        for (int step = 0, struck = true; struck; ++step) {
            fs::remove_all(folder);
            ASSERT_NO_THROW(WriteBytes(longFile, "[s]\nk=old")) << length;
            std::optional<FailingStep> failing(step);
            const bool done = profile.Flush(longFile.c_str());
            struck = failing->HasStruck();
            failing.reset();

            // No backup lies beside the file here, so every operation counts, and any one that
            // fails has to fail the save.
            EXPECT_EQ(done, !struck) << length << " " << step;
            EXPECT_EQ(ReadBytes(longFile), done ? "[s]\r\nk=1\r\n\r\n" : "[s]\nk=old") << length << " " << step;
            EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), {}), std::vector{longFile})
                << length << " " << step;
        }
    }
}

BOOL WINAPI MoveAllButTemporaryFiles(const wchar_t* from, const wchar_t* to, DWORD flags)
{
    // Refuses the step that puts the new file in place and lets other renames through, so that a
    // backup can still be moved back.
    return fs::path(from).extension() != L".new" && MoveFileExW(from, to, flags);
}

TEST_F(Ini, KeepsTheOnlyCopyWhenTheNewFileCannotTakeItsPlace)
{
    Load("[s]\nk=old");
    const ImportHook hook("MoveFileExW", MoveAllButTemporaryFiles);
    EXPECT_EQ(profile.Flush(file.c_str()), 0);
    ASSERT_EQ(ReadBytes(file), "[s]\nk=old");

    // Now the backup is the sole copy. The save fails again, but it must have returned the backup
    // to the file's name and not cleared it as a leftover.
    fs::rename(file, backup);
    EXPECT_EQ(profile.Flush(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), "[s]\nk=old") << "back in its place";
    EXPECT_EQ(Beside(), std::vector<fs::path>());
}

TEST_F(Ini, ReadsAndKeepsTheWholeCopyThatASaveCutShortLeft)
{
    // Earlier versions renamed the file to ".old" before the new one, which may be half written, took its name.
    WriteBytes(backup, "[s]\nk=old");
    WriteBytes(temporary, "[s]\nk=ne");
    // The file itself is missing, so the content comes from the backup. The half-written ".tmp" is
    // passed over and cleared by the next save.
    EXPECT_EQ(profile.Initialize(file.c_str(), 0), 1);
    EXPECT_EQ(Get(L"s", L"k"), L"old");

    profile.WriteString(L"s", L"j", L"new", nullptr);
    EXPECT_EQ(Flushed(), "[s]\r\nk=old\r\nj=\"new\"\r\n\r\n");
    EXPECT_FALSE(fs::exists(backup) || fs::exists(temporary));
}

TEST_F(Ini, ReadsUtf16AndWritesItBackInTheSameByteOrder)
{
    for (const auto& [mark, bigEndian] : {std::pair{"\xFF\xFE"s, false}, std::pair{"\xFE\xFF"s, true}}) {
        const auto utf16 = [&](std::wstring_view text) { return mark + Utf16Bytes(text, bigEndian); };
        EXPECT_EQ(Load(utf16(L"# é\r\n[s]\r\nk=日本\r\n")), 1) << bigEndian;
        EXPECT_EQ(Get(L"s", L"k"), L"日本");
        profile.WriteString(L"s", L"j", L"ü", nullptr);
        EXPECT_EQ(Flushed(), utf16(L"# é\r\n\r\n[s]\r\nk=日本\r\nj=\"ü\"\r\n\r\n"));

        // What keeps to the file's byte order is the file itself, whatever the document came from.
        OpenProfile built;
        // This profile was never loaded, so the byte order can come from nowhere but the file it
        // replaces.
        built.WriteString(L"s", L"k", L"v", nullptr);
        EXPECT_EQ(built.Flush(file.c_str()), 1);
        EXPECT_EQ(ReadBytes(file), utf16(L"[s]\r\nk=\"v\"\r\n\r\n"));
    }

    // No file of this name exists whose encoding could be kept, although the profile was last
    // loaded from UTF-16.
    EXPECT_EQ(profile.Flush((root / L"new.ini").c_str()), 1);
    EXPECT_EQ(ReadBytes(root / L"new.ini"), "# é\r\n\r\n[s]\r\nk=日本\r\nj=\"ü\"\r\n\r\n") << "a new file is UTF-8";
}

/// Two words beyond ASCII: one that the system's ANSI code page holds, and one that it cannot.
std::pair<std::wstring, std::wstring> AnsiWords()
{
    // A Western code page holds the first word and not the second, and on Japanese Windows it is
    // the reverse, so the tests using the pair run on either.
    const bool isWestern = AnsiBytes(L"Grüße").has_value();
    return {isWestern ? L"Grüße" : L"日本", isWestern ? L"日本" : L"Grüße"};
}

/// A file in the ANSI code page keeps it, and one whose text it cannot hold becomes UTF-16, which the Windows profile
/// functions read too.
void KeepsAnAnsiFileInItsCodePageOrElseInUtf16(OpenProfile& profile, const fs::path& file)
{
    const auto [word, foreign] = AnsiWords();
    ASSERT_TRUE(AnsiBytes(word));
    const std::wstring before = L"[s]\r\nk=" + word + L"\r\n";
    ASSERT_EQ(profile.Initialize(WriteBytes(file, *AnsiBytes(before)).c_str(), 0), 1);
    profile.WriteString(L"s", L"j", word.c_str(), nullptr);
    const std::wstring after = L"[s]\r\nk=" + word + L"\r\nj=\"" + word + L"\"\r\n\r\n";
    EXPECT_EQ(profile.Flush(file.c_str()), 1);
    // The first save adds a word that the code page holds, and so the bytes stay in that encoding.
    EXPECT_EQ(ReadBytes(file), AnsiBytes(after));

    // One foreign word moves the whole file to UTF-16, including the values that the code page
    // could hold.
    profile.WriteString(L"s", L"x", foreign.c_str(), nullptr);
    EXPECT_EQ(profile.Flush(file.c_str()), 1);
    const std::wstring widened = L"[s]\r\nk=" + word + L"\r\nj=\"" + word + L"\"\r\nx=\"" + foreign + L"\"\r\n\r\n";
    EXPECT_EQ(ReadBytes(file), "\xFF\xFE" + Utf16Bytes(widened));
    for (const auto& [key, value] : {std::pair{L"k", word}, std::pair{L"x", foreign}}) {
        wchar_t text[16] = L"";
        // The Windows function has to find the same values as the profile, whose quotes both of
        // them drop.
        GetPrivateProfileStringW(L"s", key, L"", text, std::size(text), file.c_str());
        EXPECT_EQ(text, value);
        NIniProfile reader;
        ASSERT_EQ(reader.Initialize(file.c_str(), 0), 1);
        EXPECT_EQ(std::wstring(text, reader.GetString(L"s", key, L"", text, std::size(text), nullptr)), value);
    }
}

TEST_F(Ini, KeepsAFileInTheAnsiCodePageOrElseInUtf16)
{
    KeepsAnAnsiFileInItsCodePageOrElseInUtf16(profile, file);
}

TEST_F(JapaneseIni, KeepsAFileInTheAnsiCodePageOrElseInUtf16)
{
    KeepsAnAnsiFileInItsCodePageOrElseInUtf16(profile, file);

    // Bytes that make no character of the code page cannot be kept in UTF-16, and so the file stays as it is.
    const std::string before = *AnsiBytes(L"[s]\nk=日本\n") + "stray=caf\xE9\n";
    // The byte E9 begins a character of two bytes on Japanese Windows, but a line break follows
    // it. It has no UTF-16 form, so adding a word that needs UTF-16 makes the save fail instead of
    // losing the byte.
    profile.Free();
    ASSERT_EQ(profile.Initialize(WriteBytes(file, before).c_str(), 0), 1);
    profile.WriteString(L"s", L"x", L"Grüße", nullptr);
    EXPECT_EQ(profile.Flush(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), before);
}

/// Files that are UTF-8 but for a stray byte, in the ANSI code page with or without a byte that makes no character of
/// it, and their neighbours: each value reads as what it is, a stray byte as its own code unit, and a save of another
/// key writes every other byte back as it was.
void ReadsEachFileAsWhatItIsAndKeepsItsBytes(const fs::path& file)
{
    const std::wstring word = AnsiWords().first;
    const std::string ansi = *AnsiBytes(L"name=" + word + L"\n");
    // A letter of a Western code page, and the first of two bytes on Japanese Windows.
    const std::wstring e9 = AnsiBytes(L"é") ? L"é" : L"\xDCE9";
    using Values = std::vector<std::pair<const wchar_t*, std::wstring>>;
    // A byte that belongs to no character is read as DC00 plus its value, so E9 becomes DCE9. The
    // bytes ED A0 80 and C0 AF look like UTF-8 but are a lone surrogate and an overlong form,
    // which UTF-8 does not allow, so each byte stands for itself.
    std::vector<std::pair<std::string, Values>> cases = {
        {"name=\"日本語のテキスト\"\nother=\"caf\xE9\"\n", {{L"name", L"日本語のテキスト"}, {L"other", L"caf\xDCE9"}}},
        {"folder=C:\\テスト\nlang=ja\nstray=caf\xE9\n",
         {{L"folder", L"C:\\テスト"}, {L"lang", L"ja"}, {L"stray", L"caf\xDCE9"}}},
        {"a=Grüße und schöne Tage, 日本語\nb=\xFF\xC3\nc=\xED\xA0\x80\xC0\xAF\n",
         {{L"a", L"Grüße und schöne Tage, 日本語"},
          {L"b", L"\xDCFF\xDCC3"},
          {L"c", L"\xDCED\xDCA0\xDC80\xDCC0\xDCAF"}}},
        {"\xEF\xBB\xBFname=日本\nstray=\xE9\n", {{L"name", L"日本"}, {L"stray", L"\xDCE9"}}},
        {"name=日本\xF0\x9F\x98\x80\n", {{L"name", L"日本\xD83D\xDE00"}}},
        {ansi, {{L"name", word}}},
        {ansi + "stray=caf\xE9\nlast=1\n", {{L"name", word}, {L"stray", L"caf" + e9}, {L"last", L"1"}}},
    };
    // Single-byte katakana, whose bytes make a character of UTF-8 now and then.
    if (const auto kana = AnsiBytes(L"ﾃｽﾄ"))
        cases.push_back({"kana=" + *kana + "\n", {{L"kana", L"ﾃｽﾄ"}}});

    for (const auto& [text, values] : cases) {
        // The expected bytes are the input with its mark removed and its line ends widened,
        // followed by the new key. The values have no header before them, so they are looked up in
        // the empty section.
        const std::string saved =
            std::regex_replace(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0), std::regex("\n"), "\r\n") +
            "n=1\r\n\r\n";
        // The second round loads the result of the first and sets the same key again. The bytes
        // must not change any more, or repeated saves would slowly alter the file.
        for (int round = 0; round < 2; ++round) {
            // First the file as it was given, then as the save wrote it.
            NIniProfile profile;
            ASSERT_EQ(profile.Initialize(round == 0 ? WriteBytes(file, text).c_str() : file.c_str(), 0), 1);
            for (const auto& [key, value] : values) {
                wchar_t read[32];
                EXPECT_EQ(std::wstring(read, profile.GetString(L"", key, L"?", read, std::size(read), nullptr)), value)
                    << testing::PrintToString(text) << " " << testing::PrintToString(key);
            }
            profile.WriteInt(L"", L"n", 1, nullptr);
            EXPECT_EQ(profile.Flush(file.c_str()), 1);
            EXPECT_EQ(ReadBytes(file), saved) << testing::PrintToString(text);
        }
    }
}

TEST_F(Ini, ReadsEachFileAsWhatItIsAndKeepsItsBytes)
{
    ReadsEachFileAsWhatItIsAndKeepsItsBytes(file);
}

TEST_F(JapaneseIni, ReadsEachFileAsWhatItIsAndKeepsItsBytes)
{
    ReadsEachFileAsWhatItIsAndKeepsItsBytes(file);
}

TEST_F(Ini, MarksAUtf8FileWhoseStrayBytesWouldHaveItReadInTheCodePage)
{
    // As many stray bytes as bytes of characters: without its mark, the file would read as the ANSI code page.
    const std::string marked = "\xEF\xBB\xBF[s]\r\nk=\"日\xE5\x89#\x8D\"\r\n\r\n";
    // Saving to a name that does not exist shows that the mark comes from the content and not from
    // the file being replaced.
    const fs::path copy = root / L"copy.ini";
    ASSERT_EQ(Load(marked), 1);
    EXPECT_EQ(Flushed(), marked);
    EXPECT_EQ(profile.Flush(copy.c_str()), 1);
    EXPECT_EQ(ReadBytes(copy), marked);
    for (const fs::path& saved : {file, copy}) {
        NIniProfile reread;
        ASSERT_EQ(reread.Initialize(saved.c_str(), 0), 1);
        wchar_t read[8];
        // One character of three bytes stands against the three stray bytes E5, 89 and 8D. The "#"
        // between them is ordinary text and is read as such.
        EXPECT_EQ(std::wstring(read, reread.GetString(L"s", L"k", L"?", read, std::size(read), nullptr)),
                  L"日\xDCE5\xDC89#\xDC8D");
    }
}

TEST_F(JapaneseIni, ReadsACharacterInEitherOfItsFormsAndTheCharacterAfterIt)
{
    // ∵, ≒ and 髙 as the rows of other makers have them, which the code page writes in its own: a save writes them so.
    const std::string text = "[\xFA\x5B]\neq=\x87\x90\ntaka=\xEE\xE0" + *AnsiBytes(L"橋") + "\n";
    // The second byte of the section's character is 5B, which alone would be an opening bracket.
    // The text has to be read by characters, not bytes, for the header to come out right.
    ASSERT_EQ(profile.Initialize(WriteBytes(file, text).c_str(), 0), 1);
    wchar_t read[8];
    for (const auto& [key, value] : {std::pair{L"eq", L"≒"}, std::pair{L"taka", L"髙橋"}})
        EXPECT_EQ(std::wstring(read, profile.GetString(L"∵", key, L"?", read, std::size(read), nullptr)), value);
    profile.WriteInt(L"∵", L"n", 1, nullptr);
    EXPECT_EQ(profile.Flush(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file), AnsiBytes(L"[∵]\r\neq=≒\r\ntaka=髙橋\r\nn=1\r\n\r\n"));
}

TEST_F(Ini, RefusesANameThatItWouldStoreAsAnother)
{
    // The blanks before "#k" and "[k]" mark them as keys in the file and are not part of their
    // names. The names below with blanks around them are therefore different from any that the
    // file can hold.
    const std::string before = "[s]\n #k=old\n [k]=old\nk=old\n";
    Load(before);
    const wchar_t* const cases[][2] = {
        {L"s", L" #k"}, {L"s", L"\t#k"}, {L"s", L" [k]"}, {L"s", L"k "}, {L"s", L"  k"}, {L" s", L"k"}, {L"s\t", L"k"},
    };
    for (const auto& [section, key] : cases) {
        // Several values, the empty one among them, are tried for each name, so that a refusal
        // cannot depend on the value. The removal below is refused too, and must not take the key
        // without the blank.
        for (const wchar_t* value : {L"v1", L"v2", L""})
            EXPECT_EQ(profile.WriteString(section, key, value, nullptr), 0) << testing::PrintToString(key);
        EXPECT_EQ(profile.WriteData(section, key, nullptr, nullptr), 0) << testing::PrintToString(key);
    }
    EXPECT_EQ(profile.WriteData(L" s", nullptr, nullptr, nullptr), 0);
    for (const wchar_t* key : {L"#k", L"[k]", L"k"})
        EXPECT_EQ(Get(L"s", key), L"old");
    EXPECT_EQ(Flushed(), "[s]\r\n #k=old\r\n [k]=old\r\nk=old\r\n\r\n");
}

TEST_F(Ini, TellsAnAnsiFileFromUtf8WhereverItsFirstOtherByteLies)
{
    // The letter lies across the end of the first block that a save reads to tell the encoding, or far beyond it.
    const std::wstring word = AnsiWords().first;
    // Eleven bytes surround the filler, so 65,524 of them put the letter at 65,535, the last byte
    // of the first 64 KB. The three-byte and four-byte letters start one and two bytes earlier and
    // also end just beyond it. The last two cases begin past that block altogether.
    const struct {
        size_t filler;
        std::string letter;
        std::wstring text;
    } cases[] = {
        {65524, "\xC3\xA9", L"é"},       {65523, "\xE2\x82\xAC", L"€"},   {65522, "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {65524, *AnsiBytes(word), word}, {65535, *AnsiBytes(word), word}, {200000, *AnsiBytes(word), word},
    };
    for (const auto& [filler, letter, text] : cases) {
        // The content of the case before is dropped first.
        profile.Free();
        const std::string content = "[s]\r\np=" + std::string(filler, 'a') + "\r\nq=" + letter + "\r\n";
        ASSERT_EQ(Load(content), 1);
        EXPECT_EQ(Get(L"s", L"q"), text) << filler;
        profile.WriteInt(L"s", L"n", 1, nullptr);
        // Had the encoding been misjudged, the letter would come back as other bytes. The new
        // number is the one addition.
        EXPECT_EQ(Flushed(), content + "n=1\r\n\r\n") << filler;

        NIniProfile reader;
        ASSERT_EQ(reader.Initialize(file.c_str(), 0), 1);
        wchar_t value[8];
        EXPECT_EQ(std::wstring(value, reader.GetString(L"s", L"q", L"", value, std::size(value), nullptr)), text);
    }
}

/// Saves a change to the file of the test below, whose name follows its argument, and ends before the file operation
/// that its argument counts.
void SaveAndEndAtTheStep()
{
    const std::wstring argument = BodyArgument();
    // The argument is split at its first blank, so the name may contain others.
    const size_t space = argument.find(L' ');
    const fs::path file = InstallationRoot() / L"data" / argument.substr(space + 1);
    NIniProfile profile;
    profile.Initialize(file.c_str(), 0);
    profile.WriteString(L"s", L"k", L"new", nullptr);
    profile.WriteString(L"s", L"added", L"1", nullptr);
    // Counting starts after the file is loaded, so that step 0 is the first operation of the save.
    const FailingStep ending(std::stoi(argument.substr(0, space)), FailingStep::Strike::EndsTheProcess);
    EXPECT_EQ(profile.Flush(file.c_str()), 1);
}

TEST(IniSave, LeavesTheOldOrTheNewContentWhereverItIsKilled)
{
    const Installation installation;
    const std::string old = "[s]\nk=old\nkept=1\n";
    // A name too long to take ".tmp" is saved by way of another.
    for (const auto& [name, isNew] : {std::pair{L"設定.ini"s, false}, std::pair{L"設定.ini"s, true},
                                      std::pair{std::wstring(248, L'x') + L".ini", false}}) {
        const fs::path file = installation.Root() / L"data" / name;
        int step = 0;
        // Each round kills the saver one operation later, until a process gets through the whole
        // save and ends with 0.
        for (DWORD exitCode = FailingStep::kEndedByStep; exitCode == FailingStep::kEndedByStep; ++step) {
            fs::remove_all(file.parent_path());
            fs::create_directories(file.parent_path());
            // A new file has no old content, so a reader may then find nothing at all.
            if (!isNew)
                WriteBytes(file, old);
            const HANDLE process = installation.Start(SaveAndEndAtTheStep, std::to_wstring(step) + L' ' + name);
            WaitForSingleObject(process, INFINITE);
            GetExitCodeProcess(process, &exitCode);
            CloseHandle(process);
            ASSERT_TRUE(exitCode == 0 || exitCode == FailingStep::kEndedByStep) << exitCode;

            // The next reader finds one of the two, whole, and its save loses none of it.
            NIniProfile reader;
            const bool found = reader.Initialize(file.c_str(), 0);
            wchar_t value[16];
            reader.GetString(L"s", L"k", L"", value, std::size(value), nullptr);
            const std::wstring content = found ? value : L"none";
            EXPECT_TRUE(content == (isNew ? L"none" : L"old") || content == L"new") << step << " " << isNew;
            EXPECT_EQ(reader.GetInt(L"s", L"kept", 0, nullptr), !isNew);
            // The two changes of the killed save have to appear together or not at all. One
            // without the other would be a mixture of old and new.
            EXPECT_EQ(reader.GetInt(L"s", L"added", 0, nullptr), content == L"new");

            // Saving on top of what the kill left must keep the old keys and clear the leftovers,
            // which is why one file is expected in the folder.
            reader.WriteInt(L"s", L"later", 1, nullptr);
            EXPECT_EQ(reader.Flush(file.c_str()), 1);
            NIniProfile next;
            next.Initialize(file.c_str(), 0);
            EXPECT_EQ(next.GetInt(L"s", L"kept", 0, nullptr), !isNew) << step << " " << isNew;
            EXPECT_EQ(next.GetInt(L"s", L"later", 0, nullptr), 1);
            EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1) << step << " " << isNew;
        }
        // The counter also includes the round that was not killed, so 5 stands for at least four
        // operations that were interrupted.
        EXPECT_GE(step, 5) << "the new file is made, written, flushed and renamed";
    }
}

/// Saves a change to the file named by the argument, and ends where it would put its new file in the file's place.
void SaveAndEndBeforeTheRename()
{
    const fs::path file = InstallationRoot() / L"data" / BodyArgument();
    NIniProfile profile;
    profile.Initialize(file.c_str(), 0);
    profile.WriteString(L"s", L"stranger", L"1", nullptr);
    // The new file is complete at this point, and so the killed saver leaves all its content under
    // a temporary name. The return after the end of the process serves the function's type.
    const ImportHook ending(
        "MoveFileExW", +[](const wchar_t*, const wchar_t*, DWORD) WINAPI -> BOOL {
            TerminateProcess(GetCurrentProcess(), FailingStep::kEndedByStep);
            return FALSE;
        });
    profile.Flush(file.c_str());
}

TEST(IniSave, PutsItsOwnContentInPlaceWhileAnotherSaverIsKilled)
{
    // Between the end of the first save's writing and its rename, a second one writes all it has and is killed.
    static const Installation* s_pInstallation;
    // The hook cannot capture variables, so it reaches the installation, the real rename and the
    // flag through statics.
    static decltype(&MoveFileExW) s_fnMove;
    static bool s_bInterrupted;
    const Installation installation;
    s_pInstallation = &installation;
    // Statics keep their values when the test is repeated in one process, so the flag has to be
    // cleared.
    s_bInterrupted = false;
    const fs::path file = installation.Root() / L"data" / L"設定.ini";
    WriteBytes(file, "[s]\nk=old\n");

    NIniProfile profile;
    ASSERT_EQ(profile.Initialize(file.c_str(), 0), 1);
    profile.WriteString(L"s", L"mine", L"1", nullptr);
    {
        const ImportHook hook(
            "MoveFileExW", +[](const wchar_t* from, const wchar_t* to, DWORD flags) WINAPI -> BOOL {
                // The flag is set before the other process starts, so a further rename of this
                // save starts no second one.
                if (!std::exchange(s_bInterrupted, true)) {
                    const HANDLE other = s_pInstallation->Start(SaveAndEndBeforeTheRename, L"設定.ini");
                    WaitForSingleObject(other, INFINITE);
                    DWORD exitCode = 0;
                    GetExitCodeProcess(other, &exitCode);
                    CloseHandle(other);
                    EXPECT_EQ(exitCode, FailingStep::kEndedByStep);
                }
                return s_fnMove(from, to, flags);
            });
        s_fnMove = hook.Original<decltype(MoveFileExW)>();
        EXPECT_EQ(profile.Flush(file.c_str()), 1);
    }
    ASSERT_TRUE(s_bInterrupted);

    NIniProfile reader;
    ASSERT_EQ(reader.Initialize(file.c_str(), 0), 1);
    EXPECT_EQ(reader.GetInt(L"s", L"mine", 0, nullptr), 1);
    // If both savers wrote to the same temporary name, the rename would put the stranger's content
    // in place and this save's own change would be lost.
    EXPECT_EQ(reader.GetInt(L"s", L"stranger", 0, nullptr), 0);
    wchar_t kept[8];
    reader.GetString(L"s", L"k", L"", kept, std::size(kept), nullptr);
    EXPECT_STREQ(kept, L"old");

    // What the killed saver left is cleared by the next save.
    EXPECT_EQ(reader.Flush(file.c_str()), 1);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(file.parent_path()), {}), std::vector{file});
}

TEST_F(Ini, LendsItsTextToolsToDerivedClasses)
{
    wchar_t text[16];
    // The innermost call runs first. Each returns the end of what it copied, where the next one
    // goes on, and a null source leaves that place unchanged, so the buffer holds " \tAb " before
    // it is trimmed.
    OpenProfile::StrCpyW(OpenProfile::StrCpyW(OpenProfile::StrCpyW(text, L" \tA"), nullptr), L"b ");
    OpenProfile::Trim(text);
    EXPECT_STREQ(text, L"Ab");
    // The hash uses lower-case letters, so "Ab" and "ab" both give 2 times 97 plus 98, which is
    // 292. Lookups that ignore case depend on this.
    EXPECT_EQ(OpenProfile::str2hash(text), 2u * 'a' + 'b');
}

} // namespace
