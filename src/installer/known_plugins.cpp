#include "installer/known_plugins.h"

#include <norvane/base/platform.h>

#include <algorithm>
#include <initializer_list>

namespace norvane {
namespace {

struct KnownPlugin {
    const wchar_t* moduleFile;
    const wchar_t* displayName;
};

constexpr std::initializer_list<KnownPlugin> kKnownPlugins = {
#include "known_plugins.inc"
};

} // namespace

bool IsKnownPluginName(const std::wstring& productName)
{
    return std::ranges::any_of(kKnownPlugins, [&](const KnownPlugin& plugin) {
        return lstrcmpiW(plugin.displayName, productName.c_str()) == 0;
    });
}

} // namespace norvane
