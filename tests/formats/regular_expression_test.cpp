#include <norvane/formats/reg_ex.h>

#include "repeat.h"
#include "support/host_test.h"

#include <gmock/gmock.h>

// From the kernel, so that the suite needs no library of its own for it.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>

using namespace support;
using testing::ElementsAre;

namespace {

std::wstring Formatted(NIRegularExpressionMatch* match, const wchar_t* format)
{
    NAllocString text;
    match->Format(text.ReleaseAndGetAddress(), format);
    return text.c_str();
}

/// `count` different words of seven letters, as alternatives.
std::wstring AlternationOfWords(int count)
{
    std::wstring pattern;
    for (int word = 0; word < count; ++word) {
        pattern += word ? L"|" : L"";
        for (int letter = 0, rest = word; letter < 7; ++letter, rest /= 26)
            pattern += static_cast<wchar_t>(L'a' + rest % 26);
    }
    return pattern;
}

/// Threads that start with more stack than a program's own threads have, as a search takes for a deep pattern.
std::atomic<int> g_nLargeStacksStarted;

void NTAPI CountLargeStacks(void*, DWORD reason, void*)
{
    constexpr std::uintptr_t kLargeStack = 3 * 1024 * 1024;
    MEMORY_BASIC_INFORMATION stack{};
    if (reason == DLL_THREAD_ATTACH && VirtualQuery(&stack, &stack, sizeof stack) &&
        reinterpret_cast<std::uintptr_t>(&stack) - reinterpret_cast<std::uintptr_t>(stack.AllocationBase) > kLargeStack)
        ++g_nLargeStacksStarted;
}

// Windows calls the program's own thread callbacks for every thread that starts.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK kCountLargeStacks = CountLargeStacks;

size_t PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakWorkingSetSize;
}

/// Leaves no gap of `largestGap` or more in the address space while it lives, as in a busy process.
class CrowdedAddressSpace {
public:
    explicit CrowdedAddressSpace(size_t largestGap)
    {
        while (void* const taken = VirtualAlloc(nullptr, largestGap, MEM_RESERVE, PAGE_NOACCESS))
            m_oTaken.push_back(taken);
    }

