#include "installer/setting_folder.h"

#include <norvane/os/folders.h>

#include "base/lock.h"
#include "host/host_access.h"
#include "os/file.h"
#include "text/encoding.h"

#include <shlwapi.h>

namespace norvane {
namespace {

constexpr char kFormMark = '*';
constexpr char kInFull = '1';
constexpr char kBelowProgramFolder = '0';

// The workers of several items may stage their updates at the same time.
CriticalSection s_csRecord;
std::optional<std::wstring> s_strCachedFolder;
unsigned s_nCachedGeneration = 0;

void Cache(const std::optional<std::wstring>& folder)
{
    s_strCachedFolder = folder;
    s_nCachedGeneration = HostGeneration();
}

std::wstring RecordPath()
{
    const auto staging = HostFolderPath(HostFolder::Staging);
    return staging ? *staging + L"UserSettingFolder.txt" : L"";
}

/// The record, or while it is missing, the whole copy that a save of an earlier version cut short left beside it.
std::wstring RecordCopy()
{
    return WholeCopyOf(RecordPath());
}

// A folder below the program folder is recorded relative to it, so that the installation can be moved.
std::string EncodeRecord(std::wstring_view folder)
{
    const auto program = HostFolderPath(HostFolder::Program);
    const bool relative = !NfxIsAppData() && program && PathEquals(folder.substr(0, program->size()), *program);
    if (relative)
        folder.remove_prefix(program->size());
    return std::string{kFormMark, relative ? kBelowProgramFolder : kInFull} + Encode(folder, CP_UTF8) + '\n';
}

// The older form is the bare path.
std::optional<std::wstring> DecodeRecord(std::string_view record)
{
    std::optional<std::wstring> folder = L"";
    if (record.size() >= 2 && record[0] == kFormMark) {
        if (record[1] == kBelowProgramFolder)
            folder = HostFolderPath(HostFolder::Program);
        record.remove_prefix(2);
    }
    if (record.ends_with('\n'))
        record.remove_suffix(1);
    if (!folder)
        return std::nullopt;

    *folder += Decode(record, CP_UTF8);
    return PathIsRelativeW(folder->c_str()) ? std::nullopt : folder;
}

} // namespace

bool WriteUserSettingFolder()
{
    const auto folder = HostFolderPath(HostFolder::UserSetting);
    if (!folder)
        return false;

    const std::wstring path = RecordPath();
    const std::string record = EncodeRecord(*folder);
    const ScopedLock lock(s_csRecord);
    if (!ReplaceWholeFile(path, record))
        return false;
    Cache(folder);
    return true;
}

bool HasUserSettingFolderFile()
{
    return FileExists(RecordCopy());
}

std::optional<std::wstring> ReadUserSettingFolder()
{
    const ScopedLock lock(s_csRecord);
    if (s_strCachedFolder && s_nCachedGeneration == HostGeneration())
        return s_strCachedFolder;
    if (!HasUserSettingFolderFile())
        return HostFolderPath(HostFolder::UserSetting);

    const auto record = ReadWholeFile(RecordCopy());
    Cache(record ? DecodeRecord(*record) : std::nullopt);
    return s_strCachedFolder;
}

} // namespace norvane
