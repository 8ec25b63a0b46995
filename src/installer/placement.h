#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the entries of "AddStyle" and "AddMenu" have in common.

namespace norvane {

enum class Position { First, Last, After, Before };

struct Placement {
    Position position = Position::Last;
    /// What stands between the parentheses of "after(...)" and "before(...)".
    std::wstring argument;
};

/// Nothing for any text but "first", "last", "after(...)" and "before(...)".
std::optional<Placement> ParsePlacement(std::wstring_view text);

} // namespace norvane
