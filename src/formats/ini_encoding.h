#pragma once

#include "text/encoding.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// How the text of an INI file is stored. A byte-order mark tells UTF-16 in either byte order, which the Windows profile
// functions write and keep to; anything else is UTF-8.

namespace norvane {

enum class IniEncoding { Utf8, Utf16, Utf16BigEndian };

inline constexpr std::string_view kUtf16BigEndianByteOrderMark = "\xFE\xFF";

inline IniEncoding EncodingOf(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16ByteOrderMark))
        return IniEncoding::Utf16;
    return bytes.starts_with(kUtf16BigEndianByteOrderMark) ? IniEncoding::Utf16BigEndian : IniEncoding::Utf8;
}

constexpr wchar_t SwappedBytes(wchar_t c)
{
    return static_cast<wchar_t>((c << 8 & 0xFF00) | (c >> 8 & 0xFF));
}

/// The text without its byte-order mark. An odd byte at the end of UTF-16 is dropped.
inline std::wstring DecodeIniFile(std::string_view bytes)
{
    const IniEncoding encoding = EncodingOf(bytes);
    if (encoding == IniEncoding::Utf8)
        return DecodeUtf8File(bytes);

    bytes.remove_prefix(kUtf16ByteOrderMark.size());
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    if (encoding == IniEncoding::Utf16BigEndian) {
        for (wchar_t& c : text)
            c = SwappedBytes(c);
    }
    return text;
}

/// UTF-8 without a byte-order mark, and UTF-16 with one.
inline std::string EncodeIniFile(std::wstring_view text, IniEncoding encoding)
{
    if (encoding == IniEncoding::Utf8)
        return Encode(text, CP_UTF8);

    std::string bytes(encoding == IniEncoding::Utf16 ? kUtf16ByteOrderMark : kUtf16BigEndianByteOrderMark);
    const size_t start = bytes.size();
    bytes.resize(start + text.size() * sizeof(wchar_t));
    std::memcpy(bytes.data() + start, text.data(), text.size() * sizeof(wchar_t));
    if (encoding == IniEncoding::Utf16BigEndian) {
        for (size_t i = start; i < bytes.size(); i += sizeof(wchar_t))
            std::swap(bytes[i], bytes[i + 1]);
    }
    return bytes;
}

} // namespace norvane
