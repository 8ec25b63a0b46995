#include "base/module.h"

namespace norvane {
namespace {

HINSTANCE s_hLibrary = nullptr;

} // namespace

HINSTANCE LibraryInstance()
{
    return s_hLibrary;
}

void SetLibraryInstance(HINSTANCE instance)
{
    s_hLibrary = instance;
}

std::wstring HostExecutablePath()
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(path.size() * 2)) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
        if (length < path.size())
            return path.substr(0, length);
    }
}

std::wstring HostExecutableFolder()
{
    const std::wstring path = HostExecutablePath();
    const size_t separator = path.rfind(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

std::wstring BesideHostExecutable(std::wstring_view name)
{
    std::wstring path = HostExecutableFolder();
    return path.empty() ? path : path.append(L"\\").append(name);
}

} // namespace norvane
