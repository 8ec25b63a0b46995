#pragma once

#include <norvane/base/platform.h>

#include <string>

namespace norvane {

/// NorvaneLib.fx itself, which holds the dialog templates.
HINSTANCE LibraryInstance();
void SetLibraryInstance(HINSTANCE instance);

/// The full path of the host executable, however long; empty when Windows does not tell.
std::wstring HostExecutablePath();

/// Its folder, without a trailing separator.
std::wstring HostExecutableFolder();

/// The full path of the file `name` in that folder; empty when the folder is not known.
std::wstring BesideHostExecutable(std::wstring_view name);

} // namespace norvane
