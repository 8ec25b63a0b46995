#include "formats/cache_file.h"

#include <norvane/base/platform.h>

#include <cstring>

namespace norvane {
namespace {

constexpr std::uint32_t kRecordMagic = 0x12345678;

template <class Number>
std::optional<Number> TakeNumber(std::string_view& bytes)
{
    Number number;
    if (bytes.size() < sizeof number)
        return std::nullopt;
    std::memcpy(&number, bytes.data(), sizeof number);
    bytes.remove_prefix(sizeof number);
    return number;
}

std::optional<std::wstring> TakeText(std::string_view& bytes, size_t size)
{
    if (bytes.size() < size || size % sizeof(wchar_t) != 0)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), size);
    bytes.remove_prefix(size);
    return text;
}

std::optional<NFileCacheEntry> TakeRecord(std::string_view& bytes)
{
    if (TakeNumber<std::uint32_t>(bytes) != kRecordMagic)
        return std::nullopt;

    const std::uint32_t pathLength = TakeNumber<std::uint32_t>(bytes).value_or(MAX_PATH);
    if (pathLength >= MAX_PATH)
        return std::nullopt;

    auto path = TakeText(bytes, pathLength * sizeof(wchar_t));
    const auto time = TakeNumber<std::int64_t>(bytes);
    auto text = TakeText(bytes, TakeNumber<std::uint32_t>(bytes).value_or(0));
    if (!path || !time || !text || !text->ends_with(L'\0'))
        return std::nullopt;

    text->pop_back();
    return NFileCacheEntry{std::move(*path), *time, std::move(*text), std::nullopt};
}

template <class Number>
void PutNumber(std::string& bytes, Number number)
{
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void PutText(std::string& bytes, const std::wstring& text, size_t size)
{
    bytes.append(reinterpret_cast<const char*>(text.c_str()), size);
}

} // namespace

std::vector<NFileCacheEntry> ParseCacheFile(std::string_view bytes)
{
    const std::uint32_t count = TakeNumber<std::uint32_t>(bytes).value_or(0);
    std::vector<NFileCacheEntry> entries;
    while (entries.size() < count && entries.size() < kMostCacheEntries) {
        auto entry = TakeRecord(bytes);
        if (!entry)
            break;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::string FormatCacheFile(const std::vector<NFileCacheEntry>& entries)
{
    std::string bytes;
    PutNumber<std::uint32_t>(bytes, entries.size());
    for (const NFileCacheEntry& entry : entries) {
        const size_t textSize = (entry.text.size() + 1) * sizeof(wchar_t);
        PutNumber(bytes, kRecordMagic);
        PutNumber<std::uint32_t>(bytes, entry.path.size());
        PutText(bytes, entry.path, entry.path.size() * sizeof(wchar_t));
        PutNumber(bytes, entry.time);
        PutNumber<std::uint32_t>(bytes, textSize);
        PutText(bytes, entry.text, textSize);
    }
    return bytes;
}

} // namespace norvane
