#include "installer/product_kind.h"

#include "host/host_access.h"
#include "installer/addresses.h"

namespace norvane {
namespace {

constexpr const wchar_t* kKindFolders[] = {L"plugins/", L"skins/", L"styles/"};

} // namespace

std::optional<std::wstring> KindFolderPath(unsigned hostFolder, ProductKind kind)
{
    const auto folder = HostFolderPath(hostFolder);
    if (!folder || kind == ProductKind::Other)
        return std::nullopt;
    return *folder + kKindFolders[static_cast<int>(kind)];
}

std::optional<std::wstring> KindFilePath(unsigned hostFolder, ProductKind kind, std::wstring_view address)
{
    const auto folder = KindFolderPath(hostFolder, kind);
    const auto name = GetUrlFileName(address);
    if (!folder || !name)
        return std::nullopt;
    return *folder + *name;
}

} // namespace norvane
