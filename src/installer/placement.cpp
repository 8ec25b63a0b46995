#include "installer/placement.h"

namespace norvane {
namespace {

const struct {
    std::wstring_view opening;
    Position position;
} kRelativePositions[] = {{L"after(", Position::After}, {L"before(", Position::Before}};

} // namespace

std::optional<Placement> ParsePlacement(std::wstring_view text)
{
    if (text == L"first")
        return Placement{Position::First, {}};
    if (text == L"last")
        return Placement{Position::Last, {}};
    for (const auto& [opening, position] : kRelativePositions) {
        // The last character passes for the closing parenthesis, whatever it is.
        if (text.size() > opening.size() && text.starts_with(opening))
            return Placement{position, std::wstring(text.substr(opening.size(), text.size() - opening.size() - 1))};
    }
    return std::nullopt;
}

} // namespace norvane
