#pragma once

#include <string>
#include <vector>

// Definitions and style lists go through Windows' own profile functions, as the host and the helper use them too.

namespace norvane {

/// The value, cut to fit `size` characters with its terminator; empty when there is none.
std::wstring ReadIniValue(const std::wstring& file, const std::wstring& section, const std::wstring& key, size_t size);

/// Whether `file` is there but cannot be opened. The profile functions then answer as for an empty file.
bool IsIniUnreadable(const std::wstring& file);

std::vector<std::wstring> ReadIniKeys(const std::wstring& file, const std::wstring& section);

/// What is read back after `value` was written: Windows takes off surrounding blanks and one pair of quotes.
std::wstring_view IniValueAsRead(std::wstring_view value);

} // namespace norvane
