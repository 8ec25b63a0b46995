#include "text/text_tools.h"

#include <algorithm>

namespace norvane {

bool EqualsIgnoringCase(std::wstring_view left, std::wstring_view right)
{
    return std::ranges::equal(left, right, {}, ToLowerAscii, ToLowerAscii);
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix)
{
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::wstring_view text, std::wstring_view suffix)
{
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::wstring_view Trimmed(std::wstring_view text, std::wstring_view blanks)
{
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> pieces(1);
    for (const wchar_t c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view search, std::wstring_view replacement,
                        LetterCase letterCase)
{
    if (search.empty())
        return std::wstring(text);

    std::wstring result;
    result.reserve(text.size());
    while (!text.empty()) {
        const bool found =
            letterCase == LetterCase::Exact ? text.starts_with(search) : StartsWithIgnoringCase(text, search);
        result += found ? replacement : text.substr(0, 1);
        text.remove_prefix(found ? search.size() : 1);
    }
    return result;
}

std::wstring FormatText(std::wstring_view pattern, std::initializer_list<std::wstring_view> values)
{
    std::wstring result;
    auto value = values.begin();
    while (!pattern.empty()) {
        const std::wstring_view pair = pattern.substr(0, 2);
        const bool isPlaceholder = (pair == L"%s" || pair == L"%d") && value != values.end();
        result += isPlaceholder ? *value++ : pattern.substr(0, 1);
        pattern.remove_prefix(isPlaceholder || pair == L"%%" ? 2 : 1);
    }
    return result;
}

size_t CopyCut(std::wstring_view text, wchar_t* buffer, size_t size)
{
    if (!buffer || size == 0)
        return 0;

    const size_t length = std::min(text.size(), size - 1);
    // Moved, since callers pass one buffer as both the default and the result.
    std::char_traits<wchar_t>::move(buffer, text.data(), length);
    buffer[length] = L'\0';
    return length;
}

} // namespace norvane
