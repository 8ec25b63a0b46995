#include "installer/ini_file.h"

#include <norvane/base/platform.h>

#include "installer/placement.h"

namespace norvane {
namespace {

constexpr size_t kKeyListSize = 32768;

std::wstring ReadProfile(const std::wstring& file, const std::wstring& section, const wchar_t* key, size_t size)
{
    std::wstring text(size, L'\0');
    const DWORD length = GetPrivateProfileStringW(section.c_str(), key, L"", text.data(), size, file.c_str());
    return text.substr(0, length);
}

} // namespace

std::wstring ReadIniValue(const std::wstring& file, const std::wstring& section, const std::wstring& key, size_t size)
{
    return ReadProfile(file, section, key.c_str(), size);
}

std::vector<std::wstring> ReadIniKeys(const std::wstring& file, const std::wstring& section)
{
    std::vector<std::wstring> keys = Split(ReadProfile(file, section, nullptr, kKeyListSize), L'\0');
    std::erase(keys, L"");
    return keys;
}

std::wstring_view IniValueAsRead(std::wstring_view value)
{
    constexpr std::wstring_view kBlanks = L" \t\v\f\r\n";
    value = value.substr(0, value.find_last_not_of(kBlanks) + 1);
    if (!value.empty())
        value.remove_prefix(value.find_first_not_of(kBlanks));

    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == L'"' || value[0] == L'\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

} // namespace norvane
