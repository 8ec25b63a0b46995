#pragma once

#include <norvane/os/folders.h>

#include <optional>
#include <string>
#include <string_view>

// The folders of folders.h, never cut. Safe from any thread.

namespace norvane {

/// These end in a backslash, or are empty when Windows does not tell.
std::wstring ProgramFolder();
std::wstring AppDataProfileFolder();
std::wstring UserTemporaryFolder();

/// The file `name` in the user's temporary folder.
std::optional<std::wstring> TemporaryFilePath(std::wstring_view name);

/// A SpecialPath, ending in a backslash.
std::optional<std::wstring> SpecialFolder(unsigned id);

/// The folder of a CSIDL number as the shell spells it.
std::optional<std::wstring> ShellFolder(int csidl, HWND owner = nullptr, bool create = false);

} // namespace norvane
