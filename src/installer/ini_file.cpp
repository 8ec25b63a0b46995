#include "installer/ini_file.h"

#include <norvane/base/platform.h>

#include "os/file.h"
#include "text/text_tools.h"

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

bool IsIniUnreadable(const std::wstring& file)
{
    return PathExists(file) && !OpenForReading(file, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

std::vector<std::wstring> ReadIniKeys(const std::wstring& file, const std::wstring& section)
{
    std::vector<std::wstring> keys = Split(ReadProfile(file, section, nullptr, kKeyListSize), L'\0');
    std::erase(keys, L"");
    return keys;
}

std::wstring_view IniValueAsRead(std::wstring_view value)
{
    value = Trimmed(value, L" \t\v\f\r\n");
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == L'"' || value[0] == L'\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

} // namespace norvane
