#pragma once

#include <optional>
#include <string>

namespace norvane {

enum class ProductKind { Other = -1, Plugin, Skin, Style };

/// The folder "plugins/", "skins/" or "styles/" in HostFolder::InstalledDefinitions or HostFolder::Staging, ending in
/// its separator. Nothing for another kind, or when the host does not tell.
std::optional<std::wstring> KindFolderPath(unsigned hostFolder, ProductKind kind);

/// The file in that folder that the last segment of `address` names; nothing when that is no safe name.
std::optional<std::wstring> KindFilePath(unsigned hostFolder, ProductKind kind, std::wstring_view address);

} // namespace norvane
