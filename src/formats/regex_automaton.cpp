#include "formats/regex_automaton.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace norvane {
namespace {

using Automaton = std::__detail::_NFA<std::wregex::traits_type>;
using State = Automaton::value_type;
using StateId = std::__detail::_StateIdT;

// An explicit instantiation may name a private member, and this one hands out the automaton that the matcher walks.
const Automaton& AutomatonOf(const std::wregex& expression);

template <std::shared_ptr<const Automaton> std::wregex::*Member>
struct AutomatonAccess {
    friend const Automaton& AutomatonOf(const std::wregex& expression) { return *(expression.*Member); }
};

template struct AutomatonAccess<&std::wregex::_M_automaton>;

// Measured with the optimisation of either build: at most 208 bytes for a state (a repeat, with assertions on), 336
// for a lookahead with the matcher that it starts, and about 8 KB on the way from the caller to the first state.
constexpr size_t kStackPerState = 256;
constexpr size_t kStackPerLookahead = 512;
constexpr size_t kStackToFirstState = 16 * 1024;

// Counts multiply through nested repetitions; beyond this one, none is of use.
constexpr std::uint64_t kCountCeiling = std::uint64_t(1) << 40;

std::uint64_t Sum(std::uint64_t first, std::uint64_t second)
{
    return std::min(kCountCeiling, first + second);
}

std::uint64_t Product(std::uint64_t first, std::uint64_t second)
{
    return second && first > kCountCeiling / second ? kCountCeiling : first * second;
}

CompileCost Sum(const CompileCost& first, const CompileCost& second)
{
    return {Sum(first.placeholders, second.placeholders), Sum(first.heapBytes, second.heapBytes)};
}

CompileCost Product(const CompileCost& cost, std::uint64_t copies)
{
    return {Product(cost.placeholders, copies), Product(cost.heapBytes, copies)};
}

/// That of a piece of the pattern: what a repetition copies, and what of the original it leaves behind in the
/// automaton, unreached.
struct Piece {
    CompileCost reached;
    CompileCost unreached;

    void Add(const Piece& other)
    {
        reached = Sum(reached, other.reached);
        unreached = Sum(unreached, other.unreached);
    }

    /// `copies` of the piece, with `own` placeholders of the repetition around them.
    Piece Repeated(std::uint64_t copies, std::uint64_t own) const
    {
        return {Sum({own, 0}, Product(reached, copies)), Sum(unreached, reached)};
    }
};

/// A group being read, or the whole pattern.
struct Group {
    Piece done;
    /// The last atom, which a quantifier may still repeat.
    std::optional<Piece> last;

