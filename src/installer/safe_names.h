#pragma once

#include <string_view>

// Addresses and definitions are outside input. Whatever becomes a file name or a path passes here first.

namespace norvane {

/// Whether `name`, appended to a folder, names an ordinary file in that very folder: it is not empty and is no path,
/// drive, stream, wildcard or device, and Windows does not shorten it to another name.
bool IsSafeFileName(std::wstring_view name);

/// Whether `path` is made of such names, "." and "..", with separators between them, and ends in such a name. Where
/// its ".." steps lead is for the caller to test.
bool IsSafeRelativePath(std::wstring_view path);

} // namespace norvane
