#include <norvane/formats/regular_expression.h>

#include <norvane/base/holders.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "formats/regex_automaton.h"
#include "formats/regex_watch.h"
#include "text/text_tools.h"

#include <regex>

using namespace norvane;

namespace {

namespace options = std::regex_constants;

// The standard library's own limit on states. The time that compiling takes grows with the square of the number of
// placeholder states alone, which the compiler makes for empty groups, alternatives and counts: 32,768 of them take
// about a second, while a list of 9,000 words of 90,000 states compiles in half of that.
constexpr size_t kMostStates = _GLIBCXX_REGEX_STATE_LIMIT;
constexpr std::uint64_t kMostPlaceholderStates = 32'768;

// A count copies the matcher of a bracket expression with its lists, so that a pattern of a few kilobytes could take
// all the memory of the process. The states themselves take at most a few megabytes within the compiler's limit, and
// the former expression lives on while a new one is compiled.
constexpr std::uint64_t kMostMatcherHeap = 64 * 1024 * 1024;

// What a Grep finds ahead of its listener at one time: matches, and groups of them all.
constexpr size_t kMostMatchesAtOnce = 64;
constexpr size_t kMostGroupsAtOnce = 16'384;

// A generous bound for the compiler's recursion, which no step shows: it takes at most about 340 bytes for each
// opening parenthesis, so a pattern at the limit fits the largest stack.
constexpr size_t kStackPerPatternCharacter = 512;

template <class Standard>
struct Flag {
    unsigned ours;
    Standard standard;
};

constexpr Flag<options::syntax_option_type> kSyntaxFlags[] = {
    {RegExSyntax::IgnoreCase, options::icase},
    {RegExSyntax::NoGroups, options::nosubs},
    {RegExSyntax::Collate, options::collate},
};

constexpr Flag<options::match_flag_type> kMatchFlags[] = {
    {RegExMatch::NotLineStart, options::match_not_bol},
    {RegExMatch::NotLineEnd, options::match_not_eol},
    {RegExMatch::NotWordStart, options::match_not_bow},
    {RegExMatch::NotWordEnd, options::match_not_eow},
    {RegExMatch::Any, options::match_any},
    {RegExMatch::NotEmpty, options::match_not_null},
    {RegExMatch::Continuous, options::match_continuous},
    {RegExMatch::PreviousAvailable, options::match_prev_avail},
};

template <class Standard, size_t Count>
Standard Translate(unsigned flags, const Flag<Standard> (&table)[Count])
{
    Standard translated{};
    for (const auto& [ours, standard] : table) {
        if (flags & ours)
            translated |= standard;
    }
    return translated;
}

/// Takes the digits off the front of `text`. False when they are too many for an int.
bool TakeNumber(std::wstring_view& text)
{
    std::int64_t number = 0;
    for (; number <= INT_MAX && !text.empty() && text[0] >= L'0' && text[0] <= L'9'; text.remove_prefix(1))
        number = number * 10 + (text[0] - L'0');
    return number <= INT_MAX;
}

bool Take(std::wstring_view& text, wchar_t mark)
{
    const bool found = text.starts_with(mark);
    text.remove_prefix(found);
    return found;
}

/// The standard library lets a count or a back reference overflow, and would take "a{4294967297}" for "a{1}".
bool NumbersFit(std::wstring_view pattern)
{
    while (!pattern.empty()) {
        if (Take(pattern, L'{')) {
            if (!TakeNumber(pattern) || (Take(pattern, L',') && !TakeNumber(pattern)))
                return false;
            continue;
        }
        if (Take(pattern, L'\\')) {
            if (std::wstring_view escaped = pattern; !escaped.starts_with(L'0') && !TakeNumber(escaped))
                return false;
            Take(pattern, L'c');
        }
        pattern.remove_prefix(!pattern.empty());
    }
    return true;
}

/// It holds the watch of its operation, since the positions in its results refer to that.
class NRegularExpressionMatch : public NSingleBase<NIRegularExpressionMatch> {
public:
    explicit NRegularExpressionMatch(std::wstring_view text)
        : begin(text.data(), &watch), end(text.data() + text.size(), &watch)
    {}

    unsigned GetCount() override { return results.size(); }
    void GetString(unsigned index, wchar_t** out) override { HandOut(TextOf(index), out); }
    int GetPosition(unsigned index) override { return index < GetCount() ? results[index].first - begin : -1; }
    int GetLength(unsigned index) override { return TextOf(index).size(); }
    void GetPrefix(wchar_t** out) override { HandOut(TextOf(results.prefix()), out); }
    void GetSuffix(wchar_t** out) override { HandOut(TextOf(results.suffix()), out); }

    void Format(wchar_t** out, const wchar_t* format) override
    {
        if (out)
            *out = NoThrow([&] { return DuplicateText(results.format(View(format).data())); });
    }

    RegexWatch watch;
    const WatchedIterator begin;
    const WatchedIterator end;
    std::match_results<WatchedIterator> results;

private:
    static std::wstring_view TextOf(const std::sub_match<WatchedIterator>& part)
    {
        return part.matched ? std::wstring_view(&*part.first, part.length()) : L"";
    }

