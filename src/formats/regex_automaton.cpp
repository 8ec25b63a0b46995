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

/// Those of a piece of the pattern: the ones that a repetition copies, and the ones of the original that it leaves
/// behind in the automaton, unreached.
struct Placeholders {
    std::uint64_t reached = 0;
    std::uint64_t unreached = 0;

    void Add(const Placeholders& other)
    {
        reached = Sum(reached, other.reached);
        unreached = Sum(unreached, other.unreached);
    }

    /// `copies` of the piece, with `own` placeholders of the repetition around them.
    Placeholders Repeated(std::uint64_t copies, std::uint64_t own) const
    {
        return {Sum(own, Product(reached, copies)), Sum(unreached, reached)};
    }
};

/// A group being read, or the whole pattern.
struct Group {
    Placeholders done;
    /// The last atom, which a quantifier may still repeat.
    std::optional<Placeholders> last;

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

/// From the character after '[' to the one after its ']'. "[:alpha:]", "[.a.]" and "[=a=]" inside end at the first
/// mark of their kind.
size_t SkipBracket(std::wstring_view pattern, size_t index)
{
    index += At(pattern, index, L'^');
    while (index < pattern.size() && pattern[index] != L']') {
        const wchar_t mark = index + 1 < pattern.size() ? pattern[index + 1] : L'\0';
        if (pattern[index] == L'\\') {
            index = SkipEscape(pattern, index + 1);
        } else if (pattern[index] == L'[' && (mark == L'.' || mark == L':' || mark == L'=')) {
            const size_t end = pattern.find(mark, index + 2);
            index = end == pattern.npos ? pattern.size() : end + 2;
        } else {
            ++index;
        }
    }
    return index + 1;
}

std::uint64_t ReadCount(std::wstring_view pattern, size_t& index)
{
    std::uint64_t count = 0;
    for (; index < pattern.size() && IsDigit(pattern[index]); ++index)
        count = std::min(kCountCeiling, count * 10 + (pattern[index] - L'0'));
    return count;
}

/// `atom` under the quantifier `mark`, whose rest begins at `index`.
Placeholders Quantified(const Placeholders& atom, wchar_t mark, std::wstring_view pattern, size_t& index)
{
    // "x?" ends in a placeholder, "x*" and "x+" in none.
    Placeholders result = atom;
    if (mark == L'?')
        result.reached = Sum(result.reached, 1);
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

std::uint64_t CountPlaceholderStates(std::wstring_view pattern, bool storesGroups)
{
    // Nested as deep as the pattern is long, so not by recursion.
    std::vector<Group> groups{{{kPerAlternative, 0}, {}}};
    const auto atom = [&](const Placeholders& found) {
        groups.back().Settle();
        groups.back().last = found;
    };

    for (size_t index = 0; index < pattern.size();) {
        const wchar_t c = pattern[index++];
        if (c == L'\\') {
            index = SkipEscape(pattern, index);
            atom({});
        } else if (c == L'[') {
            index = SkipBracket(pattern, index);
            atom({});
        } else if (c == L'(') {
            // A group that stores nothing begins with a placeholder; a lookahead does not.
            bool opensWithOne = !storesGroups;
            if (At(pattern, index, L'?')) {
                opensWithOne = At(pattern, index + 1, L':');
                index += 2;
            }
            groups.back().Settle();
            groups.push_back({{kPerAlternative + opensWithOne, 0}, {}});
        } else if (c == L')' && groups.size() > 1) {
            groups.back().Settle();
            const Placeholders inner = groups.back().done;
            groups.pop_back();
            atom(inner);
        } else if (c == L'|') {
            groups.back().Settle();
            groups.back().done.reached = Sum(groups.back().done.reached, kPerBar);
        } else if ((c == L'*' || c == L'+' || c == L'?' || c == L'{') && groups.back().last) {
            groups.back().last = Quantified(*groups.back().last, c, pattern, index);
        } else {
            atom({});
        }
    }

    std::uint64_t count = 0;
    for (Group& group : groups) {
        group.Settle();
        count = Sum(count, Sum(group.done.reached, group.done.unreached));
    }
    return count;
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
