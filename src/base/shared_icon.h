#pragma once

#include "base/no_throw.h"
#include "base/unique_handle.h"

namespace norvane {

/// Takes over `icon`, which may be null, for objects whose copies share it. When memory runs out the icon is lost.
inline std::shared_ptr<HICON__> ShareIcon(HICON icon)
{
    return NoThrow([&] { return std::shared_ptr<HICON__>(UniqueIcon(icon)); });
}

} // namespace norvane
