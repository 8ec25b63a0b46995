#include "installer/install_steps.h"

#include <norvane/plugin/plugin.h>

#include "base/module.h"
#include "base/system_library.h"
#include "host/host_access.h"
#include "installer/file_route.h"
#include "installer/kpk_archive.h"
#include "installer/preference_files.h"
#include "installer/safe_names.h"
#include "os/file.h"
#include "os/version.h"

#include <algorithm>
#include <array>

namespace norvane {
namespace {

constexpr std::wstring_view kProtectedMark = L"<protected>";
constexpr std::wstring_view kElevationMark = L"<elevation>";

using ElevatedCall = void (NVeSession::*)(const wchar_t*, const wchar_t*, const wchar_t*);

/// Takes `mark` off the front of an entry that goes on after it.
bool TakeMark(std::wstring_view& entry, std::wstring_view mark)
{
    const bool marked = entry.size() > mark.size() && entry.starts_with(mark);
    if (marked)
        entry.remove_prefix(mark.size());
    return marked;
}

/// The full path of `relative` in the parent of a host folder; empty when that is not known.
std::wstring BesideHostFolder(unsigned hostFolder, std::wstring_view relative)
{
    const auto folder = HostFolderPath(hostFolder);
    return folder ? FullPath(*folder + L"../" + std::wstring(relative)) : L"";
}

const std::array<std::wstring, 2>& InstallRoots()
{
    static std::array<std::wstring, 2> roots;
    static unsigned generation = 0;
    if (roots.front().empty() || generation != HostGeneration()) {
        roots = {BesideHostFolder(HostFolder::Program, {}), BesideHostFolder(HostFolder::SecondInstallRoot, {})};
        generation = HostGeneration();
    }
    return roots;
}

unsigned BaseOf(std::wstring_view entry)
{
    return entry.starts_with(L"bin/") ? HostFolder::Program : HostFolder::Data;
}

std::optional<std::wstring> PermittedPath(unsigned hostFolder, std::wstring_view entry)
{
    const std::wstring path = BesideHostFolder(hostFolder, entry);
    if (!IsInsideInstallRoots(path))
        return std::nullopt;
    return path;
}

/// The full path that `entry` names beside a host folder, when the installer may touch it.
std::optional<std::wstring> ResolveFile(unsigned hostFolder, std::wstring_view entry)
{
    return IsSafeRelativePath(entry) ? PermittedPath(hostFolder, entry) : std::nullopt;
}

/// Unlike a file, a folder may end in a separator.
std::optional<std::wstring> ResolveFolder(std::wstring_view entry)
{
    return IsSafeRelativePath(WithoutTrailingSeparator(entry)) ? PermittedPath(BaseOf(entry), entry) : std::nullopt;
}

ModuleCall CallInstallExport(std::wstring_view entry, const char* name, ElevatedCall elevatedCall)
{
    const FileRoute route;
    if (!route)
        return ModuleCall::Failed;
    const bool elevated = TakeMark(entry, kElevationMark);
    const auto path = ResolveFile(HostFolder::Program, entry);
    if (!path || !FileExists(*path))
        return ModuleCall::Impossible;

    const std::wstring hostExecutable = HostExecutablePath();
    const std::wstring profileRoot = GetProfileRootPath();
    if (elevated && IsVistaOrLater()) {
        NVeSession helper;
        if (!NVeSession::EnsureInstance())
            return ModuleCall::Failed;
        (helper.*elevatedCall)(path->c_str(), hostExecutable.c_str(), profileRoot.c_str());
        return helper.Join() ? ModuleCall::Done : ModuleCall::Failed;
    }

    // A module that does not load now may load at a later start, unless it is no module; one without the export
    // never will.
    const UniqueModule module(LoadLibraryW(path->c_str()));
    if (!module)
        return GetLastError() == ERROR_BAD_EXE_FORMAT ? ModuleCall::Impossible : ModuleCall::NotLoaded;
    const auto call = FindEntry<NPluginInstallStep>(module.get(), name);
    if (!call)
        return ModuleCall::Impossible;
    return call(hostExecutable.c_str(), profileRoot.c_str()) ? ModuleCall::Done : ModuleCall::Failed;
}

bool IsLink(const std::wstring& folder)
{
    return GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT;
}

bool DeleteTree(const FileRoute& route, const std::wstring& folder)
{
    const auto entries = IsLink(folder) ? std::nullopt : ListFolder(folder);
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>())) {
        if (entry.IsFolder())
            DeleteTree(route, entry.path);
        else
            route.Delete(entry.path);
    }
    return route.RemoveFolder(folder);
}

} // namespace

