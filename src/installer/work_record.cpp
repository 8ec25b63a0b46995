#include "installer/work_record.h"

#include "installer/ini_file.h"
#include "installer/install_log.h"
#include "os/file.h"

namespace norvane {
namespace {

constexpr wchar_t kFailedStarts[] = L"Failed Starts";
constexpr size_t kNumberSize = 16;

std::wstring RecordPath()
{
    return BesideInstallLogs(L"KavalonState.ini");
}

/// The profile functions keep to the byte-order mark of a file, and would make a new one in the ANSI code page, which
/// cannot hold every path.
bool PrepareRecord(const std::wstring& file)
{
    return !file.empty() && (FileExists(file) || WriteWholeFile(file, "\xFF\xFE"));
}

/// The record is there only while it says something.
void DeleteIfEmpty(const std::wstring& file)
{
    if (ReadIniKeys(file, kFailedStarts).empty())
        DeleteFileW(file.c_str());
}

} // namespace

int FailedStarts(const std::wstring& staged)
{
    return _wtoi(ReadIniValue(RecordPath(), kFailedStarts, staged, kNumberSize).c_str());
}

bool KeepFailedStarts(const std::wstring& staged, int count)
{
    const std::wstring file = RecordPath();
    if (count == 0) {
        if (!FileExists(file))
            return true;
        WritePrivateProfileStringW(kFailedStarts, staged.c_str(), nullptr, file.c_str());
        DeleteIfEmpty(file);
        return FailedStarts(staged) == 0;
    }
    const std::wstring number = std::to_wstring(count);
    return PrepareRecord(file) &&
           WritePrivateProfileStringW(kFailedStarts, staged.c_str(), number.c_str(), file.c_str()) &&
           FailedStarts(staged) == count;
}

} // namespace norvane
