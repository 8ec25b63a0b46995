#pragma once

#include <norvane/text/string.h>

#include <string>
#include <string_view>

// Paths as texts: nothing here touches the disk. Both '\' and '/' separate.

namespace norvane {

/// A parameter that takes a terminated path in any of the library's forms, null counting as empty. It keeps no copy.
class PathArgument {
public:
    PathArgument(const wchar_t* path) : m_pszPath(path ? path : L"") {}
    PathArgument(const std::wstring& path) : m_pszPath(path.c_str()) {}
    PathArgument(const NString& path) : m_pszPath(path.c_str()) {}

    const wchar_t* c_str() const { return m_pszPath; }

private:
    const wchar_t* m_pszPath;
};

constexpr bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

/// What follows the last separator.
std::wstring_view FileNameOf(std::wstring_view path);

/// What precedes the last separator; empty when there is none.
std::wstring_view FolderOf(std::wstring_view path);

/// The file name from its last dot on; empty when it has none.
std::wstring_view ExtensionOf(std::wstring_view path);

/// The file name without that extension.
std::wstring_view StemOf(std::wstring_view path);

/// The empty path stays empty: it must not turn into the root of the current drive.
std::wstring WithTrailingSeparator(std::wstring_view folder);
std::wstring_view WithoutTrailingSeparator(std::wstring_view folder);

/// `name` in `folder`, which may or may not end in a separator.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

/// The absolute path with backslashes and without "." and ".." steps, however long; empty when there is none.
std::wstring FullPath(PathArgument path);

/// Compares as the file system does, ignoring the case of all letters.
bool PathEquals(std::wstring_view left, std::wstring_view right);

/// Whether `path` is `folder` itself or lies below it, once both are made absolute. Links are not followed.
bool IsInsideFolder(PathArgument path, PathArgument folder);

} // namespace norvane
