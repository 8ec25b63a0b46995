#pragma once

#include <norvane/text/string.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

/// A caller's text, null counting as empty.
constexpr std::wstring_view View(const wchar_t* text)
{
    return text ? text : L"";
}

inline std::wstring_view View(const NString& text)
{
    return {text.c_str(), text.GetLength()};
}

constexpr wchar_t ToLowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

constexpr wchar_t ToUpperAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

/// These fold the letters A to Z only, whatever the locale.
bool EqualsIgnoringCase(std::wstring_view left, std::wstring_view right);
bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix);
bool EndsWithIgnoringCase(std::wstring_view text, std::wstring_view suffix);

/// `text` without the `blanks` at its two ends.
std::wstring_view Trimmed(std::wstring_view text, std::wstring_view blanks);

/// The pieces between the separators, the empty ones too.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator);

enum class LetterCase { Exact, Ignored };

/// Replaces from the left, never looking at a replacement again. An empty `search` changes nothing.
std::wstring ReplaceAll(std::wstring_view text, std::wstring_view search, std::wstring_view replacement,
                        LetterCase letterCase = LetterCase::Exact);

/// Puts `values` in place of the "%s" and "%d" of `pattern`, in order, and "%" in place of "%%". Everything else
/// stays as it is, so a pattern from a string table can do no harm, as it could in printf().
std::wstring FormatText(std::wstring_view pattern, std::initializer_list<std::wstring_view> values);

/// Copies as much as fits into `size` characters with the terminator, and answers the length copied.
size_t CopyCut(std::wstring_view text, wchar_t* buffer, size_t size);

} // namespace norvane
