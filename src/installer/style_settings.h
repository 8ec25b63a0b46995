#pragma once

#include "installer/placement.h"

#include <vector>

// "plugins.ini" holds the active style's lists: in the section S, the keys S1, S2 and so on.

namespace norvane {

/// "section/value" or "section/value/position".
struct StyleEntry {
    std::wstring section;
    std::wstring value;
    Position position = Position::Last;
    /// The values that it goes after or before.
    std::vector<std::wstring> names;
};

std::optional<StyleEntry> ParseStyleEntry(std::wstring_view entry);

/// Each is true also when there was nothing to do. The addition raises `*added`, when given, if it wrote the value.
bool AddStyleValue(const StyleEntry& entry, bool* added = nullptr);
bool RemoveStyleValue(const std::wstring& section, const std::wstring& value);

/// The same for an entry's text; false for an invalid one.
bool AddStyleEntry(const std::wstring& entry, bool* added = nullptr);
bool RemoveStyleEntry(const std::wstring& entry);

} // namespace norvane
