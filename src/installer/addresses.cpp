#include "installer/addresses.h"

#include "installer/safe_names.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr std::wstring_view kTrustedOrigin = L"" NORVANE_TRUSTED_ORIGIN;
constexpr size_t kShortestKaUri = 4;
constexpr size_t kShortestKpkUri = 8;

} // namespace

EPermissionKind IsTrustedExtensionUrl(std::wstring_view address)
{
    return StartsWithIgnoringCase(address, kTrustedOrigin) ? NPK_TRUSTED : NPK_OTHER_SITE;
}

EPermissionKind ClassifyKaUri(std::wstring_view address)
{
    if (address.size() < kShortestKaUri || !address.ends_with(L".ka"))
        return NPK_INVALID;
    return IsTrustedExtensionUrl(address);
}

EPermissionKind ClassifyKpkUri(std::wstring_view address)
{
    if (address.size() < kShortestKpkUri || !(address.ends_with(L".kpk") || address.ends_with(L".kpk.gz")))
        return NPK_INVALID;
    return IsTrustedExtensionUrl(address);
}

std::optional<std::wstring> GetUrlFileName(std::wstring_view address)
{
    const size_t slash = address.rfind(L'/');
    if (slash == address.npos || !IsSafeFileName(address.substr(slash + 1)))
        return std::nullopt;
    return std::wstring(address.substr(slash + 1));
}

std::wstring WithCacheDefeatingQuery(std::wstring_view address, const SYSTEMTIME& time)
{
    wchar_t query[40];
    wsprintfW(query, L"?v=%04d%02d%02d%02d%02d%03d", time.wYear, time.wMonth, time.wDay, time.wMinute, time.wSecond,
              time.wMilliseconds);
    return std::wstring(address) + query;
}

} // namespace norvane