    void Settle()
    {
        if (last)
            done.Add(*last);
        last.reset();
    }
};

// Each alternative ends in a placeholder, and each bar adds one where its two sides meet again.
constexpr std::uint64_t kPerAlternative = 1;
constexpr std::uint64_t kPerBar = kPerAlternative + 1;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool At(std::wstring_view pattern, size_t index, wchar_t c)
{
    return index < pattern.size() && pattern[index] == c;
}

/// From the character after a backslash to the one after the escape. "\cX" is a control character, whatever X is.
size_t SkipEscape(std::wstring_view pattern, size_t index)
{
    return index + (At(pattern, index, L'c') ? 2 : 1);
}

/// Whether the escape whose letter is `letter` stands for a class of characters, such as "\w", rather than for one.
bool IsClassEscape(wchar_t letter)
{
    return std::wstring_view(L"dDsSwW").find(letter) != std::wstring_view::npos;
}

/// "\W" and its like, which inside a bracket are kept in a list of their own.
bool IsNegatedClassEscape(wchar_t letter)
{
    return std::wstring_view(L"DSW").find(letter) != std::wstring_view::npos;
}

/// Where a "[:alpha:]", "[.a.]" or "[=a=]" at `index` inside a bracket ends, at the first mark of its kind, or npos
/// when none begins there.
size_t EndOfNamed(std::wstring_view pattern, size_t index)
{
    const wchar_t mark = index + 1 < pattern.size() ? pattern[index + 1] : L'\0';
    if (pattern[index] != L'[' || (mark != L'.' && mark != L':' && mark != L'='))
        return std::wstring_view::npos;
    const size_t end = pattern.find(mark, index + 2);
    return end == pattern.npos ? pattern.size() : end + 2;
}

/// From the character after '[' to the one after its ']'.
size_t SkipBracket(std::wstring_view pattern, size_t index)
{
    index += At(pattern, index, L'^');
    while (index < pattern.size() && pattern[index] != L']') {
        if (const size_t named = EndOfNamed(pattern, index); named != pattern.npos)
            index = named;
        else if (pattern[index] == L'\\')
            index = SkipEscape(pattern, index + 1);
        else
            ++index;
    }
    return index + 1;
}

/// The value of a hexadecimal digit, or -1.
int HexDigit(wchar_t c)
{
    const wchar_t lower = c | 0x20;
    return IsDigit(c) ? c - L'0' : lower >= L'a' && lower <= L'f' ? lower - L'a' + 10 : -1;
}

/// The character that the escape from `index`, after its backslash, stands for inside a bracket, and where it ends.
std::pair<wchar_t, size_t> ReadEscape(std::wstring_view pattern, size_t index)
{
    constexpr std::wstring_view kLetters = L"bfnrtv0", kControls = L"\b\f\n\r\t\v";
    const wchar_t letter = index < pattern.size() ? pattern[index] : L'\\';
    if (letter == L'x' || letter == L'u') {
        const size_t digits = letter == L'x' ? 2 : 4;
        wchar_t value = 0;
        size_t end = index + 1;
        for (; end < pattern.size() && end <= index + digits && HexDigit(pattern[end]) >= 0; ++end)
            value = value * 16 + HexDigit(pattern[end]);
        return {value, end};
    }
    if (letter == L'c')
        return {static_cast<wchar_t>(index + 1 < pattern.size() ? pattern[index + 1] % 32 : 0), index + 2};
    const size_t control = kLetters.find(letter);
    return {control == kLetters.npos ? letter : control < kControls.size() ? kControls[control] : L'\0', index + 1};
}

// A heap block carries a header of eight bytes and is rounded up to eight, on Windows and Wine alike.
constexpr std::uint64_t kHeapHeader = 8;
constexpr std::uint64_t kHeapGrain = 8;

std::uint64_t HeapBlock(std::uint64_t bytes)
{
    return bytes ? (bytes + kHeapHeader + kHeapGrain - 1) / kHeapGrain * kHeapGrain : 0;
}

using Traits = std::wregex::traits_type;

/// The sizes of what the matcher of a bracket expression holds, which differ with the compiler's flags.
struct BracketSizes {
    size_t matcher;
    size_t range;
    size_t negatedClass;
};

template <bool IgnoreCase, bool Collate>
constexpr BracketSizes SizesOf()
{
    using Matcher = std::__detail::_BracketMatcher<Traits, IgnoreCase, Collate>;
    using End = typename Matcher::_StrTransT;
    return {sizeof(Matcher), sizeof(std::pair<End, End>), sizeof(typename Matcher::_CharClassT)};
}

constexpr BracketSizes kBracketSizes[2][2] = {{SizesOf<false, false>(), SizesOf<false, true>()},
                                              {SizesOf<true, false>(), SizesOf<true, true>()}};

/// What the matcher of a bracket expression takes from the heap: itself, its characters once each, its ranges, its
/// equivalence classes and the negated classes such as "\W", and the texts of the locale that stand for each
/// equivalence class and, where ranges are collated, for each end of a range.
class BracketMeasure {
public:
    explicit BracketMeasure(std::regex_constants::syntax_option_type syntax)
        : m_bIgnoreCase(syntax & std::regex_constants::icase), m_bCollate(syntax & std::regex_constants::collate),
          m_oSizes(kBracketSizes[m_bIgnoreCase][m_bCollate])
    {}

    /// That of a class escape such as "\w" outside a bracket, which has a matcher of its own with empty lists.
    std::uint64_t ClassEscape() const { return HeapBlock(m_oSizes.matcher); }

    /// That of the bracket expression from `index`, after its '[', to `end`, after its ']'.
    std::uint64_t Bracket(std::wstring_view pattern, size_t index, size_t end)
    {
        m_oCharacters.clear();
        m_nRanges = m_nNegatedClasses = m_nEquivalences = m_nTexts = 0;
        m_oLast.reset();
        m_bAfterDash = false;

        index += At(pattern, index, L'^');
        // A bracket that the pattern does not close ends with it.
        for (const size_t close = std::min(end - 1, pattern.size()); index < close;) {
            const wchar_t c = pattern[index];
            if (const size_t named = EndOfNamed(pattern, index); named != pattern.npos) {
                if (pattern[index + 1] == L'=') {
                    ++m_nEquivalences;
                    m_nTexts = Sum(m_nTexts, TransformedPrimary(pattern.substr(index + 2, named - index - 4)));
                }
                Class();
                index = named;
            } else if (c == L'\\' && index + 1 < close && IsClassEscape(pattern[index + 1])) {
                m_nNegatedClasses += IsNegatedClassEscape(pattern[index + 1]);
                Class();
                index += 2;
            } else if (c == L'\\') {
                const auto [escaped, next] = ReadEscape(pattern, index + 1);
                Character(escaped);
                index = next;
            } else if (c == L'-' && m_oLast && !m_bAfterDash && index + 1 < close) {
                // A dash between two characters makes a range; elsewhere it stands for itself.
                m_bAfterDash = true;
                ++index;
            } else {
                Character(c);
                ++index;
            }
        }
        Class();

        std::sort(m_oCharacters.begin(), m_oCharacters.end());
        const size_t distinct = std::unique(m_oCharacters.begin(), m_oCharacters.end()) - m_oCharacters.begin();
        const std::uint64_t lists = HeapBlock(distinct * sizeof(wchar_t)) +
                                    HeapBlock(Product(m_nRanges, m_oSizes.range)) +
                                    HeapBlock(Product(m_nEquivalences, sizeof(String))) +
                                    HeapBlock(Product(m_nNegatedClasses, m_oSizes.negatedClass));
        return Sum(HeapBlock(m_oSizes.matcher) + lists, m_nTexts);
    }

private:
    using String = Traits::string_type;

