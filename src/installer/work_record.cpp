#include "installer/work_record.h"

#include "base/no_throw.h"
#include "installer/ini_file.h"
#include "installer/install_log.h"
#include "os/file.h"
#include "text/encoding.h"

namespace norvane {
namespace {

constexpr wchar_t kFailedStarts[] = L"Failed Starts";
constexpr wchar_t kUnfinishedCalls[] = L"Unfinished Calls";
constexpr size_t kNumberSize = 16;
/// A line with an entry of a definition's list, which may be as long as that.
constexpr size_t kLineSize = 10240 + MAX_PATH;

std::wstring RecordPath()
{
    return BesideInstallLogs(L"KavalonState.ini");
}

std::wstring Read(const wchar_t* section, const std::wstring& key, size_t size)
{
    return ReadIniValue(RecordPath(), section, key, size);
}

/// Answers whether the record now holds `value`. The profile functions keep to the byte-order mark of a file, and would
/// make a new one in the ANSI code page, which cannot hold every path.
bool Write(const wchar_t* section, const std::wstring& key, const std::wstring& value, size_t size)
{
    const std::wstring file = RecordPath();
    return !file.empty() && (FileExists(file) || WriteWholeFile(file, kUtf16ByteOrderMark)) &&
           WritePrivateProfileStringW(section, key.c_str(), value.c_str(), file.c_str()) &&
           Read(section, key, size) == IniValueAsRead(value);
}

/// The record is there only while it says something.
void Forget(const wchar_t* section, const std::wstring& key)
{
    const std::wstring file = RecordPath();
    if (!FileExists(file))
        return;
    WritePrivateProfileStringW(section, key.c_str(), nullptr, file.c_str());
    if (ReadIniKeys(file, kFailedStarts).empty() && ReadIniKeys(file, kUnfinishedCalls).empty())
        DeleteFileW(file.c_str());
}

} // namespace

int FailedStarts(const std::wstring& staged)
{
    return _wtoi(Read(kFailedStarts, staged, kNumberSize).c_str());
}

bool KeepFailedStarts(const std::wstring& staged, int count)
{
    if (count != 0)
        return Write(kFailedStarts, staged, std::to_wstring(count), kNumberSize);
    Forget(kFailedStarts, staged);
    return FailedStarts(staged) == 0;
}

// A mark that cannot be written does not keep a plug-in from its call.
CallUnderWay::CallUnderWay(std::wstring staged, const std::wstring& failure) : m_strStaged(std::move(staged))
{
    Write(kUnfinishedCalls, m_strStaged, failure, kLineSize);
}

CallUnderWay::~CallUnderWay()
{
    NoThrow([this] { Forget(kUnfinishedCalls, m_strStaged); });
}

std::optional<std::wstring> TakeUnfinishedCall(const std::wstring& staged)
{
    std::wstring line = Read(kUnfinishedCalls, staged, kLineSize);
    if (line.empty())
        return std::nullopt;
    Forget(kUnfinishedCalls, staged);
    return line;
}

} // namespace norvane
