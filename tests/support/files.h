#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace support {

namespace fs = std::filesystem;

/// A new empty folder, removed with all it holds in the end.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const fs::path& Path() const { return m_oPath; }
    /// With backslashes, also where `name` has slashes.
    fs::path operator/(const fs::path& name) const { return (m_oPath / name).make_preferred(); }

private:
    fs::path m_oPath;
};

/// Creates the folders on the way, and answers `file`.
fs::path WriteBytes(const fs::path& file, std::string_view bytes);

/// Empty for a missing file.
std::string ReadBytes(const fs::path& file);

/// The bytes of a UTF-16 file: the code units in little-endian order, or big-endian, each pair swapped.
std::string Utf16Bytes(std::wstring_view text, bool bigEndian = false);

/// The bytes of `text` in the system's ANSI code page, or nothing when it cannot hold every character of it.
std::optional<std::string> AnsiBytes(std::wstring_view text);

/// Makes `link` a link to the folder `target`. Wine cannot, so a symbolic link of the system below it serves.
[[nodiscard]] bool LinkFolder(const fs::path& link, const fs::path& target);

/// The content of every file below `folder`, or the size of a large one, by its relative path with slashes. Folders are
/// listed with one at the end.
std::map<std::wstring, std::string> Snapshot(const fs::path& folder);

/// Keeps everyone else from opening, moving or deleting `file`, except as `sharing` allows.
std::shared_ptr<void> Lock(const fs::path& file, unsigned sharing = 0);

/// The running executable.
fs::path ExecutablePath();

} // namespace support
