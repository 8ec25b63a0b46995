#pragma once

#include "installer/placement.h"

#include <set>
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

/// What a removal of commands has left undone, for the log.
struct MenuRemovalReport {
    /// The entry that the removal failed at.
    std::wstring failedEntry;
    /// Copies that are left as they were: the user's, or another program's, to mend.
    std::vector<std::wstring> unreadable;
    std::vector<std::wstring> unwritable;
    /// The host answers no folder of the program or of the fragments: no start could find the commands to take out.
    bool noMenuFolders = false;
};

/// What a removal takes out of the menus: for each copy of every style, the commands of the entries' fragments in its
/// language. It is prepared while the fragments are there, and carried out later.
struct MenuCommandRemoval {
    /// The folder that holds the plug-ins' fragments; empty when there are none to read.
    std::wstring fragments;
    std::vector<std::pair<std::wstring, std::set<std::wstring>>> copies;

    /// Whether `path` lies among the fragments, which a later removal would need to find the commands again.
    bool IsAmongFragments(const std::wstring& path) const;
};

/// Finds all that the removal of the entries' commands needs, and fails as RemovePluginMenus() does, changing nothing.
std::optional<MenuCommandRemoval> PrepareMenuRemoval(const std::vector<std::wstring>& entries,
                                                     MenuRemovalReport& report);

/// Takes the commands out, and writes the copies that this changes. A copy that cannot be read or written is left as
/// it is and reported.
void CarryOutMenuRemoval(const MenuCommandRemoval& removal, MenuRemovalReport& report);

/// Takes the commands of the entries' fragments out of every copy of every style, and writes the copies that this
/// changes. It fails before it changes any copy: for an invalid entry, a fragment that cannot be read, a folder that
/// cannot be listed, or the user's setting folder when it cannot be read. A copy that cannot be read or written is
/// left as it is and reported. With a host that names no folder of the program or of the fragments, nothing changes,
/// and that is reported too.
bool RemovePluginMenus(const std::vector<std::wstring>& entries, MenuRemovalReport* report = nullptr);

/// The same for one entry.
bool RemovePluginMenu(const std::wstring& entry, MenuRemovalReport* report = nullptr);

} // namespace norvane
