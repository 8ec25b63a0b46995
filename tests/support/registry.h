#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace support {

/// While it lives, a root such as HKEY_CURRENT_USER is an empty key of this process's own.
class PrivateRegistry {
public:
    explicit PrivateRegistry(HKEY root);
    PrivateRegistry(const PrivateRegistry&) = delete;
    ~PrivateRegistry();

    /// Creates the key. A null name means its default value.
    void Set(const std::wstring& key, const wchar_t* name, const std::wstring& text) const;
    void Set(const std::wstring& key, const wchar_t* name, DWORD number) const;

    std::optional<std::wstring> Text(const std::wstring& key, const wchar_t* name = nullptr) const;
    bool Has(const std::wstring& key) const;

private:
    HKEY m_hRoot;
    HKEY m_hKey = nullptr;
};

} // namespace support
