#pragma once

#include "os/file.h"
#include "text/encoding.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// How the text of an INI file is stored. A byte-order mark tells UTF-16 in either byte order, which the Windows profile
// functions write and keep to, or UTF-8. Without a mark, a file that is UTF-8 throughout is UTF-8, ASCII included; any
// other is in the system's ANSI code page, as the Windows profile functions write it too.

namespace norvane {

enum class IniEncoding { Utf8, Utf16, Utf16BigEndian, Ansi };

inline constexpr std::string_view kUtf16BigEndianByteOrderMark = "\xFE\xFF";

/// What the byte-order mark at the start of a file says, or nothing without one.
inline std::optional<IniEncoding> MarkedEncoding(std::string_view head)
{
    if (head.starts_with(kUtf16ByteOrderMark))
        return IniEncoding::Utf16;
    if (head.starts_with(kUtf16BigEndianByteOrderMark))
        return IniEncoding::Utf16BigEndian;
    return head.starts_with(kUtf8ByteOrderMark) ? std::optional(IniEncoding::Utf8) : std::nullopt;
}

/// Converts UTF-8 without a mark into `text`, or tells that the bytes are no UTF-8 with nothing. A system that cannot
/// check UTF-8 takes them all for it, as earlier versions did. With a null `text`, only checks.
inline std::optional<int> ConvertUtf8(std::string_view bytes, wchar_t* text, int size)
{
    if (bytes.empty())
        return 0;
    const int converted = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), bytes.size(), text, size);
    if (converted == 0 && GetLastError() == ERROR_NO_UNICODE_TRANSLATION)
        return std::nullopt;
    return converted ? converted : MultiByteToWideChar(CP_UTF8, 0, bytes.data(), bytes.size(), text, size);
}

/// The length of the start of `bytes` that ends with a whole character of UTF-8, or where none can go on: what comes
/// after it, the lead of a character and fewer bytes than it announces, waits for the next block of the file.
inline size_t WholeUtf8Length(std::string_view bytes)
{
    constexpr size_t kLongestContinuation = 3;
    for (size_t back = 1; back <= std::min(kLongestContinuation, bytes.size()); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const size_t length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

/// The encoding of the file at `path`, which a save keeps, since others who write it keep to it too. UTF-8 for a
/// missing file; nothing when it is there but cannot be read. Read block by block, so that a large file takes little
/// memory.
inline std::optional<IniEncoding> EncodingOfIniFile(PathArgument path)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr size_t kBlockSize = 64 * 1024;
    if (!PathExists(path))
        return IniEncoding::Utf8;
    const UniqueFile file = OpenForReading(path, kShareAll);
    if (!file)
        return std::nullopt;

    std::string block(kBlockSize, '\0');
    size_t kept = 0;
    for (bool isFirst = true;; isFirst = false) {
        const auto filled = ReadBytes(file.get(), block.data() + kept, block.size() - kept);
        if (!filled)
            return std::nullopt;
        const std::string_view bytes(block.data(), kept + *filled);
        if (const auto marked = isFirst ? MarkedEncoding(bytes) : std::nullopt)
            return marked;

        // A block that is not full is the last one; before it, the character that a block cuts waits for its rest.
        const bool isLast = bytes.size() < block.size();
        const size_t whole = isLast ? bytes.size() : WholeUtf8Length(bytes);
        if (!ConvertUtf8(bytes.substr(0, whole), nullptr, 0))
            return IniEncoding::Ansi;
        if (isLast)
            return IniEncoding::Utf8;
        kept = bytes.size() - whole;
        std::memmove(block.data(), block.data() + whole, kept);
    }
}

constexpr wchar_t SwappedBytes(wchar_t c)
{
    return static_cast<wchar_t>((c << 8 & 0xFF00) | (c >> 8 & 0xFF));
}

/// The text without its byte-order mark. An odd byte at the end of UTF-16 is dropped.
inline std::wstring DecodeIniFile(std::string_view bytes)
{
    const auto encoding = MarkedEncoding(bytes);
    if (encoding == IniEncoding::Utf8)
        return DecodeUtf8File(bytes);
    if (!encoding) {
        // No code page makes more than one code unit of a byte.
        std::wstring text(bytes.size(), L'\0');
        const auto converted = ConvertUtf8(bytes, text.data(), text.size());
        if (!converted)
            return Decode(bytes, CP_ACP);
        text.resize(*converted);
        return text;
    }

    bytes.remove_prefix(kUtf16ByteOrderMark.size());
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    if (encoding == IniEncoding::Utf16BigEndian) {
        for (wchar_t& c : text)
            c = SwappedBytes(c);
    }
    return text;
}

/// The text in the system's ANSI code page, or nothing when a character of it would come back as another, or the code
/// page cannot tell.
inline std::optional<std::string> EncodeAnsi(std::wstring_view text)
{
    BOOL usedDefault = FALSE;
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), text.size(), buffer, size, nullptr,
                                   &usedDefault);
    };
    std::string bytes(text.empty() ? 0 : convert(nullptr, 0), '\0');
    if (!text.empty() && (bytes.empty() || usedDefault || convert(bytes.data(), bytes.size()) != int(bytes.size())))
        return std::nullopt;
    return bytes;
}

/// UTF-8 without a byte-order mark, UTF-16 with one, or the ANSI code page where it holds every character.
inline std::optional<std::string> EncodeIniFile(std::wstring_view text, IniEncoding encoding)
{
    if (encoding == IniEncoding::Utf8)
        return Encode(text, CP_UTF8);
    if (encoding == IniEncoding::Ansi)
        return EncodeAnsi(text);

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
