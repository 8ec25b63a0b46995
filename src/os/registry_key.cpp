#include "os/registry_key.h"

#include <shlwapi.h>

namespace norvane {

RegistryKey RegistryKey::Open(HKEY parent, PathArgument path, REGSAM access)
{
    RegistryKey key;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(parent, path.c_str(), 0, access, &opened) == ERROR_SUCCESS)
        key.m_hKey.reset(opened);
    return key;
}

RegistryKey RegistryKey::Create(HKEY parent, PathArgument path)
{
    RegistryKey key;
    HKEY opened = nullptr;
    if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, kReadWrite, nullptr, &opened, nullptr) == ERROR_SUCCESS)
        key.m_hKey.reset(opened);
    return key;
}

bool RegistryKey::LacksValue(const wchar_t* name) const
{
    return RegQueryValueExW(Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND;
}

std::optional<std::wstring> RegistryKey::ReadString(const wchar_t* name) const
{
    DWORD size = 0;
    if (RegQueryValueExW(Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    DWORD type = REG_NONE;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size % sizeof(wchar_t) != 0)
        return std::nullopt;

    if (size != 0 && text[size / sizeof(wchar_t) - 1] != L'\0')
        return std::nullopt;
    return text.c_str();
}

std::optional<DWORD> RegistryKey::ReadDword(const wchar_t* name) const
{
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

bool RegistryKey::WriteString(const wchar_t* name, const std::wstring& text) const
{
    return RegSetValueExW(Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          (text.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
}

bool RegistryKey::DeleteTree(PathArgument path) const
{
    // The empty path would name this key itself.
    if (!m_hKey || !*path.c_str())
        return false;
    const LSTATUS status = SHDeleteKeyW(Get(), path.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

} // namespace norvane