    void Character(wchar_t c)
    {
        if (m_bAfterDash && m_oLast) {
            ++m_nRanges;
            m_nTexts = Sum(m_nTexts, Transformed(*m_oLast) + Transformed(c));
            m_oLast.reset();
        } else {
            Class();
            m_oLast = c;
        }
        m_bAfterDash = false;
    }

    /// Also what ends the list: the character before is one of the list.
    void Class()
    {
        if (m_oLast)
            m_oCharacters.push_back(m_bIgnoreCase ? m_oTraits.translate_nocase(*m_oLast) : *m_oLast);
        m_oLast.reset();
        m_bAfterDash = false;
    }

    /// A text that is longer than a string holds in itself takes a block of its own.
    static std::uint64_t HeapOfText(size_t length)
    {
        static const size_t kHeldInString = String().capacity();
        return length > kHeldInString ? HeapBlock((length + 1) * sizeof(wchar_t)) : 0;
    }

    /// An end of a collated range, which the matcher keeps as the locale transforms it.
    std::uint64_t Transformed(wchar_t c) const
    {
        if (!m_bCollate)
            return 0;
        const wchar_t folded = m_bIgnoreCase ? m_oTraits.translate_nocase(c) : c;
        return HeapOfText(m_oTraits.transform(&folded, &folded + 1).size());
    }

    std::uint64_t TransformedPrimary(std::wstring_view name) const
    {
        const String element = m_oTraits.lookup_collatename(name.begin(), name.end());
        return HeapOfText(m_oTraits.transform_primary(element.begin(), element.end()).size());
    }

    const bool m_bIgnoreCase;
    const bool m_bCollate;
    const BracketSizes m_oSizes;
    const Traits m_oTraits;
    std::vector<wchar_t> m_oCharacters;
    std::uint64_t m_nRanges = 0;
    std::uint64_t m_nNegatedClasses = 0;
    std::uint64_t m_nEquivalences = 0;
    std::uint64_t m_nTexts = 0;
    /// The character before, which a dash may make the start of a range.
    std::optional<wchar_t> m_oLast;
    bool m_bAfterDash = false;
};

std::uint64_t ReadCount(std::wstring_view pattern, size_t& index)
{
    std::uint64_t count = 0;
    for (; index < pattern.size() && IsDigit(pattern[index]); ++index)
        count = std::min(kCountCeiling, count * 10 + (pattern[index] - L'0'));
    return count;
}

/// `atom` under the quantifier `mark`, whose rest begins at `index`.
Piece Quantified(const Piece& atom, wchar_t mark, std::wstring_view pattern, size_t& index)
{
    // "x?" ends in a placeholder, "x*" and "x+" in none.
    Piece result = atom;
    if (mark == L'?')
        result.reached.placeholders = Sum(result.reached.placeholders, 1);
    if (mark == L'{') {
        // "x{n}" and "x{n,m}" copy x n and m times, "x{n,}" n + 1 times. Before the copies lies a placeholder, and
        // behind those of a bounded count another.
        const std::uint64_t least = ReadCount(pattern, index);
        std::uint64_t copies = least;
        bool bounded = true;
        if (At(pattern, index, L',')) {
            bounded = IsDigit(index + 1 < pattern.size() ? pattern[index + 1] : L'\0');
            ++index;
            copies = bounded ? ReadCount(pattern, index) : Sum(least, 1);
        }
        index += At(pattern, index, L'}');
        result = atom.Repeated(copies, bounded ? 2 : 1);
    }
    // The mark of a lazy quantifier.
    index += At(pattern, index, L'?');
    return result;
}

/// Whether the matcher goes on from `state` without comparing its position. A loop compares it when it comes back.
bool PassesUnseen(const State& state)
{
    switch (state._M_opcode()) {
    case std::__detail::_S_opcode_alternative:
    case std::__detail::_S_opcode_repeat:
    case std::__detail::_S_opcode_subexpr_begin:
    case std::__detail::_S_opcode_subexpr_end:
    case std::__detail::_S_opcode_subexpr_lookahead:
    case std::__detail::_S_opcode_dummy:
        return true;
    default:
        return false;
    }
}

size_t StackOf(const State& state)
{
    return state._M_opcode() == std::__detail::_S_opcode_subexpr_lookahead ? kStackPerLookahead : kStackPerState;
}

} // namespace

