#include "os/path.h"

namespace norvane {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";

std::wstring InCapitals(std::wstring_view text)
{
    std::wstring capitals(text);
    CharUpperBuffW(capitals.data(), capitals.size());
    return capitals;
}

} // namespace

std::wstring_view FileNameOf(std::wstring_view path)
{
    return path.substr(path.find_last_of(kSeparators) + 1);
}

std::wstring_view FolderOf(std::wstring_view path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return path.substr(0, separator == path.npos ? 0 : separator);
}

std::wstring_view ExtensionOf(std::wstring_view path)
{
    return FileNameOf(path).substr(StemOf(path).size());
}

std::wstring_view StemOf(std::wstring_view path)
{
    const std::wstring_view name = FileNameOf(path);
    return name.substr(0, name.rfind(L'.'));
}

std::wstring WithTrailingSeparator(std::wstring_view folder)
{
    std::wstring path(folder);
    if (!path.empty() && !IsSeparator(path.back()))
        path += L'\\';
    return path;
}

std::wstring_view WithoutTrailingSeparator(std::wstring_view folder)
{
    return folder.substr(0, folder.find_last_not_of(kSeparators) + 1);
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name)
{
    return WithTrailingSeparator(folder).append(name);
}

std::wstring FullPath(PathArgument path)
{
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr);
    full.resize(length < full.size() ? length : 0);
    return full;
}

bool PathEquals(std::wstring_view left, std::wstring_view right)
{
    return left.size() == right.size() && InCapitals(left) == InCapitals(right);
}

bool IsInsideFolder(PathArgument path, PathArgument folder)
{
    const std::wstring root = WithTrailingSeparator(FullPath(folder));
    return !root.empty() && PathEquals(WithTrailingSeparator(FullPath(path)).substr(0, root.size()), root);
}

} // namespace norvane
