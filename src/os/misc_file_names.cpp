#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "text/text_tools.h"

#include <shlwapi.h>

using namespace norvane;

namespace {

constexpr size_t kLongestBase = 80;

constexpr const wchar_t* kDeviceNames[] = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",
    L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9",
};

bool IsForbidden(wchar_t c)
{
    return View(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos;
}

std::wstring WithoutForbidden(std::wstring_view text, std::wstring_view replacement, size_t limit = SIZE_MAX)
{
    std::wstring safe;
    for (const wchar_t c : text) {
        if (IsForbidden(c))
            safe += replacement;
        else
            safe += c;

        if (safe.size() >= limit && !IS_HIGH_SURROGATE(c))
            break;
    }
    return safe;
}

bool NamesDevice(const std::wstring& name, const wchar_t* device)
{
    const wchar_t* const file = PathFindFileNameW(name.c_str());
    return EqualsIgnoringCase({file, PathFindExtensionW(file)}, device);
}

std::wstring SafeFileName(std::wstring_view name, std::wstring_view replacement, const std::wstring& prefix)
{
    const std::wstring_view base = name.substr(0, name.rfind(L'.'));
    std::wstring safe =
        WithoutForbidden(base, replacement, kLongestBase) + WithoutForbidden(name.substr(base.size()), replacement);
    for (const wchar_t* const device : kDeviceNames) {
        while (NamesDevice(safe, device))
            safe = ReplaceAll(safe, device, prefix + device, LetterCase::Ignored);
    }
    return safe;
}

} // namespace

NString NMisc::ReplaceUnuseFileNameChar(const NString& text, wchar_t replacement)
{
    return NoThrow([&] { return NString(WithoutForbidden(View(text), {&replacement, 1}).c_str()); });
}

NString NMisc::MakeSurePrettyFileName(const wchar_t* name, const wchar_t* replacement, const wchar_t* prefix)
{
    // A prefix that is empty, or that begins a new path component, would leave a device name as it is for ever.
    if (View(prefix).empty() || FindOneOfCharsInString(prefix, L"\\/:"))
        prefix = L"_";
    if (View(name).empty())
        return prefix;
    return NoThrow([&] { return NString(SafeFileName(name, replacement ? replacement : L"-", prefix).c_str()); });
}
