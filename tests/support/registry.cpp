#include "support/registry.h"

#include <shlwapi.h>

#include <atomic>
#include <stdexcept>

namespace support {

PrivateRegistry::PrivateRegistry(HKEY root) : m_hRoot(root)
{
    // Below a root that no test replaces.
    static std::atomic<int> count = 0;
    const std::wstring path =
        L".Default\\Software\\NorvaneTest" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++count);
    SHDeleteKeyW(HKEY_USERS, path.c_str());
    if (RegCreateKeyW(HKEY_USERS, path.c_str(), &m_hKey) != ERROR_SUCCESS ||
        RegOverridePredefKey(root, m_hKey) != ERROR_SUCCESS)
        throw std::runtime_error("The registry cannot be replaced");
}

PrivateRegistry::~PrivateRegistry()
{
    RegOverridePredefKey(m_hRoot, nullptr);
    SHDeleteKeyW(m_hKey, L"");
    RegCloseKey(m_hKey);
}

void PrivateRegistry::Set(const std::wstring& key, const wchar_t* name, const std::wstring& text) const
{
    SHSetValueW(m_hKey, key.c_str(), name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void PrivateRegistry::Set(const std::wstring& key, const wchar_t* name, DWORD number) const
{
    SHSetValueW(m_hKey, key.c_str(), name, REG_DWORD, &number, sizeof number);
}

std::optional<std::wstring> PrivateRegistry::Text(const std::wstring& key, const wchar_t* name) const
{
    wchar_t text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(m_hKey, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

bool PrivateRegistry::Has(const std::wstring& key) const
{
    HKEY opened = nullptr;
    return RegOpenKeyExW(m_hKey, key.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS &&
           RegCloseKey(opened) == ERROR_SUCCESS;
}

} // namespace support