CompileCost CostOfCompiling(std::wstring_view pattern, std::regex_constants::syntax_option_type syntax)
{
    const bool storesGroups = !(syntax & std::regex_constants::nosubs);
    BracketMeasure measure(syntax);
    // Nested as deep as the pattern is long, so not by recursion.
    std::vector<Group> groups{{{{kPerAlternative, 0}, {}}, {}}};
    const auto atom = [&](std::uint64_t heapBytes) {
        groups.back().Settle();
        groups.back().last = Piece{{0, heapBytes}, {}};
    };

    for (size_t index = 0; index < pattern.size();) {
        const wchar_t c = pattern[index++];
        if (c == L'\\') {
            const bool isClass = index < pattern.size() && IsClassEscape(pattern[index]);
            index = SkipEscape(pattern, index);
            atom(isClass ? measure.ClassEscape() : 0);
        } else if (c == L'[') {
            const size_t begin = index;
            index = SkipBracket(pattern, index);
            atom(measure.Bracket(pattern, begin, index));
        } else if (c == L'(') {
            // A group that stores nothing begins with a placeholder; a lookahead does not.
            bool opensWithOne = !storesGroups;
            if (At(pattern, index, L'?')) {
                opensWithOne = At(pattern, index + 1, L':');
                index += 2;
            }
            groups.back().Settle();
            groups.push_back({{{kPerAlternative + opensWithOne, 0}, {}}, {}});
        } else if (c == L')' && groups.size() > 1) {
            groups.back().Settle();
            const Piece inner = groups.back().done;
            groups.pop_back();
            groups.back().Settle();
            groups.back().last = inner;
        } else if (c == L'|') {
            groups.back().Settle();
            groups.back().done.reached.placeholders = Sum(groups.back().done.reached.placeholders, kPerBar);
        } else if ((c == L'*' || c == L'+' || c == L'?' || c == L'{') && groups.back().last) {
            groups.back().last = Quantified(*groups.back().last, c, pattern, index);
        } else {
            atom(0);
        }
    }

    CompileCost cost;
    for (Group& group : groups) {
        group.Settle();
        cost = Sum(cost, Sum(group.done.reached, group.done.unreached));
    }
    return cost;
}

size_t UnwatchedStack(const std::wregex& expression)
{
    const Automaton& automaton = AutomatonOf(expression);
    const auto isState = [&](StateId id) { return id >= 0 && static_cast<size_t>(id) < automaton.size(); };

    // For each state, the stack of the longest run without a comparison that begins there, once it is known.
    constexpr size_t kUnknown = 0, kOnPath = SIZE_MAX;
    std::vector<size_t> runs(automaton.size(), kUnknown);

    // Walks every state that the matcher can reach, as deep as the automaton is large, so not by recursion.
    struct Visit {
        StateId state;
        unsigned successorsTaken;
        size_t longestAfter;
    };
    std::vector<Visit> path;
    const auto enter = [&](StateId id) {
        runs[id] = kOnPath;
        path.push_back({id, 0, 0});
    };

    size_t longest = 0;
    if (isState(automaton._M_start()))
        enter(automaton._M_start());
    while (!path.empty()) {
        const Visit visit = path.back();
        const State& state = automaton[visit.state];
        if (visit.successorsTaken < 2) {
            ++path.back().successorsTaken;
            const StateId next = visit.successorsTaken == 0 ? state._M_next
                                 : state._M_has_alt()       ? state._M_alt
                                                            : std::__detail::_S_invalid_state_id;
            if (!isState(next))
                continue;
            if (runs[next] == kUnknown) {
                enter(next);
                continue;
            }
            // A loop that comes back to its start compares the position there.
            const size_t after = runs[next] == kOnPath ? StackOf(automaton[next]) : runs[next];
            path.back().longestAfter = std::max(visit.longestAfter, after);
            continue;
        }

        const size_t run = StackOf(state) + (PassesUnseen(state) ? visit.longestAfter : 0);
        runs[visit.state] = run;
        longest = std::max(longest, run);
        path.pop_back();
        if (!path.empty())
            path.back().longestAfter = std::max(path.back().longestAfter, run);
    }
    return kStackToFirstState + longest;
}

} // namespace norvane
