#include "formats/json_scalars.h"

#include "text/text_tools.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

namespace norvane {
namespace {

constexpr std::wstring_view kEscapeLetters = L"\"/\\bfnrtv";
constexpr std::wstring_view kEscapedCharacters = L"\"/\\\b\f\n\r\t\v";
constexpr std::wstring_view kHexDigits = L"0123456789abcdef";

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

/// False when there are none.
bool SkipDigits(const wchar_t*& text)
{
    const wchar_t* const start = text;
    while (IsDigit(*text))
        ++text;
    return text != start;
}

bool Skip(const wchar_t*& text, wchar_t c)
{
    const bool found = ToLowerAscii(*text) == c;
    text += found;
    return found;
}

std::optional<wchar_t> TakeHex(const wchar_t*& text, int digits)
{
    size_t value = 0;
    for (; digits > 0; --digits) {
        const size_t digit = kHexDigits.find(ToLowerAscii(*text++));
        if (digit == kHexDigits.npos)
            return std::nullopt;
        value = value * kHexDigits.size() + digit;
    }
    return static_cast<wchar_t>(value);
}

/// Reads what follows a backslash.
std::optional<wchar_t> TakeEscape(const wchar_t*& text)
{
    const wchar_t letter = *text++;
    if (letter == L'u')
        return TakeHex(text, 4);
    if (letter == L'x')
        return TakeHex(text, 2);
    const size_t index = kEscapeLetters.find(letter);
    return index == kEscapeLetters.npos ? std::nullopt : std::optional(kEscapedCharacters[index]);
}

/// Whether a real that is out of range is too large rather than too small.
bool IsHuge(std::wstring_view number)
{
    const size_t mark = number.find_first_of(L"eE");
    const std::wstring_view mantissa = number.substr(0, mark);
    const long long point = std::min(mantissa.find(L'.'), mantissa.size());
    const long long firstDigit = mantissa.find_first_not_of(L"-0.");
    const int exponent =
        mark == number.npos ? 0 : DecodeJsonInteger(Trimmed(number.substr(mark + 1), L"+")).value_or(0);
    return point - firstDigit + exponent > 0;
}

} // namespace

size_t MeasureJsonNumber(const wchar_t* text)
{
    const wchar_t* next = text;
    Skip(next, L'-');
    if ((next[0] == L'0' && IsDigit(next[1])) || !SkipDigits(next))
        return 0;
    if (Skip(next, L'.') && !SkipDigits(next))
        return 0;
    if (Skip(next, L'e')) {
        if (!Skip(next, L'+'))
            Skip(next, L'-');
        if (!SkipDigits(next))
            return 0;
    }
    return next - text;
}

size_t MeasureJsonString(const wchar_t* text)
{
    for (const wchar_t* next = text + 1;;) {
        const wchar_t c = *next++;
        if (c == L'"')
            return next - text;
        if (c == L'\0' || (c == L'\\' && !TakeEscape(next)))
            return 0;
    }
}

std::optional<int> DecodeJsonInteger(std::wstring_view number)
{
    const bool negative = number.starts_with(L'-');
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;

    long long magnitude = 0;
    for (const wchar_t c : number.substr(negative)) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c - L'0'), limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<double> DecodeJsonReal(std::wstring_view number)
{
    const std::string narrow(number.begin(), number.end());
    double value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error == std::errc::invalid_argument || *end)
        return std::nullopt;
    if (error != std::errc::result_out_of_range)
        return value;

    const double magnitude = IsHuge(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return number.starts_with(L'-') ? -magnitude : magnitude;
}

const wchar_t* DecodeJsonString(std::wstring_view quoted, std::wstring& buffer)
{
    // No escape is shorter than what it stands for.
    if (buffer.size() < quoted.size())
        buffer.resize(quoted.size());

    wchar_t* out = buffer.data();
    for (const wchar_t* next = quoted.data() + 1; next < &quoted.back();) {
        const wchar_t c = *next++;
        if (c != L'\\')
            *out++ = c;
        else if (const wchar_t escaped = TakeEscape(next).value_or(L'\0'))
            *out++ = escaped;
    }
    *out = L'\0';
    return buffer.c_str();
}

} // namespace norvane