    ~CrowdedAddressSpace()
    {
        for (void* const taken : m_oTaken)
            VirtualFree(taken, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> m_oTaken;
};

struct Listener : NIRegularExpressionGrepListener {
    bool OnMatch(NIRegularExpressionMatch* match) override
    {
        EXPECT_EQ(GetCurrentThreadId(), thread);
        found.emplace_back(match->GetPosition(0), match->GetLength(0));
        return goOn();
    }

    const DWORD thread = GetCurrentThreadId();
    std::function<bool()> goOn = [] { return true; };
    std::vector<std::pair<int, int>> found;
};

class RegularExpression : public testing::Test {
protected:
    void Compile(const std::wstring& pattern, unsigned flags = RegExSyntax::Default)
    {
        EXPECT_EQ(engine->Compile(pattern.c_str(), flags), S_OK);
    }

    HRESULT Search(const wchar_t* text, unsigned flags = RegExMatch::Default)
    {
        return engine->Search(text, match.ReleaseAndGetAddress(), flags);
    }

    HRESULT Match(const std::wstring& text) { return engine->Match(text.c_str(), nullptr, RegExMatch::Default); }

    NComPtr<NIRegularExpression> engine{NRegularExpression::CreateInstance()};
    NComPtr<NIRegularExpressionMatch> match;
    Listener listener;
};

TEST_F(RegularExpression, DescribesAMatchThatOutlivesItsEngine)
{
    Compile(L"(b+)(x)?");
    EXPECT_EQ(Match(L"abbc"), E_FAIL);
    EXPECT_EQ(Match(L"bb"), S_OK);
    ASSERT_EQ(Search(L"abbc"), S_OK);
    engine.Reset();

    EXPECT_TRUE(NfxQueryInterface<NIRegularExpressionMatch>(match.Get()));
    EXPECT_EQ(match->GetCount(), 3u);
    EXPECT_EQ(match->GetPosition(1), 1);
    EXPECT_EQ(match->GetPosition(3), -1);
    NAllocString text;
    for (const auto& [index, group] : {std::pair(1u, L"bb"), {2, L""}, {3, L""}, {UINT_MAX, L""}}) {
        match->GetString(index, text.ReleaseAndGetAddress());
        EXPECT_TRUE(text && std::wstring(text.c_str()) == group) << index;
        EXPECT_EQ(match->GetLength(index), lstrlenW(group));
    }
    match->GetPrefix(text.ReleaseAndGetAddress());
    EXPECT_STREQ(text.c_str(), L"a");
    match->GetSuffix(text.ReleaseAndGetAddress());
    EXPECT_STREQ(text.c_str(), L"c");
    EXPECT_EQ(Formatted(match.Get(), L"$'|$1$2$9|$`|$$"), L"c|bb|a|$");
}

TEST_F(RegularExpression, FailsBeforeAPatternAndKeepsTheLastGoodOne)
{
    EXPECT_EQ(Match(L""), E_FAIL);
    EXPECT_EQ(engine->Grep(L"", &listener), E_FAIL);
    Compile(L"あ*");
    for (const wchar_t* bad :
         {L"(", L"[z-a]", L"a{2,1}", L"\\1", L"\\", L"[^\\d\\", L"[\\c", static_cast<const wchar_t*>(nullptr)})
        EXPECT_EQ(engine->Compile(bad, 1), E_FAIL);
    EXPECT_EQ(Match(L"ああ"), S_OK);
    EXPECT_EQ(Match(L""), S_OK);
}

TEST_F(RegularExpression, RefusesCountsAndBackReferencesThatOverflow)
{
    for (const wchar_t* bad : {L"a{4294967297}", L"a{1,4294967297}", L"(a)\\4294967297", L"(a)\\c\\\\4294967297"})
        EXPECT_EQ(engine->Compile(bad, 1), E_FAIL) << bad;
    Compile(LR"(a{00000000001}4294967297,4294967297\\4294967297\{4294967297)");
    EXPECT_EQ(Match(LR"(a4294967297,4294967297\4294967297{4294967297)"), S_OK);
}

TEST_F(RegularExpression, TranslatesEachFlag)
{
    const struct {
        const wchar_t* pattern;
        unsigned syntax, matching;
        const wchar_t *plain, *flagged;
    } cases[] = {
        {L"AB", 2, 1, L"none", L"ab"}, {L"(a)", 4, 1, L"aa", L"a"},     {L"^a", 1, 8, L"a", L"none"},
        {L"b$", 1, 16, L"b", L"none"}, {L"\\ba", 1, 32, L"a", L"none"}, {L"b\\b", 1, 64, L"b", L"none"},
        {L"b*", 1, 0x100, L"", L"b"},  {L"b", 1, 0x200, L"b", L"none"}, {L"\\ba", 1, 0x2000, L"a", L"none"},
    };
    const wchar_t* const text = &L"xab"[1];
    const auto find = [&](const wchar_t* pattern, unsigned syntax, unsigned matching) {
        Compile(pattern, syntax);
        return Search(text, matching) == S_OK ? Formatted(match.Get(), L"$&$1") : L"none";
    };
    for (const auto& [pattern, syntax, matching, plain, flagged] : cases) {
        EXPECT_EQ(find(pattern, 1, 1), plain);
        EXPECT_EQ(find(pattern, syntax, matching), flagged) << syntax << ' ' << matching;
    }
}

TEST_F(RegularExpression, ReplacesEveryMatchWhateverTheFormatBits)
{
    Compile(L"\\d+");
    NAllocString text;
    EXPECT_EQ(engine->Replace(L"a1b22c", L"<$&>", text.ReleaseAndGetAddress(), 0x1C00), S_OK);
    EXPECT_STREQ(text.c_str(), L"a<1>b<22>c");
}

TEST_F(RegularExpression, GrepsUntilTheListenerStopsEvenPastARecompilation)
{
    Compile(L"\\d*");
    listener.goOn = [&] { return engine->Compile(L"[a-z]", 1) == S_OK; };
    EXPECT_EQ(engine->Grep(L"x12y", &listener), S_OK);
    EXPECT_THAT(listener.found, ElementsAre(std::pair(0, 0), std::pair(1, 2), std::pair(3, 0), std::pair(4, 0)));

    listener.found.clear();
    listener.goOn = [] { return false; };
    EXPECT_EQ(engine->Grep(L"x12y", &listener), S_OK);
    EXPECT_THAT(listener.found, ElementsAre(std::pair(0, 1)));
}

TEST_F(RegularExpression, MatchesLongLines)
{
    const std::wstring line(100'000, L'x');
    Compile(L".*");
    EXPECT_EQ(Match(line), S_OK);

    Compile(L".+");
    const std::wstring text = L"a\n" + line + L"\nb";
    EXPECT_EQ(engine->Grep(text.c_str(), &listener), S_OK);
    EXPECT_THAT(listener.found, ElementsAre(std::pair(0, 1), std::pair(2, 100'000), std::pair(100'003, 1)));
    NAllocString replaced;
    EXPECT_EQ(engine->Replace(text.c_str(), L"-", replaced.ReleaseAndGetAddress(), 1), S_OK);
    EXPECT_STREQ(replaced.c_str(), L"-\n-\n-");
}

TEST_F(RegularExpression, FindsWhatOrdinaryBacktrackingReachesInTime)
{
    const struct {
        std::wstring pattern, text;
        int position;
        const wchar_t* found;
    } cases[] = {
        {L"\\w+@\\w+", Repeat(L"w", 6'000) + L" mail me: user@example", 6'010, L"user@example"},
        {L"x*y", Repeat(L"x", 5'000) + L"zy", 5'001, L"y"},
    };
    for (const auto& [pattern, text, position, found] : cases) {
        Compile(pattern);
        ASSERT_EQ(Search(text.c_str()), S_OK) << pattern;
        EXPECT_EQ(match->GetPosition(0), position);
        EXPECT_EQ(Formatted(match.Get(), L"$&"), found);
    }
}

TEST_F(RegularExpression, LeavesTheStackToTheTextWhateverTheCountsInThePattern)
{
    constexpr size_t kAnyGap = 0, kMegabyte = 1024 * 1024;
    const struct {
        std::wstring pattern, text;
        size_t largestGap;
        int position, length;
    } cases[] = {
        // First: the stacks of the threads that the others take are given back later, and would leave a large gap.
        {L"[a-z]{1,1000}@", L"abc 12345 mail@", 48 * kMegabyte, 10, 5},
        {LR"("[^"]*"|[0-9]{1,2000})", L'"' + Repeat(L"x", 120'000) + L'"', kAnyGap, 0, 120'002},
        {L"(?:a|b)*c|z{2000}", Repeat(L"ab", 30'000) + L"c", kAnyGap, 0, 60'001},
    };
    for (const auto& [pattern, text, largestGap, position, length] : cases) {
        Compile(pattern);
        std::optional<CrowdedAddressSpace> crowded;
        if (largestGap)
            crowded.emplace(largestGap);
        ASSERT_EQ(Search(text.c_str()), S_OK) << pattern;
        EXPECT_EQ(match->GetPosition(0), position);
        EXPECT_EQ(match->GetLength(0), length);
    }
}

TEST_F(RegularExpression, RefusesWhatWouldTakeLongToCompile)
{
    // The compiler's time grows with the square of the empty groups and alternatives, which a count multiplies.
    const struct {
        std::wstring pattern;
        unsigned flags;
        HRESULT result;
    } cases[] = {
        {L"(?:(?:){1000}){47}", RegExSyntax::Default, E_FAIL},
        {L"(?:(?:){1000}){8}", RegExSyntax::Default, S_OK},
        {Repeat(L"(?:", 20'000) + Repeat(L")", 20'000), RegExSyntax::Default, E_FAIL},
        {Repeat(L"|", 20'000), RegExSyntax::Default, E_FAIL},
        {Repeat(L"|", 8'000), RegExSyntax::Default, S_OK},
        {Repeat(L"()", 20'000), RegExSyntax::NoGroups, E_FAIL},
        {Repeat(L"()", 20'000), RegExSyntax::Default, S_OK},
    };
    for (const auto& [pattern, flags, result] : cases) {
        NRegularExpression engine;
        EXPECT_EQ(engine.Compile(pattern.c_str(), flags), result) << pattern.substr(0, 20) << ' ' << flags;
    }
}

TEST_F(RegularExpression, RefusesAtOnceWhatWouldTakeMuchMemoryToCompile)
{
    // A count copies a bracket expression with its list: two bytes a character, with collation forty-eight a range.
    const auto list = [](int count, bool ranges) {
        std::wstring bracket = L"[";
        for (wchar_t c = 0x4E00; c < 0x4E00 + count * (1 + ranges); c += 1 + ranges)
            bracket += ranges ? std::wstring{c, L'-', static_cast<wchar_t>(c + 1)} : std::wstring(1, c);
        return bracket + L']';
    };
    const struct {
        std::wstring pattern;
        unsigned flags;
        HRESULT result;
    } cases[] = {
        {list(20'000, false) + L"{30000}", RegExSyntax::Default, E_FAIL},
        {list(20'000, false) + L"{1700}", RegExSyntax::IgnoreCase, E_FAIL},
        {list(20'000, false) + L"{1600}", RegExSyntax::IgnoreCase, S_OK},
        {list(10'000, true) + L"{5000}", RegExSyntax::Collate, E_FAIL},
        {list(10'000, true) + L"{130}", RegExSyntax::Collate, S_OK},
        {list(10'000, true) + L"{1500}", RegExSyntax::Default, S_OK},
        {L'[' + std::wstring(20'000, L'a') + L"]{30000}", RegExSyntax::Default, S_OK},
        {L"(\\w\\D\\s){10000}[\\W\\d]{20000}", RegExSyntax::Default, S_OK},
    };
    // The peak of a process of its own.
    EXPECT_EXIT(
        {
            constexpr size_t kMostMemory = 256 * 1024 * 1024;
            const size_t before = PeakWorkingSet();
            bool right = true;
            for (const auto& [pattern, flags, result] : cases) {
                NRegularExpression engine;
                const HRESULT compiled = engine.Compile(pattern.c_str(), flags);
                std::fprintf(stderr, "%zu characters, flags %u: %lx\n", pattern.size(), flags, compiled);
                right = right && compiled == result;
            }
            const size_t grown = PeakWorkingSet() - before;
            std::fprintf(stderr, "%zu MB more at the peak\n", grown / 1024 / 1024);
            std::exit(right && grown <= kMostMemory ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(RegularExpression, GivesUpOnEndlessBacktrackingAndBottomlessRecursion)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"(a*)*b", std::wstring(40, L'a')},
        {L"(?:|){60}b", L"a"},
        {L"(a|b)*", std::wstring(3'000'000, L'a')},
    };
    // Backtracking is given up on only at the time limit, so the cases wait for it side by side.
    std::vector<std::future<HRESULT>> results;
    for (const auto& patternAndText : cases) {
        results.push_back(std::async(std::launch::async, [&] {
            NRegularExpression engine;
            EXPECT_EQ(engine.Compile(patternAndText.first.c_str(), 1), S_OK);
            return engine.Match(patternAndText.second.c_str(), nullptr, 1);
        }));
    }
    Compile(L"(a*)*b");
    NAllocString replaced;
    EXPECT_EQ(engine->Replace(cases[0].second.c_str(), L"", replaced.ReleaseAndGetAddress(), 1), E_FAIL);
    for (auto& result : results)
        EXPECT_EQ(result.get(), E_FAIL);
    EXPECT_EQ(Match(L"aab"), S_OK);
}

TEST_F(RegularExpression, GrepsALongWordListOnOneLargeStack)
{
    // The alternatives of a long list are entered one inside the other, deeper than the caller's stack allows.
    const struct {
        int words;
        int largeStacks;
    } cases[] = {{4'000, 1}, {10, 0}};
    constexpr int kMatches = 300;
    for (const auto& [words, largeStacks] : cases) {
        const std::wstring pattern = AlternationOfWords(words);
        std::wstring text;
        for (int match = 0; match < kMatches; ++match)
            text += pattern.substr(match * 7919 % words * 8, 7) + L' ';
        Compile(pattern);
        listener.found.clear();
        const int started = g_nLargeStacksStarted;
        EXPECT_EQ(engine->Grep(text.c_str(), &listener), S_OK) << words;
        EXPECT_EQ(g_nLargeStacksStarted - started, largeStacks) << words;
        ASSERT_EQ(listener.found.size(), size_t{kMatches}) << words;
        EXPECT_EQ(listener.found.back(), std::pair(static_cast<int>(text.size()) - 8, 7));
    }
}

TEST_F(RegularExpression, FindsRoomForNestedLoopsOverNothing)
{
    Compile(L"(a*)" + Repeat(L"+", 300));
    EXPECT_EQ(Match(L"a"), S_OK);
}

TEST_F(RegularExpression, SurvivesHugePatternsOnASmallStack)
{
    const auto body = [](void*) WINAPI -> DWORD {
        const std::pair<std::wstring, HRESULT> cases[] = {
            {Repeat(L"(", 10'000) + L"a" + Repeat(L")", 10'000), S_OK},
            {Repeat(L"(?=", 1'000) + L"a" + Repeat(L")", 1'000) + L"a", S_OK},
            {Repeat(L"b|", 5'000) + L"a", S_OK},
            {L"(?:b?\?){5000}a", S_OK},
            {AlternationOfWords(4'000) + L"|a", S_OK},
            {AlternationOfWords(9'000) + L"|a", S_OK},
            {Repeat(L"(", 32'000), E_FAIL},
            {Repeat(L"a", 1'000'000), E_FAIL},
            {L"(a{1000}){1000}", E_FAIL},
        };
        for (const auto& [pattern, result] : cases) {
            NRegularExpression engine;
            EXPECT_EQ(engine.Compile(pattern.c_str(), 1), result) << pattern.size();
            EXPECT_EQ(engine.Match(L"a", nullptr, 1), result) << pattern.size();
        }
        return 0;
    };
    const HANDLE thread = CreateThread(nullptr, 256 * 1024, body, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
}

using RegEx = HostTest;

TEST_F(RegEx, CopiesGroupsAndReplacementsFromTheHostsEngine)
{
    NRegEx expression;
    ASSERT_EQ(expression.Compile(L"(\\w)=(\\d)", 1), S_OK);

    NCharPtrArray groups;
    EXPECT_EQ(expression.Match(L" a=1", groups, 1), E_FAIL);
    EXPECT_EQ(expression.Search(L" a=1", groups, 1), S_OK);
    ASSERT_EQ(groups.GetCount(), 3u);
    EXPECT_EQ(groups.GetByNString(0), L"a=1");
    EXPECT_EQ(groups.GetByNString(2), L"1");

    NString text = L"a=1 b=2";
    EXPECT_EQ(expression.Replace(text.c_str(), L"$2$1", &text, 1), S_OK);
    EXPECT_EQ(text, L"1a 2b");
    EXPECT_EQ(expression.Grep(L"a=1", nullptr), E_POINTER);

    NRegEx copy = expression;
    host.createsObjects = false;
    EXPECT_EQ(expression.Compile(L"a", 1), E_POINTER);
    EXPECT_EQ(expression.Search(L"a=1", nullptr, 1), E_POINTER);
    EXPECT_EQ(expression.Replace(L"a=1", L"", &text, 1), E_POINTER);
    Listener listener;
    EXPECT_EQ(copy.Grep(L"a=1 b=2", &listener), S_OK);
    EXPECT_EQ(listener.found.size(), 2u);
}

} // namespace
