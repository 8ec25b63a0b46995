#pragma once

#include "base/unique_handle.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// "KavalonTmp.log" holds what failed and was not shown to the user yet; "Kavalon.log" holds all that was.

namespace norvane {

/// "KavalonTmp.log", open for appending. One that could not be opened swallows its lines.
class InstallLog {
public:
    InstallLog();
    /// Deletes the file when it is empty.
    ~InstallLog();

    void WriteLine(std::wstring_view text);

private:
    std::wstring m_strPath;
    UniqueKernelHandle m_hFile;
};

/// Writes FormatText(format, values) as a line. `log` may be null.
void WriteInstallLogLine(InstallLog* log, std::wstring_view format,
                         std::initializer_list<std::wstring_view> values = {});

/// The path of a file of the installer's own in the folder of the logs; empty when that folder is not known.
std::wstring BesideInstallLogs(const wchar_t* name);

/// The path of "KavalonTmp.log"; empty when its folder is not known.
std::wstring TemporaryInstallLogPath();

/// The text of a log; nothing when it is missing or unreadable.
std::optional<std::wstring> ReadInstallLog(const std::wstring& path);

/// Appends "KavalonTmp.log" to "Kavalon.log" and, only when that succeeded, deletes it.
bool MoveInstallLogToHistory();

} // namespace norvane
