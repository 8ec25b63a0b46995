#pragma once

#include "os/file.h"
#include "text/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// How the text of an INI file is stored. A byte-order mark tells UTF-16 in either byte order, which the Windows profile
// functions write and keep to, or UTF-8. A file without a mark is UTF-8 when it is UTF-8 throughout, ASCII included.
// Any other is in the system's ANSI code page, as the Windows profile functions write it too, unless more of its bytes
// beyond ASCII make characters of UTF-8 than not: so one stray byte in a file that this library wrote, or a word in
// another code page that someone pasted into it, leaves the rest of it readable, while the bytes of a code page make a
// character of UTF-8 only here and there. Where a code page of two-byte characters reads the whole file and gives back
// the same bytes, it is taken for that code page, since UTF-8 hardly ever passes for one of them.
//
// A byte of a UTF-8 or ANSI file that makes no character of its encoding reads as a code unit of its own, and is
// written back as that byte, so that a save changes nothing that the caller did not change.

namespace norvane {

enum class IniEncoding { Utf8, Utf16, Utf16BigEndian, Ansi };

inline constexpr std::string_view kUtf16BigEndianByteOrderMark = "\xFE\xFF";

/// Where a stray byte beyond ASCII is kept: a low surrogate without its high one, which no character of UTF-8 or of a
/// code page decodes to.
inline constexpr wchar_t kStrayByteBase = 0xDC00;

constexpr wchar_t StrayUnit(char byte)
{
    return static_cast<wchar_t>(kStrayByteBase + static_cast<unsigned char>(byte));
}

/// The byte that the code unit at `at` keeps, or nothing for any other.
inline std::optional<char> StrayByteAt(std::wstring_view text, size_t at)
{
    constexpr wchar_t kFirst = StrayUnit('\x80'), kLast = StrayUnit('\xFF');
    const wchar_t c = text[at];
    if (c < kFirst || c > kLast || (at > 0 && IS_HIGH_SURROGATE(text[at - 1])))
        return std::nullopt;
    return static_cast<char>(c - kStrayByteBase);
}

inline bool HoldsStrayBytes(std::wstring_view text)
{
    for (size_t at = 0; at < text.size(); ++at) {
        if (StrayByteAt(text, at))
            return true;
    }
    return false;
}

/// What the byte-order mark at the start of a file says, or nothing without one.
inline std::optional<IniEncoding> MarkedEncoding(std::string_view head)
{
    if (head.starts_with(kUtf16ByteOrderMark))
        return IniEncoding::Utf16;
    if (head.starts_with(kUtf16BigEndianByteOrderMark))
        return IniEncoding::Utf16BigEndian;
    return head.starts_with(kUtf8ByteOrderMark) ? std::optional(IniEncoding::Utf8) : std::nullopt;
}

/// Where the run of ASCII that begins at `at` ends. Four bytes at a time, since most of a file is ASCII.
inline size_t EndOfAscii(std::string_view bytes, size_t at)
{
    constexpr std::uint32_t kHighBits = 0x80808080;
    for (std::uint32_t four; at + sizeof four <= bytes.size(); at += sizeof four) {
        std::memcpy(&four, bytes.data() + at, sizeof four);
        if (four & kHighBits)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

/// The length of the well-formed character of UTF-8 that begins at `at`, or 0 where none does: a byte that begins
/// none, a sequence cut short by the end or another byte, a long form of a shorter one, a surrogate or a number
/// beyond U+10FFFF.
inline size_t Utf8CharacterLength(std::string_view bytes, size_t at)
{
    const auto byte = [&](size_t offset) {
        return at + offset < bytes.size() ? static_cast<unsigned char>(bytes[at + offset]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range depends on the lead; the others lie between 80 and BF.
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (size_t offset = 2; offset < length; ++offset) {
        if ((byte(offset) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

/// The bytes beyond ASCII of a file without a mark, as UTF-8 reads them.
struct Utf8Tally {
    std::uint64_t characterBytes = 0;
    std::uint64_t strayBytes = 0;

    bool IsUtf8() const { return characterBytes > strayBytes || strayBytes == 0; }

    /// Counts `bytes` up to where a character may go on in the bytes after them, unless they are the last. Answers how
    /// many were counted.
    size_t Add(std::string_view bytes, bool areLast)
    {
        constexpr size_t kLongestCharacter = 4;
        size_t at = 0;
        for (at = EndOfAscii(bytes, at); at < bytes.size() && (areLast || bytes.size() - at >= kLongestCharacter);
             at = EndOfAscii(bytes, at)) {
            const size_t length = Utf8CharacterLength(bytes, at);
            characterBytes += length;
            strayBytes += length == 0;
            at += length ? length : 1;
        }
        return at;
    }
};

/// UTF-8, each stray byte kept as its code unit.
inline std::wstring DecodeUtf8KeepingStrays(std::string_view bytes)
{
    std::wstring text;
    size_t run = 0;
    for (size_t at = EndOfAscii(bytes, 0); at < bytes.size(); at = EndOfAscii(bytes, at)) {
        if (const size_t length = Utf8CharacterLength(bytes, at)) {
            at += length;
            continue;
        }
        text.append(Decode(bytes.substr(run, at - run), CP_UTF8)).append(1, StrayUnit(bytes[at]));
        run = ++at;
    }
    return run == 0 ? Decode(bytes, CP_UTF8) : text.append(Decode(bytes.substr(run), CP_UTF8));
}

/// Whether the bytes make one character that the ANSI code page defines, even where it writes that character with other
/// bytes: some characters of a code page of two-byte characters have two forms, and it writes them in one.
inline bool IsAnsiCharacter(std::string_view bytes)
{
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), bytes.size(), nullptr, 0) > 0;
}

/// The ANSI code page, each byte that makes no character of it kept as its code unit. A line that converts back to
/// itself is taken whole; in one that does not, each character is tried alone, so that a lead byte of two takes no line
/// break or quote along. No code page has those as the second of two bytes. A character in another of its forms reads
/// as what it is, and so does the character after it.
inline std::wstring DecodeAnsiKeepingStrays(std::string_view bytes)
{
    const auto isExact = [](std::string_view part, const std::wstring& text) { return Encode(text, CP_ACP) == part; };
    std::wstring text;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
        const std::string_view line = bytes.substr(start, end - start);
        std::wstring decoded = Decode(line, CP_ACP);
        if (isExact(line, decoded)) {
            text += decoded;
        } else {
            for (size_t at = 0; at < line.size();) {
                const size_t length = IsDBCSLeadByte(static_cast<BYTE>(line[at])) && at + 1 < line.size() ? 2 : 1;
                const std::string_view character = line.substr(at, length);
                decoded = Decode(character, CP_ACP);
                const bool isCharacter = isExact(character, decoded) || IsAnsiCharacter(character);
                text += isCharacter ? decoded : std::wstring(1, StrayUnit(line[at]));
                at += isCharacter ? length : 1;
            }
        }
        start = end;
    }
    return text;
}

constexpr wchar_t SwappedBytes(wchar_t c)
{
    return static_cast<wchar_t>((c << 8 & 0xFF00) | (c >> 8 & 0xFF));
}

/// Whether the code page has characters of two bytes, whose reading of a file in another encoding gives other bytes
/// back as a rule.
inline bool IsDoubleByteCodePage()
{
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}

/// The encoding of a file without a byte-order mark, by how UTF-8 reads all its bytes; `bytes()` gives them all, and is
/// asked only where the code page is to tell.
/// Nothing when it cannot have them.
template <class Bytes>
std::optional<IniEncoding> UnmarkedEncoding(const Utf8Tally& tally, Bytes bytes)
{
    if (tally.strayBytes == 0)
        return IniEncoding::Utf8;
    if (IsDoubleByteCodePage()) {
        const auto all = bytes();
        if (!all)
            return std::nullopt;
        if (Encode(Decode(*all, CP_ACP), CP_ACP) == *all)
            return IniEncoding::Ansi;
    }
    return tally.IsUtf8() ? IniEncoding::Utf8 : IniEncoding::Ansi;
}

/// The same for bytes that are all in memory.
inline bool ReadsAsUtf8(std::string_view bytes)
{
    Utf8Tally tally;
    tally.Add(bytes, true);
    return UnmarkedEncoding(tally, [&] { return std::optional(bytes); }) == IniEncoding::Utf8;
}

/// The text without its byte-order mark. An odd byte at the end of UTF-16 is dropped.
inline std::wstring DecodeIniFile(std::string_view bytes)
{
    const auto encoding = MarkedEncoding(bytes);
    if (encoding == IniEncoding::Utf8)
        return DecodeUtf8KeepingStrays(bytes.substr(kUtf8ByteOrderMark.size()));
    if (!encoding) {
        return ReadsAsUtf8(bytes) ? DecodeUtf8KeepingStrays(bytes) : DecodeAnsiKeepingStrays(bytes);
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

/// The encoding of the file at `path`, which a save keeps, since others who write it keep to it too. UTF-8 for a
/// missing file; nothing when it is there but cannot be read. Read block by block, so that a large file takes little
/// memory; only one that is not UTF-8 throughout, on a system whose code page has two-byte characters, is read whole.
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
    Utf8Tally tally;
    for (bool isFirst = true;; isFirst = false) {
        const auto filled = ReadBytes(file.get(), block.data() + kept, block.size() - kept);
        if (!filled)
            return std::nullopt;
        const std::string_view bytes(block.data(), kept + *filled);
        if (const auto marked = isFirst ? MarkedEncoding(bytes) : std::nullopt)
            return marked;

        // A block that is not full is the last one; before it, the character that a block cuts waits for its rest.
        const bool isLast = bytes.size() < block.size();
        const size_t counted = tally.Add(bytes, isLast);
        if (isLast)
            return UnmarkedEncoding(tally, [&] { return ReadWholeFile(path, kShareAll); });
        kept = bytes.size() - counted;
        std::memmove(block.data(), block.data() + counted, kept);
    }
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

/// The text encoded by `encode`, which may answer nothing, with each stray byte put back in its place.
template <class Encoder>
std::optional<std::string> EncodeKeepingStrays(std::wstring_view text, Encoder encode)
{
    std::string bytes;
    size_t run = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto stray = StrayByteAt(text, at);
        if (!stray)
            continue;
        const std::optional<std::string> encoded = encode(text.substr(run, at - run));
        if (!encoded)
            return std::nullopt;
        bytes.append(*encoded).append(1, *stray);
        run = at + 1;
    }
    if (run == 0)
        return encode(text);
    const std::optional<std::string> encoded = encode(text.substr(run));
    return encoded ? std::optional(bytes.append(*encoded)) : std::nullopt;
}

/// UTF-8 with each stray byte in its place. Where the strays would have the file read in the ANSI code page, as they
/// may in a text from a file with a mark or from another file, it begins with a mark, and so reads back as written.
inline std::string EncodeUtf8KeepingStrays(std::wstring_view text)
{
    std::string bytes =
        *EncodeKeepingStrays(text, [](std::wstring_view run) { return std::optional(Encode(run, CP_UTF8)); });
    if (!HoldsStrayBytes(text))
        return bytes;
    return ReadsAsUtf8(bytes) ? bytes : std::string(kUtf8ByteOrderMark) + bytes;
}

/// UTF-8 without a byte-order mark unless stray bytes need one, UTF-16 with one, or the ANSI code page where it holds
/// every character. Stray bytes go back in their place in UTF-8 and in the code page; UTF-16 keeps every code unit as
/// it is.
inline std::optional<std::string> EncodeIniFile(std::wstring_view text, IniEncoding encoding)
{
    if (encoding == IniEncoding::Utf8)
        return EncodeUtf8KeepingStrays(text);
    if (encoding == IniEncoding::Ansi)
        return EncodeKeepingStrays(text, EncodeAnsi);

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
