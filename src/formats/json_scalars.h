#pragma once

#include <optional>
#include <string>
#include <string_view>

// The spelling of JSON numbers and strings.

namespace norvane {

/// The length of the number or the quoted string that the terminated `text` begins with; 0 when it is malformed.
size_t MeasureJsonNumber(const wchar_t* text);
size_t MeasureJsonString(const wchar_t* text);

/// Nothing for a number with a fraction or an exponent. Beyond 32 bits, the nearest limit.
std::optional<int> DecodeJsonInteger(std::wstring_view number);

/// The same in every locale. Out of range, infinity or zero.
std::optional<double> DecodeJsonReal(std::wstring_view number);

/// What stands between the quotes of a well-formed string, as a terminated text in `buffer`. An escaped zero is left
/// out: it would end the text.
const wchar_t* DecodeJsonString(std::wstring_view quoted, std::wstring& buffer);

} // namespace norvane
