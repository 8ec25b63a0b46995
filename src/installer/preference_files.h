#pragma once

#include <optional>
#include <string>

class NSetting;

namespace norvane {

/// "plugins.ini" in HostFolder::PluginList.
std::optional<std::wstring> PluginsIniPath();

/// What "prefs.ini" names at this moment.
std::wstring CurrentStyleName();

/// The settings file of a style in HostFolder::Styles; nothing when `style` is no safe name.
std::optional<std::wstring> StyleFilePath(const std::wstring& style);

/// The file of the style that "prefs.ini" names. Speaks to the user as EnsurePrefsSetting() does.
std::optional<std::wstring> CurrentStyleFilePath();

/// Makes "plugins.ini" from the current style's file, unless it exists. May show a message box.
bool EnsurePluginsIni();

/// The setting manager's "prefs.ini", or null. Tells the user when it is locked, and offers to make it anew when it is
/// missing.
NSetting* EnsurePrefsSetting();

/// The folder that holds the profiles.
std::wstring GetProfileRootPath();

} // namespace norvane
