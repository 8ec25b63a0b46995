#pragma once

#include <optional>
#include <string>

// Staged work is carried out at the next start, before the host knows its user. "UserSettingFolder.txt" in the staging
// folder says whose menus are meant. Safe from any thread.

namespace norvane {

/// Records HostFolder::UserSetting.
bool WriteUserSettingFolder();

/// Whether there is a record. Without one, staged work waits.
bool HasUserSettingFolderFile();

/// The recorded folder, or HostFolder::UserSetting when there is no record. Nothing when the record is unreadable.
std::optional<std::wstring> ReadUserSettingFolder();

} // namespace norvane
