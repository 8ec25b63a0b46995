#include <norvane/formats/ini_profile.h>

#include "support/failing_step.h"
#include "support/host_test.h"
#include "support/import_hook.h"

using namespace support;
using namespace std::string_literals;

namespace {

class OpenProfile : public NIniProfile {
public:
    using NIniProfile::str2hash;
    using NIniProfile::StrCpyW;
    using NIniProfile::Trim;
    using NIniProfile::WriteData;
};

class Ini : public HostTest {
protected:
    int Load(std::string_view text) { return profile.Initialize(WriteBytes(file, text).c_str(), 0); }

    std::wstring Get(const wchar_t* section, const wchar_t* key)
    {
        wchar_t text[400];
        return std::wstring(text, profile.GetString(section, key, L"?", text, std::size(text), nullptr));
    }

    std::string Flushed()
    {
        EXPECT_EQ(profile.Flush(file.c_str()), 1);
        return ReadBytes(file);
    }

    const fs::path file = root / L"設定.ini";
    const fs::path backup = root / L"設定.ini.old";
    const fs::path temporary = root / L"設定.ini.tmp";
    OpenProfile profile;
};

TEST_F(Ini, FindsValuesByTheLenientGrammar)
{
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
    for (const auto& [text, section, key, value] : cases) {
        EXPECT_EQ(Load(text), 1);
        EXPECT_EQ(Get(section, key), value) << text;
    }
}

TEST_F(Ini, ConvertsNumbersAndCutsTextsToTheBuffer)
{
    Load("[s]\nnumber= \"-12x\"\ntext=abcdef");
    EXPECT_EQ(profile.GetInt(L"s", L"number", 7, nullptr), -12);
    EXPECT_EQ(profile.GetInt(L"s", L"text", 7, nullptr), 0);
    EXPECT_EQ(profile.GetInt(L"s", L"missing", 7, nullptr), 7);

    wchar_t buffer[] = L"#####";
    EXPECT_EQ(profile.GetString(L"s", L"text", nullptr, buffer, -1, nullptr), 0);
    EXPECT_EQ(profile.GetString(L"s", L"text", nullptr, buffer, 4, nullptr), 3);
    EXPECT_EQ(std::wstring(buffer, 5), L"abc\0#"s);
}

TEST_F(Ini, IsEmptyAfterAFileThatGivesNoText)
{
    Load("[s]\nk=1");
    {
        const auto locked = Lock(file);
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
    const NIniProfile copy = profile;
    EXPECT_EQ(profile.WriteString(L"A", L"K", L"é", nullptr), 1);
    EXPECT_EQ(profile.WriteData(L"a", L"gone", nullptr, nullptr), 1);
    EXPECT_EQ(profile.WriteString(L"cleared", nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(profile.WriteInt(L"new", L"n", -5, nullptr), 1);
    EXPECT_EQ(profile.WriteString(L"new", L"blank", nullptr, nullptr), 1);

    EXPECT_EQ(Flushed(), "# top\r\nloose= 1\r\n\r\n[a]\r\nk=\"é\"\r\n#c=d\r\nk=2\r\n\r\n[a]\r\nz=\r\n\r\n"
                         "[new]\r\nn=-5\r\nblank=\r\n\r\n");
    EXPECT_EQ(copy.GetInt(L"a", L"gone", 0, nullptr), 1);
}

TEST_F(Ini, DoesNotTurnAnIndentedKeyIntoAHeaderOrAComment)
{
    Load("[s]\n\t[a=b]\n #c=d\nk=1");
    Load(Flushed());
    EXPECT_EQ(Get(L"s", L"[a"), L"b]");
    EXPECT_EQ(Get(L"s", L"#c"), L"d");
    EXPECT_EQ(Get(L"s", L"k"), L"1");
}

TEST_F(Ini, CutsLongNamesInANewFileAndLeavesNothingBeside)
{
    const std::wstring name(300, L'n');
    profile.WriteInt(L"s", name.c_str(), 1, nullptr);
    EXPECT_EQ(Get(L"s", name.c_str()), L"?");
    EXPECT_EQ(Flushed(), "[s]\r\n" + std::string(255, 'n') + "=1\r\n\r\n");
    EXPECT_FALSE(fs::exists(backup) || fs::exists(temporary));
}

TEST_F(Ini, WritesTheKeysOfTheEmptySectionBeforeTheFirstHeader)
{
    EXPECT_EQ(profile.WriteString(L"", L"k", L"v", nullptr), 1);
    EXPECT_EQ(Get(L"", L"k"), L"v");
    EXPECT_EQ(Flushed(), "k=\"v\"\r\n\r\n");
}

TEST_F(Ini, RefusesWhatWouldComeBackAsOtherKeys)
{
    const wchar_t* const cases[][3] = {
        {L"s\n[t]", L"k", L"v"}, {L"s", L"k\rj", L"v"}, {L"s", L"k", L"v\nadmin=1"},
        {L" ", L"k", L"v"},      {nullptr, L"k", L"v"}, {L"s", L"", L"v"},
        {L"s", L"#k", L"v"},     {L"s", L" #k", L"v"},  {L"s", L"a=b", L"v2"},
    };
    for (const auto& [section, key, value] : cases)
        EXPECT_EQ(profile.WriteString(section, key, value, nullptr), 0);
    EXPECT_EQ(Flushed(), "");
}

TEST_F(Ini, KeepsTheOldContentWhenItCannotBeReplaced)
{
    Load("[s]\nk=old");
    profile.WriteString(L"s", L"k", L"new", nullptr);
    for (const fs::path& obstacle : {file, backup, temporary}) {
        const auto held = Lock(obstacle == file ? file : WriteBytes(obstacle, "left over"), FILE_SHARE_READ);
        EXPECT_EQ(profile.Flush(file.c_str()), 0) << obstacle;
        EXPECT_EQ(ReadBytes(file), "[s]\nk=old");
    }
    EXPECT_EQ(Flushed(), "[s]\r\nk=\"new\"\r\n\r\n");
    EXPECT_FALSE(fs::exists(backup) || fs::exists(temporary));
}

TEST_F(Ini, IsOldOrNewAndWholeWhicheverFileStepFails)
{
    const std::string before = "[s]\nk=old";
    Load(before);
    profile.WriteInt(L"s", L"k", 1, nullptr);

    int failures = 0;
    for (int step = 0, struck = true; struck; ++step) {
        WriteBytes(file, before);
        WriteBytes(backup, "left over");
        std::optional<FailingStep> failing(step);
        const bool done = profile.Flush(file.c_str());
        struck = failing->HasStruck();
        failing.reset();

        EXPECT_EQ(ReadBytes(file), done ? "[s]\r\nk=1\r\n\r\n" : before) << "step " << step;
        EXPECT_FALSE(fs::exists(temporary)) << "step " << step;
        failures += !done;
    }
    EXPECT_EQ(failures, 6) << "a file is made, written and flushed, the backup deleted, and two files are renamed";
}

BOOL WINAPI MoveAllButTemporaryFiles(const wchar_t* from, const wchar_t* to)
{
    return fs::path(from).extension() != L".tmp" && MoveFileW(from, to);
}

TEST_F(Ini, KeepsTheOnlyCopyWhenTheNewFileCannotTakeItsPlace)
{
    Load("[s]\nk=old");
    const ImportHook hook("MoveFileW", MoveAllButTemporaryFiles);
    EXPECT_EQ(profile.Flush(file.c_str()), 0);
    ASSERT_EQ(ReadBytes(file), "[s]\nk=old");

    fs::rename(file, backup);
    EXPECT_EQ(profile.Flush(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(backup), "[s]\nk=old");
}

TEST_F(Ini, LendsItsTextToolsToDerivedClasses)
{
    wchar_t text[16];
    OpenProfile::StrCpyW(OpenProfile::StrCpyW(OpenProfile::StrCpyW(text, L" \tA"), nullptr), L"b ");
    OpenProfile::Trim(text);
    EXPECT_STREQ(text, L"Ab");
    EXPECT_EQ(OpenProfile::str2hash(text), 2u * 'a' + 'b');
}

} // namespace
