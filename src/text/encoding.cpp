#include "text/encoding.h"

namespace norvane {

std::string Encode(std::wstring_view text, UINT codePage)
{
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(codePage, 0, text.data(), text.size(), buffer, size, nullptr, nullptr);
    };
    std::string bytes(convert(nullptr, 0), '\0');
    convert(bytes.data(), bytes.size());
    return bytes;
}

std::wstring Decode(std::string_view bytes, UINT codePage)
{
    // No code page makes more than one code unit of a byte, which spares a pass to measure.
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(codePage, 0, bytes.data(), bytes.size(), text.data(), text.size()));
    return text;
}

std::wstring DecodeUtf8File(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return Decode(bytes, CP_UTF8);
}

} // namespace norvane
