#pragma once

#include <norvane/base/platform.h>

#include <string>
#include <string_view>

namespace norvane {

/// Between UTF-16 and CP_UTF8 or CP_ACP, for texts of a known length. What cannot be converted becomes the code page's
/// replacement character.
std::string Encode(std::wstring_view text, UINT codePage);
std::wstring Decode(std::string_view bytes, UINT codePage);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";

/// Decodes the content of a UTF-8 file, with or without a byte-order mark.
std::wstring DecodeUtf8File(std::string_view bytes);

} // namespace norvane
