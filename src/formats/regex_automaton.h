#pragma once

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string_view>

// What the standard library makes of a pattern, and what that costs: it keeps its automaton to itself, and it has no
// limit of its own on the time it takes to build one or on the stack that walking it takes.

namespace norvane {

/// How many placeholder states compiling `pattern` makes. The compiler removes them at its end by following each chain
/// of them to the state behind it, once for every state before it in the chain: time that grows with the square of
/// their number. Exact for every pattern that compiles; an answer for any other.
std::uint64_t CountPlaceholderStates(std::wstring_view pattern, bool storesGroups);

/// The stack, in bytes, that the matcher of `expression` may take between two comparisons of its position: it enters
/// a state by recursion, and compares its position on entering most of them.
size_t UnwatchedStack(const std::wregex& expression);

} // namespace norvane
