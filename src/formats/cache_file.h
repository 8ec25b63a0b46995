#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The format of "file_cache_unicode.dat".

namespace norvane {

inline constexpr size_t kMostCacheEntries = 2048;

/// What tells one version of a file from another.
struct FileStamp {
    /// The last write, as a FILETIME.
    std::int64_t ticks = 0;
    std::uint64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

struct NFileCacheEntry {
    std::wstring path;
    /// The file's last write, in seconds since 1970.
    std::int64_t time = 0;
    std::wstring text;
    /// Known only to the process that read the file: the format has no room for it.
    std::optional<FileStamp> stamp;
};

/// The records up to the first bad one.
std::vector<NFileCacheEntry> ParseCacheFile(std::string_view bytes);
std::string FormatCacheFile(const std::vector<NFileCacheEntry>& entries);

} // namespace norvane
