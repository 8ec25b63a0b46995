#pragma once

#include <norvane/base/platform.h>
#include <norvane/installer/permission_kind.h>

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

/// NPK_TRUSTED when `address` begins with the build's trusted origin, else NPK_OTHER_SITE.
EPermissionKind IsTrustedExtensionUrl(std::wstring_view address);

/// The same, but NPK_INVALID unless the address ends in ".ka", or in ".kpk" or ".kpk.gz".
EPermissionKind ClassifyKaUri(std::wstring_view address);
EPermissionKind ClassifyKpkUri(std::wstring_view address);

/// What follows the last '/'. Nothing when there is no '/', or when IsSafeFileName() refuses what follows it.
std::optional<std::wstring> GetUrlFileName(std::wstring_view address);

/// `address` with a query that no cache has seen.
std::wstring WithCacheDefeatingQuery(std::wstring_view address, const SYSTEMTIME& time);

} // namespace norvane
