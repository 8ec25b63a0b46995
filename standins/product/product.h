#pragma once

#include "host/host.h"

// What a freshly set-up Brisvel has beside its "bin" folder: string tables, menus, a style, a skin with the images of
// the progress panel, and the preferences.

namespace standin {

/// Copies those files from `source`, which the build leaves as "product" beside its programs, to the root of a host.
/// Files that are there already stay as they are.
void SetUpProduct(const std::filesystem::path& source, const std::filesystem::path& root);

/// Gives the host the product's string table: the Japanese one for a Japanese user, else the English one.
void UseProductTexts(Host& host, const std::filesystem::path& root);

} // namespace standin
