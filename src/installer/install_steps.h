#pragma once

#include <optional>
#include <string>

// The steps that a definition's lists ask for, each taking one entry. A path that begins with "bin/" lies beside the
// program folder, any other beside the data folder. A step fails for a path outside the install roots.

namespace norvane {

/// Whether `path` lies at least one folder below the parent of HostFolder::Program or of HostFolder::SecondInstallRoot.
bool IsInsideInstallRoots(const std::wstring& path);

bool DeleteTargetFile(const std::wstring& entry);
/// Raises `*created`, when given, if it made the folder, which may have been there already.
bool AddTargetFolder(const std::wstring& entry, bool* created = nullptr);
/// Moves the unpacked entry `index` into place.
bool AddTargetFile(const std::wstring& entry, unsigned index);

/// Leaves a "<protected>" file where it is.
bool RemoveTargetFile(const std::wstring& entry);
/// Whether there is something at the path that a file entry names. Never for a path that the steps refuse.
bool IsTargetPresent(const std::wstring& entry);
/// The full path of the file that an entry of "AddFile" names; nothing for a path that the steps refuse.
std::optional<std::wstring> TargetPathOf(const std::wstring& entry);
/// Only an empty folder goes, and never a link to one.
bool RemoveTargetFolder(const std::wstring& entry);

/// Call the module's NPI_PostInstall or NPI_PreUninstall; after "<elevation>", in the elevated helper.
bool RunPostInstall(const std::wstring& entry);
bool RunPreUninstall(const std::wstring& entry);

enum class ModuleCall {
    Done,
    Failed,
    /// No start could ever make the call: the steps refuse the path, or the module is not there, is no module or
    /// lacks the export.
    Impossible,
    /// The module is there but did not load: it is held, lacks a library that it needs, or refused in its entry.
    NotLoaded,
};

/// RunPreUninstall(), telling a call that failed from one that could never be made.
ModuleCall CallPreUninstall(const std::wstring& entry);

/// Removes a folder, given with its trailing separator, and all in it. A folder link is removed, not entered.
bool DeleteFolderTree(const std::wstring& folder);

} // namespace norvane
