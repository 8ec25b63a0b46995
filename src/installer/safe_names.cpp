#include "installer/safe_names.h"

#include "text/text_tools.h"

#include <algorithm>

namespace norvane {
namespace {

constexpr size_t kLongestName = 255;
constexpr std::wstring_view kForbiddenCharacters = LR"(\/:*?"<>|)";
constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CLOCK$", L"CONIN$", L"CONOUT$"};
constexpr std::wstring_view kPorts[] = {L"COM", L"LPT"};
// Windows takes the superscripts for digits here.
constexpr std::wstring_view kPortNumbers = L"123456789\u00B9\u00B2\u00B3";

bool IsForbidden(wchar_t c)
{
    return c < L' ' || kForbiddenCharacters.find(c) != kForbiddenCharacters.npos;
}

// A device stays one whatever extension follows it, and with spaces before that.
bool NamesDevice(std::wstring_view name)
{
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    stem = stem.substr(0, stem.find_last_not_of(L' ') + 1);

    const auto isDevice = [&](std::wstring_view device) { return EqualsIgnoringCase(stem, device); };
    const auto isPort = [&](std::wstring_view port) {
        return stem.size() == port.size() + 1 && StartsWithIgnoringCase(stem, port) &&
               kPortNumbers.find(stem.back()) != kPortNumbers.npos;
    };
    return std::ranges::any_of(kDevices, isDevice) || std::ranges::any_of(kPorts, isPort);
}

} // namespace

bool IsSafeFileName(std::wstring_view name)
{
    // Windows drops dots and spaces from the end of a name, which also rules out "." and "..".
    return !name.empty() && name.size() <= kLongestName && name.back() != L'.' && name.back() != L' ' &&
           std::ranges::none_of(name, IsForbidden) && !NamesDevice(name);
}

bool IsSafeRelativePath(std::wstring_view path)
{
    const std::vector<std::wstring> steps = Split(ReplaceAll(path, L"\\", L"/"), L'/');
    const auto isSafeStep = [](const std::wstring& step) {
        return step.empty() || step == L"." || step == L".." || IsSafeFileName(step);
    };
    return std::ranges::all_of(steps, isSafeStep) && IsSafeFileName(steps.back());
}

} // namespace norvane
