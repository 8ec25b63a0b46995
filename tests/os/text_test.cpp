#include <norvane/base/holders.h>
#include <norvane/os/misc.h>

#include "support/host_test.h"

#include <shlwapi.h>

namespace {

TEST(ActionText, SplitsAtTheFirstParentheses)
{
    const struct {
        const wchar_t *text, *action, *parameter;
    } cases[] = {
        {L"Open(a b)x", L"Open", L"a b"}, {L"Open(abc", L"Open", L"abc"}, {L"a) (b(c))", L"a) ", L"b(c"},
        {L"Open()", L"Open", L""},        {L"Open", L"Open", nullptr},    {nullptr, L"", nullptr},
    };
    for (const auto& row : cases) {
        NAllocString action, parameter;
        EXPECT_EQ(NMisc::SplitActionParam(row.text, action.ReleaseAndGetAddress(), parameter.ReleaseAndGetAddress()),
                  row.parameter != nullptr);
        EXPECT_STREQ(action.c_str(), row.action);
        EXPECT_STREQ(parameter ? parameter.c_str() : nullptr, row.parameter);
    }
}

bool MatchesByDefinition(const wchar_t* pattern, const wchar_t* text)
{
    if (*pattern == L'*')
        return MatchesByDefinition(pattern + 1, text) || (*text && MatchesByDefinition(pattern, text + 1));
    if (!*pattern || !*text)
        return *pattern == *text;
    return (*pattern == L'?' || towlower(*pattern) == towlower(*text)) && MatchesByDefinition(pattern + 1, text + 1);
}

std::vector<std::wstring> AllWords(std::wstring_view letters, size_t longest)
{
    std::vector<std::wstring> words(1);
    for (size_t i = 0; words[i].size() < longest; ++i) {
        for (const wchar_t letter : letters)
            words.push_back(words[i] + letter);
    }
    return words;
}

TEST(Wildcard, AgreesWithTheDefinitionOnAllShortWords)
{
    const auto texts = AllWords(L"aB*", 4);
    for (const std::wstring& pattern : AllWords(L"Ab*?", 5)) {
        for (const std::wstring& text : texts)
            ASSERT_EQ(NMisc::IsMatchWildcard(pattern.c_str(), text.c_str()),
                      MatchesByDefinition(pattern.c_str(), text.c_str()))
                << testing::PrintToString(std::pair(pattern, text));
    }
    EXPECT_FALSE(NMisc::IsMatchWildcard(L"Ä", L"ä"));
}

TEST(Wildcard, SurvivesManyStarsAndALongText)
{
    const std::wstring text(1'000'000, L'a');
    EXPECT_FALSE(NMisc::IsMatchWildcard(L"*a*a*a*a*a*a*a*a*a*a*a*a*b", text.c_str()));
    EXPECT_TRUE(NMisc::IsMatchWildcard(L"*a*a*a*a*a*a*a*a*a*a*a*a", text.c_str()));
}

TEST(Replace, DiffersOnlyInLetterCase)
{
    const struct {
        const wchar_t *text, *search, *replacement, *safe, *fast;
    } cases[] = {
        {L"aaaaa", L"aa", L"b", L"bba", L"bba"},
        {L"Abca", L"a", L"aa", L"Abcaa", L"aabcaa"},
        {L"abc", L"", L"x", L"abc", L"abc"},
        {L"abc", L"b", nullptr, L"ac", L"ac"},
    };
    for (const auto& [text, search, replacement, safe, fast] : cases) {
        EXPECT_EQ(NMisc::SafeReplaceString(text, search, replacement), safe);
        EXPECT_EQ(NMisc::FastReplaceString(text, search, replacement), fast);
    }
}

TEST(MenuText, KeepsTheCharacterThatCrossesTheWidth)
{
    const struct {
        const wchar_t* text;
        unsigned width;
        const wchar_t* item;
    } cases[] = {
        {L"A&B", 3, L"A&&B"},           {L"abcdef", 3, L"abcd..."}, {L"abc&d", 3, L"abc&&..."},
        {L"あいうえ", 4, L"あいう..."}, {L"ｱｲｳｴ", 4, L"ｱｲｳｴ"},      {L"a\U00020BB7b", 1, L"a\U00020BB7..."},
    };
    for (const auto& [text, width, item] : cases)
        EXPECT_EQ(NMisc::ToMenuString(text, width), item);
}

TEST(CharacterSearch, FindsNeitherTheTerminatorNorAnythingInNull)
{
    EXPECT_TRUE(NMisc::FindCharInString(L"abc", L'c'));
    EXPECT_FALSE(NMisc::FindCharInString(L"abc", L'\0'));
    EXPECT_TRUE(NMisc::FindOneOfCharsInString(L"abc", L"xc"));
    EXPECT_FALSE(NMisc::FindOneOfCharsInString(L"abc", L"xC"));
    EXPECT_FALSE(NMisc::FindOneOfCharsInString(L"abc", nullptr) || NMisc::FindOneOfCharsInString(nullptr, L"a"));
}

TEST(Hash, IsTheShellsHashInLowerCaseDigits)
{
    for (const auto& [create, size] : {std::pair(&NMisc::CreateHash16, 16), std::pair(&NMisc::CreateHash32, 32)}) {
        BYTE bytes[32];
        UrlHashW(L"C:\\APP", bytes, size);
        wchar_t digits[65];
        for (int i = 0; i < size; ++i)
            wsprintfW(digits + 2 * i, L"%02x", bytes[i]);

        NString hash = L"C:\\APP";
        EXPECT_TRUE(create(hash.c_str(), hash));
        EXPECT_EQ(hash, digits);
    }
}

TEST(SafeFileName, RewritesForbiddenCharactersAndDeviceNames)
{
    const std::wstring letters(79, L'a');
    const struct {
        std::wstring name, safe;
        const wchar_t *replacement = nullptr, *prefix = nullptr;
    } cases[] = {
        {L"a<b>.t|t", L"a-b-.t-t"},
        {L"..\\../x", L"..-..-x"},
        {L"con.txt", L"_CON.txt"},
        {L"aux.aux", L"_AUX._AUX"},
        {L"lpt9", L"xLPT9", L"-", L"x"},
        {L"n?ul", L"_NUL", L""},
        {L"COM1", L"_COM1", L"-", L""},
        {L"COM1", L"_COM1", L"-", L"x\\"},
        {L"LPT10.txt", L"LPT10.txt"},
        {L"console.txt", L"console.txt"},
        {L"", L"x", L"-", L"x"},
        {letters + L"bcd.html", letters + L"b.html"},
        {letters + L"?bcd", letters + L"--", L"--"},
        {letters + L"\U00020BB7b", letters + L"\U00020BB7"},
    };
    for (const auto& [name, safe, replacement, prefix] : cases)
        EXPECT_EQ(NMisc::MakeSurePrettyFileName(name.c_str(), replacement, prefix), safe.c_str());

    EXPECT_EQ(NMisc::MakeSurePrettyFileName(nullptr), L"_");
    EXPECT_EQ(NMisc::ReplaceUnuseFileNameChar(L"con\\/:*?\"<>|\t", L'_'), L"con_________\t");
}

} // namespace
