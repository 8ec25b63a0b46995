#pragma once

#include "support/files.h"

#include <windows.h>

#include <vector>

namespace support {

/// Puts beside `target` what interrupted saves of the library leave there, which its next save removes: the fresh file
/// of a process that has ended, and one of an earlier process whose id this one got. Beside them, what must stay: the
/// fresh file of a process that may still be writing, and files that only look alike. Answers those that stay.
inline std::vector<fs::path> PlaceLeftoversBeside(const fs::path& target)
{
    // No process has an odd id.
    constexpr wchar_t kEnded[] = L".4000000001-1.new";
    const std::wstring name = target.wstring();
    const std::wstring self = L"." + std::to_wstring(GetCurrentProcessId());
    WriteBytes(name + kEnded, "ended");

    const fs::path earlier = WriteBytes(name + self + L"-999001.new", "earlier");
    const HANDLE file = CreateFileW(earlier.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= 3600ull * 10'000'000;
    const FILETIME anHourAgo{time.LowPart, time.HighPart};
    SetFileTime(file, &anHourAgo, nullptr, &anHourAgo);
    CloseHandle(file);

    return {
        WriteBytes(name + self + L"-999002.new", "writing"),
        WriteBytes(name + kEnded + L".txt", "mine"),
        WriteBytes(name + L".x-1.new", "mine"),
        WriteBytes(name + L"x" + kEnded, "another's"),
        WriteBytes(name.substr(0, name.size() - 1) + kEnded, "another's"),
    };
}

} // namespace support
