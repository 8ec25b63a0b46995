#include <norvane/os/internet_option.h>

#include "base/no_throw.h"
#include "os/registry_key.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr wchar_t kOptionsKey[] = L"Software\\Microsoft\\Internet Explorer\\Main";
constexpr wchar_t kDebuggerValue[] = L"Disable Script Debugger";

} // namespace

bool NInternetOption::DisableScriptDebuggingOther(bool disable)
{
    const auto key = RegistryKey::Open(HKEY_CURRENT_USER, kOptionsKey, RegistryKey::kReadWrite);
    if (!NoThrow([&] { return key.WriteString(kDebuggerValue, disable ? L"yes" : L"no"); }))
        return false;

    SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Software"));
    return true;
}

bool NInternetOption::IsDisableScriptDebuggingOther()
{
    const auto key = RegistryKey::Open(HKEY_CURRENT_USER, kOptionsKey);
    return NoThrow([&] { return EqualsIgnoringCase(key.ReadString(kDebuggerValue).value_or(L""), L"yes"); });
}
