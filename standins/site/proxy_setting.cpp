/*
 * Sends WinINet's requests to a loopback port for as long as the object lives. The constructor
 * saves both the option and the variable before it changes one of them, and the destructor puts
 * that same one back, because both choose by IsWine().
 */
#include "site/proxy_setting.h"

#include <windows.h>

#include <wininet.h>

namespace standin {
namespace {

constexpr wchar_t kVariable[] = L"http_proxy";

std::vector<char> CurrentOption()
{
    // The first call has no buffer, so it only reports the size. The texts land in the same buffer
    // as the structure that points to them, so its pointers hold only while this buffer lives.
    DWORD size = 0;
    InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, nullptr, &size);
    std::vector<char> option(size);
    InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, option.data(), &size);
    return option;
}

std::wstring CurrentVariable()
{
    // An unset variable reads as empty text, and _wputenv_s removes a variable that is given an
    // empty value, so the destructor restores that case too.
    wchar_t value[INTERNET_MAX_URL_LENGTH] = L"";
    GetEnvironmentVariableW(kVariable, value, std::size(value));
    return value;
}

void* FindExport(const wchar_t* module, const char* name)
{
    const HMODULE loaded = GetModuleHandleW(module);
    return loaded ? reinterpret_cast<void*>(GetProcAddress(loaded, name)) : nullptr;
}

/// Wine's WinINet prefers the variable to the option, and crashes when the option is set again and again.
bool IsWine()
{
    return FindExport(L"ntdll.dll", "wine_get_version") != nullptr;
}

/// WinINet reads the copy of the environment that its own C run time keeps.
void SetVariable(const std::wstring& value)
{
    using PutEnvironment = int(const wchar_t* name, const wchar_t* value);
    reinterpret_cast<PutEnvironment*>(FindExport(L"ucrtbase.dll", "_wputenv_s"))(kVariable, value.c_str());
}

void SetOption(void* option)
{
    InternetSetOptionW(nullptr, INTERNET_OPTION_PROXY, option, sizeof(INTERNET_PROXY_INFO));
}

} // namespace

ProxySetting::ProxySetting(unsigned short port)
    : m_vecFormerOption(CurrentOption()), m_strFormerVariable(CurrentVariable())
{
    const std::wstring server = L"127.0.0.1:" + std::to_wstring(port);
    INTERNET_PROXY_INFO option = {INTERNET_OPEN_TYPE_PROXY, server.c_str(), L""};
    if (IsWine())
        SetVariable(L"http://" + server);
    else
        SetOption(&option);
}

ProxySetting::~ProxySetting()
{
    if (IsWine())
        SetVariable(m_strFormerVariable);
    else
        SetOption(m_vecFormerOption.data());
}

} // namespace standin
