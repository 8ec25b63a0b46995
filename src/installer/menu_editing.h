#pragma once

#include "installer/placement.h"

#include <vector>

// The user has a copy of "MainMenu.xml" for each style and language. Plug-ins bring fragments that are merged into it.

namespace norvane {

/// "file" or "file/position".
struct MenuEntry {
    std::wstring fileName;
    Position position = Position::Last;
    /// The action that the fragment goes after or before.
    std::wstring reference;
};

/// Nothing for an invalid entry, and for a file name that is not safe.
std::optional<MenuEntry> ParseMenuEntry(std::wstring_view entry);

/// Merges the entry's fragment into the copies of all languages of `style`. False for an invalid entry and when a copy
/// could not be made; every copy is then whole, either old or new. Raises `*merged`, when given, if a copy that was
/// made has gained a command, which it may also have done before a later copy failed.
bool AddPluginMenu(const std::wstring& entry, const std::wstring& style, bool* merged = nullptr);

/// Takes the fragment's commands out of every copy of every style, and fails in the same way. A copy that cannot be
/// read is left as it is and added to `unreadable`, which may be null.
bool RemovePluginMenu(const std::wstring& entry, std::vector<std::wstring>* unreadable = nullptr);

} // namespace norvane
