#pragma once

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string_view>

// What the standard library makes of a pattern, and what that costs: it keeps its automaton to itself, and it has no
// limit of its own on the time it takes to build one or on the stack that walking it takes.

namespace norvane {

/// What compiling a pattern costs.
struct CompileCost {
    /// The compiler removes these at its end by following each chain of them to the state behind it, once for every
    /// state before it in the chain: time that grows with the square of their number.
    std::uint64_t placeholders = 0;
    /// What the matchers of the states take from the heap: those of bracket expressions and of class escapes such as
    /// "\w", which a count copies with their lists. The states themselves are bounded by the compiler's own limit.
    std::uint64_t heapBytes = 0;
};

/// Exact in placeholders for every pattern that compiles, and in bytes within a few percent; an answer for any other.
CompileCost CostOfCompiling(std::wstring_view pattern, std::regex_constants::syntax_option_type syntax);

/// The stack, in bytes, that the matcher of `expression` may take between two comparisons of its position: it enters
/// a state by recursion, and compares its position on entering most of them.
size_t UnwatchedStack(const std::wregex& expression);

} // namespace norvane
