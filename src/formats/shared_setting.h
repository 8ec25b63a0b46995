#pragma once

#include <optional>
#include <string>

namespace norvane {

/// What NSetting::ReadString() gives in `section` of the setting manager's `file`; nothing when that file cannot be
/// opened. It leaves the shared setting's current section alone, and so is safe from any thread.
std::optional<std::wstring> ReadSharedSetting(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                              const wchar_t* fallback);

} // namespace norvane
