#pragma once

#include "base/unique_handle.h"
#include "os/path.h"

#include <optional>
#include <string>

namespace norvane {

/// An open registry key. One that could not be opened is false, and everything asked of it fails, so steps can be
/// chained. A null value name means the key's default value.
class RegistryKey {
public:
    static constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

    static RegistryKey Open(HKEY parent, PathArgument path, REGSAM access = KEY_READ);
    /// Opens the key for reading and writing, creating every missing level.
    static RegistryKey Create(HKEY parent, PathArgument path);

    explicit operator bool() const { return m_hKey != nullptr; }
    HKEY Get() const { return m_hKey.get(); }

    /// False also when the value is there but cannot be read.
    bool LacksValue(const wchar_t* name) const;

    /// Nothing unless the value is a properly terminated REG_SZ or REG_EXPAND_SZ. Variables are not expanded.
    std::optional<std::wstring> ReadString(const wchar_t* name) const;
    std::optional<DWORD> ReadDword(const wchar_t* name) const;

    bool WriteString(const wchar_t* name, const std::wstring& text) const;

    /// Deletes a subkey with everything below it. True as well when there is none.
    bool DeleteTree(PathArgument path) const;

private:
    UniqueHandle<HKEY, RegCloseKey> m_hKey;
};

} // namespace norvane
