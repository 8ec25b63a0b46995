#pragma once

#include <norvane/base/memory.h>

#include <cstdint>
#include <optional>
#include <string_view>

// The spelling of JSON numbers and strings, in UTF-16 text or in UTF-8 bytes.

namespace norvane {

/// The length of the number that the terminated `text` begins with; 0 when it is malformed.
template <class Char>
size_t MeasureJsonNumber(const Char* text);

/// Nothing for a number with a fraction or an exponent. Beyond 32 bits, the nearest limit.
template <class Char>
std::optional<int> DecodeJsonInteger(std::basic_string_view<Char> number);

/// The same in every locale. Out of range, infinity or zero; nothing as well where memory runs out for a long one.
template <class Char>
std::optional<double> DecodeJsonReal(std::basic_string_view<Char> number);

/// The length that these answer for bytes that are not UTF-8.
inline constexpr size_t kNotUtf8 = SIZE_MAX;

/// The length of the quoted string that the terminated `text` begins with, 0 when it is malformed.
template <class Char>
size_t MeasureJsonString(const Char* text);

struct JsonString {
    /// With the quotes; 0 when the string is malformed.
    size_t length = 0;
    /// What stands between the quotes, as UTF-16, escaped zeros included.
    std::wstring_view text;
    bool hasZero = false;
};

struct JsonStringSize {
    /// With the quotes; 0 when the string is malformed, kNotUtf8 for bytes that are not UTF-8.
    size_t length = 0;
    /// Of its UTF-16 text.
    size_t units = 0;
};

/// The size of the quoted string that the terminated `text` begins with.
template <class Char>
JsonStringSize SizeOfJsonString(const Char* text);

/// Writes the UTF-16 text of the well-formed quoted string at `bytes` into `room`, which SizeOfJsonString() measured.
void WriteJsonString(const char* bytes, wchar_t* room);

/// Whether the well-formed quoted strings of UTF-8 have that text, however each is spelt. They take no copy.
bool JsonStringIs(const char* bytes, std::wstring_view text);
bool JsonStringsEqual(const char* left, const char* right);

/// Reads the quoted string that the terminated `text` begins with, into `buffer`, which only grows. Where memory runs
/// out for it, the string is taken as malformed.
template <class Char>
JsonString ReadJsonString(const Char* text, PooledList<wchar_t>& buffer);

} // namespace norvane