bool IsInsideInstallRoots(const std::wstring& path)
{
    const std::wstring full = FullPath(path);
    return full.size() < MAX_PATH && std::ranges::any_of(InstallRoots(), [&](const std::wstring& root) {
               return !root.empty() && full.starts_with(root) && full.find(L'\\', root.size()) != full.npos;
           });
}

bool DeleteTargetFile(const std::wstring& entry)
{
    const FileRoute route;
    const auto target = ResolveFile(BaseOf(entry), entry);
    // Before Windows Vista a file that is not there is reported.
    if (!target || (route.GetKind() == FileRoute::Kind::Plain && !PathExists(*target)))
        return false;
    return route.Delete(*target);
}

bool AddTargetFolder(const std::wstring& entry, bool* created)
{
    const FileRoute route;
    const auto target = ResolveFolder(entry);
    if (!route || !target)
        return false;
    if (PathExists(*target))
        return true;
    if (!route.CreateFolder(*target))
        return false;
    if (created)
        *created = true;
    return true;
}

bool AddTargetFile(const std::wstring& entry, unsigned index)
{
    const FileRoute route;
    std::wstring_view relative = entry;
    TakeMark(relative, kProtectedMark);
    const auto source = TemporaryEntryPath(index);
    const auto target = ResolveFile(BaseOf(relative), relative);
    if (!target || !source || !FileExists(*source))
        return false;

    if (route.GetKind() != FileRoute::Kind::Plain && !route.CreateFolder(std::wstring(FolderOf(*target))))
        return false;
    return route.Replace(*source, *target);
}

bool RemoveTargetFile(const std::wstring& entry)
{
    std::wstring_view relative = entry;
    return TakeMark(relative, kProtectedMark) || DeleteTargetFile(entry);
}

bool IsTargetPresent(const std::wstring& entry)
{
    const auto target = ResolveFile(BaseOf(entry), entry);
    return target && PathExists(*target);
}

std::optional<std::wstring> TargetPathOf(const std::wstring& entry)
{
    std::wstring_view relative = entry;
    TakeMark(relative, kProtectedMark);
    return ResolveFile(BaseOf(relative), relative);
}

bool RemoveTargetFolder(const std::wstring& entry)
{
    const FileRoute route;
    const auto target = ResolveFolder(entry);
    // Windows removes a folder link however much lies behind it.
    return target && !IsLink(std::wstring(WithoutTrailingSeparator(*target))) && route.RemoveFolder(*target);
}

bool RunPostInstall(const std::wstring& entry)
{
    return CallInstallExport(entry, "NPI_PostInstall", &NVeSession::DoPostInstall) == ModuleCall::Done;
}

bool RunPreUninstall(const std::wstring& entry)
{
    return CallPreUninstall(entry) == ModuleCall::Done;
}

ModuleCall CallPreUninstall(const std::wstring& entry)
{
    return CallInstallExport(entry, "NPI_PreUninstall", &NVeSession::DoPreUninstall);
}

bool DeleteFolderTree(const std::wstring& folder)
{
    return FolderExists(folder) && DeleteTree(FileRoute(), std::wstring(WithoutTrailingSeparator(folder)));
}

} // namespace norvane
