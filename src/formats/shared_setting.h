#pragma once

#include <optional>
#include <string>

class NSetting;

namespace norvane {

/// What ReadString() gives in `section` of a `setting` that came from the setting manager. It leaves the current
/// section alone, and so is safe from any thread.
std::wstring ReadSharedSetting(const NSetting& setting, const wchar_t* section, const wchar_t* key,
                               const wchar_t* fallback);

/// The same for the manager's setting of `file`; nothing when that file cannot be opened.
std::optional<std::wstring> ReadSharedSetting(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                              const wchar_t* fallback);

} // namespace norvane
