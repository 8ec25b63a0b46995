#pragma once

#include "host/host.h"

// What a freshly set-up Brisvel has beside its "bin" folder: the string tables, the images of the progress panel, and
// all that WriteSampleFiles() writes.

namespace standin {

/// Puts those files into the root of a host. `source` is the folder that the build leaves as "product" beside its
/// programs. A root that was set up before stays as it is.
void SetUpProduct(const std::filesystem::path& source, const std::filesystem::path& root);

/// Gives the host the product's string table: the Japanese one for a Japanese user, else the English one.
void UseProductTexts(Host& host, const std::filesystem::path& root);

} // namespace standin
