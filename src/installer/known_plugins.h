#pragma once

#include <string>

namespace norvane {

/// Whether the build setting NORVANE_KNOWN_PLUGINS has a plug-in with this display name, in any letter case.
bool IsKnownPluginName(const std::wstring& productName);

} // namespace norvane
