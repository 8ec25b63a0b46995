#pragma once

#include <filesystem>
#include <string_view>

namespace standin {

/// Writes what a fresh installation holds into the folders that a Host has under `root`: "prefs.ini", the styles
/// "brisvel", which is the current one, and "compact", their menus in English and Japanese, and the skin "default".
void WriteSampleFiles(const std::filesystem::path& root);

/// Creates the folders on the way. Throws when the file cannot be written.
void PutFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace standin