    std::wstring_view TextOf(unsigned index) const { return index < results.size() ? TextOf(results[index]) : L""; }
};

NComPtr<NRegularExpressionMatch> NewMatch(const wchar_t* text)
{
    return NComPtr<NRegularExpressionMatch>(NfxCreate<NRegularExpressionMatch>(View(text)));
}

template <class Work>
HRESULT ResultOf(Work work)
{
    return NoThrow(work) ? S_OK : E_FAIL;
}

} // namespace

struct NRegularExpression::Program {
    std::wregex expression;
    size_t unwatchedStack = 0;
};

NIRegularExpression* NRegularExpression::CreateInstance()
{
    return NfxCreate<NRegularExpression>();
}

NRegularExpression::NRegularExpression() = default;

NRegularExpression::NRegularExpression(const NRegularExpression& other) = default;

NRegularExpression& NRegularExpression::operator=(const NRegularExpression& other) = default;

NRegularExpression::~NRegularExpression() = default;

HRESULT NRegularExpression::Compile(const wchar_t* pattern, unsigned flags)
{
    return ResultOf([&] {
        const std::wstring_view text = View(pattern);
        const auto syntax = options::ECMAScript | Translate(flags, kSyntaxFlags);
        if (!pattern || text.size() > kMostStates || !NumbersFit(text))
            return false;
        if (const CompileCost cost = CostOfCompiling(text, syntax);
            cost.placeholders > kMostPlaceholderStates || cost.heapBytes > kMostMatcherHeap)
            return false;
        return RegexWatch().RunUnseen(text.size() * kStackPerPatternCharacter, [&] {
            std::wregex expression(pattern, syntax);
            const size_t unwatchedStack = UnwatchedStack(expression);
            m_pProgram = std::make_shared<Program>(std::move(expression), unwatchedStack);
        });
    });
}

HRESULT NRegularExpression::Match(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags)
{
    return Find(text, out, flags, true);
}

HRESULT NRegularExpression::Search(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags)
{
    return Find(text, out, flags, false);
}

HRESULT NRegularExpression::Replace(const wchar_t* text, const wchar_t* format, wchar_t** out, unsigned flags)
{
    return ResultOf([&] {
        const auto subject = NewMatch(text);
        std::wstring replaced;
        const auto replace = [&] {
            replaced.clear();
            std::regex_replace(std::back_inserter(replaced), subject->begin, subject->end, m_pProgram->expression,
                               View(format).data(), Translate(flags, kMatchFlags));
        };
        return m_pProgram && subject && subject->watch.Run(m_pProgram->unwatchedStack, replace) &&
               HandOut(replaced, out);
    });
}

HRESULT NRegularExpression::Grep(const wchar_t* text, NIRegularExpressionGrepListener* listener)
{
    using Matches = std::regex_iterator<WatchedIterator>;

    // Held here, since the listener may compile another pattern or release this object.
    const auto program = m_pProgram;
    const auto match = NewMatch(text);
    if (!program || !match || !listener)
        return E_FAIL;

    // A pattern that needs a large stack has each match found on the same thread, several at each hand-over: twice as
    // many each time, so that a listener that ends the walk early has at most as many found again in vain.
    const RegexWatch::Series series(match->watch);
    const size_t mostAtOnce =
        std::clamp<size_t>(kMostGroupsAtOnce / (program->expression.mark_count() + 1), 1, kMostMatchesAtOnce);
    return ResultOf([&] {
        // Kept from one hand-over to the next, so that each match is copied into room that it has had before.
        std::vector<std::match_results<WatchedIterator>> found;
        size_t count = 0;
        Matches current, next;
        for (size_t atOnce = 1;; atOnce = std::min(atOnce * 2, mostAtOnce)) {
            // From `current`, so that it can be run a second time.
            const auto advance = [&] {
                count = 0;
                next = current;
                next = current == Matches() ? Matches(match->begin, match->end, program->expression) : ++next;
                // What the matcher finds once it has given up is not a match.
                for (; next != Matches() && match->watch.OnCourse(); ++next) {
                    if (count == found.size())
                        found.emplace_back();
                    found[count++] = *next;
                    if (count == atOnce)
                        break;
                }
            };
            const bool ran = match->watch.Run(program->unwatchedStack, advance);
            for (size_t index = 0; index < count; ++index) {
                match->results = found[index];
                if (!listener->OnMatch(match.Get()))
                    return true;
            }
            if (!ran || next == Matches())
                return ran;
            current = next;
        }
    });
}

HRESULT NRegularExpression::Find(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags, bool wholeText)
{
    return ResultOf([&] {
        auto match = NewMatch(text);
        bool found = false;
        const auto find = [&] {
            const auto standard = Translate(flags, kMatchFlags);
            const std::wregex& expression = m_pProgram->expression;
            found = wholeText ? std::regex_match(match->begin, match->end, match->results, expression, standard)
                              : std::regex_search(match->begin, match->end, match->results, expression, standard);
        };
        if (!m_pProgram || !match || !match->watch.Run(m_pProgram->unwatchedStack, find) || !found)
            return false;
        if (out)
            *out = match.Detach();
        return true;
    });
}
