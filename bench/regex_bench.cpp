#include "bench.h"

#include <norvane/formats/regular_expression.h>

#include <windows.h>

#include <regex>

namespace bench {
namespace {

/// `count` different words of `letters` letters, as alternatives.
std::wstring Alternation(int count, int letters)
{
    std::wstring pattern;
    for (int word = 0; word < count; ++word) {
        pattern += word ? L"|" : L"";
        for (int letter = 0, rest = word; letter < letters; ++letter, rest /= 26)
            pattern += static_cast<wchar_t>(L'a' + rest % 26);
    }
    return pattern;
}

/// `matches` words of the list, spread over all of it, each followed by a space.
std::wstring WordsOf(const std::wstring& pattern, int words, int letters, int matches)
{
    std::wstring text;
    for (int match = 0; match < matches; ++match)
        text += pattern.substr(static_cast<size_t>(match) * 7919 % words * (letters + 1), letters) + L' ';
    return text;
}

struct Counter : NIRegularExpressionGrepListener {
    bool OnMatch(NIRegularExpressionMatch*) override
    {
        ++count;
        return true;
    }

    int count = 0;
};

/// The peer walks the matches by recursion as deep as ours, so it runs on a stack as large as the one ours takes.
void OnLargeStack(const Work& work)
{
    constexpr size_t kLargeStack = 64 * kMegabyte;
    const auto body = [](void* argument) WINAPI -> DWORD {
        (*static_cast<const Work*>(argument))();
        return 0;
    };
    const HANDLE thread =
        CreateThread(nullptr, kLargeStack, body, const_cast<Work*>(&work), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    Require(thread != nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

/// Grep on the caller's thread, which has too little stack for a long list, against the standard library's walk.
Figures GrepWords(int words, int letters, int matches)
{
    const std::wstring pattern = Alternation(words, letters);
    const std::wstring text = WordsOf(pattern, words, letters, matches);
    NRegularExpression ours;
    Require(ours.Compile(pattern.c_str(), RegExSyntax::Default) == S_OK);
    const std::wregex theirs(pattern);
    return Race(
        [&] {
            Counter counter;
            Require(ours.Grep(text.c_str(), &counter) == S_OK && counter.count == matches);
        },
        [&] {
            OnLargeStack([&] {
                using Matches = std::wcregex_iterator;
                const auto found = std::distance(Matches(text.c_str(), text.c_str() + text.size(), theirs), Matches());
                Require(found == matches);
            });
        });
}

// The compile limit allows 16,000 words of three letters. The peer takes the matcher's table of over a megabyte from
// the system afresh for each match, which is most of its time, and ours keeps it; ours hands up to 64 matches at a time
// from the thread with the large stack. A thread's start for each match took 3.7 times the peer's time, and a
// hand-over of each with a new table 1.46 times.
const Case kLongList("regex: grep 16,000 words / std::wregex", 1.0, [] { return GrepWords(16'000, 3, 1'000); });

const Case kShortList("regex: grep 1,000 words / std::wregex", 1.5, [] { return GrepWords(1'000, 7, 10'000); });

/// A bracket expression of `count` characters, or with `ranges` of as many ranges.
std::wstring Bracket(int count, bool ranges)
{
    std::wstring bracket = L"[";
    for (wchar_t c = 0x4E00; c < 0x4E00 + count * (1 + ranges); c += 1 + ranges)
        bracket += ranges ? std::wstring{c, L'-', static_cast<wchar_t>(c + 1)} : std::wstring(1, c);
    return bracket + L']';
}

constexpr double kMostCompileMegabytes = 256;

// The largest that is allowed, and two that would take more than a gigabyte each.
const Case kCompileMemory("regex: memory to compile huge counts / allowance", 1.0, [] {
    const struct {
        std::wstring pattern;
        unsigned flags;
        HRESULT result;
    } cases[] = {
        {Bracket(20'000, false) + L"{1600}", RegExSyntax::Default, S_OK},
        {Bracket(20'000, false) + L"{30000}", RegExSyntax::Default, E_FAIL},
        {Bracket(10'000, true) + L"{5000}", RegExSyntax::Collate, E_FAIL},
    };
    // The first run of any code, and the first thread, cost the emulator memory of its own.
    PeakMegabytes([] {});
    const double idle = PeakMegabytes([] {});
    double most = 0;
    for (const auto& [pattern, flags, result] : cases) {
        most = std::max(most, PeakMegabytes([&] {
                                  NRegularExpression engine;
                                  Require(engine.Compile(pattern.c_str(), flags) == result);
                              }) - idle);
    }
    return Figures{most, kMostCompileMegabytes, "MB"};
});

} // namespace
} // namespace bench
