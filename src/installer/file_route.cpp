#include "installer/file_route.h"

#include <norvane/os/helper_protocol.h>

#include "installer/ini_file.h"
#include "os/direct_files.h"
#include "os/file.h"
#include "os/version.h"

#include <aclapi.h>

#include <algorithm>
#include <atomic>

namespace norvane {
namespace {

constexpr std::wstring_view kSpareNamePrefix = L"~Kavalon";
constexpr std::wstring_view kSpareNameEnd = L".tmp";

constexpr size_t kHelperValueSize = std::extent_v<decltype(NVeEntry::b)>;
constexpr size_t kHelperKeySize = std::extent_v<decltype(NVeEntry::d)>;

/// What the spare names of this process begin with.
std::wstring SpareNamePrefix()
{
    return std::wstring(kSpareNamePrefix) + std::to_wstring(GetCurrentProcessId()) + L'-';
}

FileRoute::Kind ChooseKind()
{
    if (!IsVistaOrLater())
        return FileRoute::Kind::Plain;
    if (IsDirectWriteAllowed())
        return FileRoute::Kind::Direct;
    return NVeSession::EnsureInstance() ? FileRoute::Kind::Helper : FileRoute::Kind::Unavailable;
}

// A moved file keeps its rights, and one from the user's temporary folder would be closed to all other users.
void InheritRights(std::wstring file)
{
    ACL none;
    if (InitializeAcl(&none, sizeof none, ACL_REVISION)) {
        SetNamedSecurityInfoW(file.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &none, nullptr);
    }
}

bool MoveBy(FileRoute::Kind kind, const std::wstring& source, const std::wstring& target)
{
    const bool moved = kind == FileRoute::Kind::Plain ? MoveFileW(source.c_str(), target.c_str())
                                                      : DirectMoveFile(source.c_str(), target.c_str());
    if (moved && FolderOf(source) != FolderOf(target))
        InheritRights(target);
    return moved;
}

/// False when the disk fails. A file that is closed to this process is left to Windows.
bool FlushToDisk(const std::wstring& path)
{
    if (const UniqueFile file = OpenForWriting(path, OPEN_EXISTING))
        return FlushFileBuffers(file.get());
    return GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_SHARING_VIOLATION;
}

void MakeWritable(const std::wstring& file)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool HaveSameSize(const std::wstring& first, const std::wstring& second)
{
    WIN32_FILE_ATTRIBUTE_DATA a, b;
    return GetFileAttributesExW(first.c_str(), GetFileExInfoStandard, &a) &&
           GetFileAttributesExW(second.c_str(), GetFileExInfoStandard, &b) && a.nFileSizeLow == b.nFileSizeLow &&
           a.nFileSizeHigh == b.nFileSizeHigh;
}

/// After a failure `copy` may exist, even at its full size.
bool CopyBy(FileRoute::Kind kind, NVeSession& helper, const std::wstring& source, const std::wstring& copy)
{
    if (kind == FileRoute::Kind::Plain)
        return CopyFileW(source.c_str(), copy.c_str(), TRUE);
    if (kind == FileRoute::Kind::Direct)
        return DirectCopyFile(source.c_str(), copy.c_str());
    helper.CopyFileW(source.c_str(), copy.c_str());
    return helper.Join() && HaveSameSize(source, copy);
}

bool WriteIniThroughHelper(NVeSession& helper, const std::wstring& file, const std::wstring& section,
                           const std::vector<FileRoute::IniValue>& values)
{
    // A value too long for the helper would leave a list half moved.
    const auto fits = [](const FileRoute::IniValue& entry) {
        return entry.key.size() < kHelperKeySize && entry.value.size() < kHelperValueSize;
    };
    if (!std::ranges::all_of(values, fits))
        return false;

    // One at a time, since the helper goes on after a write that failed, and the next may take that value's old key.
    return std::ranges::all_of(values, [&](const FileRoute::IniValue& entry) {
        const auto& [key, value] = entry;
        if (value.empty())
            helper.WritePrivateProfileStringNULL(section.c_str(), key.c_str(), file.c_str());
        else
            helper.WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str());
        return helper.Join() && ReadIniValue(file, section, key, kHelperValueSize) == IniValueAsRead(value);
    });
}

} // namespace

std::wstring SpareName(const std::wstring& file)
{
    // The process keeps the names apart from those of every other that runs, and no name is used twice: a deleted file
    // looks absent but blocks its name while a virus scanner has it open.
    static std::atomic<unsigned> number;
    const std::wstring prefix = SpareNamePrefix();
    for (;;) {
        const std::wstring name =
            JoinPath(FolderOf(file), prefix + std::to_wstring(number++) + std::wstring(kSpareNameEnd));
        if (!PathExists(name))
            return name;
    }
}

bool IsSpareNameOfAnother(std::wstring_view name)
{
    if (!name.starts_with(kSpareNamePrefix) || !name.ends_with(kSpareNameEnd) || name.starts_with(SpareNamePrefix()))
        return false;
    // "<process>-<n>", or an earlier version's "<n>"; a file of the user's own that begins alike is none.
    const std::wstring_view numbers =
        name.substr(kSpareNamePrefix.size(), name.size() - kSpareNamePrefix.size() - kSpareNameEnd.size());
    const auto isNumber = [](std::wstring_view digits) {
        return !digits.empty() && std::ranges::all_of(digits, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    };
    const size_t dash = numbers.find(L'-');
    return dash == numbers.npos ? isNumber(numbers)
                                : isNumber(numbers.substr(0, dash)) && isNumber(numbers.substr(dash + 1));
}

FileRoute::FileRoute() : m_eKind(ChooseKind()) {}

// The helper reports nothing, so on its route it is the disk that says whether an operation was done.

bool FileRoute::Delete(const std::wstring& file) const
{
    if (!*this || FileNameOf(file).empty())
        return false;
    if (!PathExists(file))
        return true;

    if (m_eKind == Kind::Plain)
        return DeleteFileW(file.c_str());
    if (m_eKind == Kind::Direct)
        return DirectDeleteFile(file.c_str());
    m_oSession.DeleteFileW(file.c_str());
    m_oSession.Join();
    return !PathExists(file);
}

bool FileRoute::Move(const std::wstring& source, const std::wstring& target) const
{
    if (!*this || !FileExists(source) || PathExists(target))
        return false;

    if (m_eKind != Kind::Helper)
        return MoveBy(m_eKind, source, target);
    m_oSession.MoveFileW(source.c_str(), target.c_str());
    return m_oSession.Join() && FileExists(target);
}

bool FileRoute::Replace(const std::wstring& source, const std::wstring& target) const
{
    if (!PathExists(target))
        return Move(source, target);

    // A power cut must not find the old file gone and the new one still in memory.
    const std::wstring backup = SpareName(target);
    if (!FlushToDisk(source) || !Move(target, backup))
        return false;
    if (Move(source, target)) {
        if (Delete(backup))
            return true;
        // The old file is in use or protected. It gets its place back rather than stay behind for ever.
        if (!Move(target, source))
            return true;
    }
    Move(backup, target);
    return false;
}

bool FileRoute::Copy(const std::wstring& source, const std::wstring& target) const
{
    if (!*this || !FileExists(source))
        return false;

    const std::wstring copy = SpareName(target);
    const bool copied = CopyBy(m_eKind, m_oSession, source, copy);

    // A style file may be read-only, and so may the copy that an earlier version made of it.
    MakeWritable(copy);
    MakeWritable(target);
    if (copied && Replace(copy, target))
        return true;
    Delete(copy);
    return false;
}

bool FileRoute::CreateFolder(const std::wstring& folder) const
{
    if (!*this)
        return false;
    if (FolderExists(folder))
        return true;

    if (m_eKind == Kind::Plain)
        return EnsureFolder(folder);
    if (m_eKind == Kind::Direct)
        return DirectCreateDirectory(folder.c_str());
    m_oSession.CreateDirectoryW(folder.c_str());
    m_oSession.Join();
    return FolderExists(folder);
}

bool FileRoute::RemoveFolder(const std::wstring& folder) const
{
    if (!*this || !FolderExists(folder))
        return false;

    if (m_eKind != Kind::Helper)
        return RemoveDirectoryW(folder.c_str());
    m_oSession.RemoveDirectoryW(folder.c_str());
    m_oSession.Join();
    return !PathExists(folder);
}

bool FileRoute::WriteIni(const std::wstring& file, const std::wstring& section,
                         const std::vector<IniValue>& values) const
{
    if (!*this || FileNameOf(file).empty())
        return false;

    if (m_eKind == Kind::Helper)
        return WriteIniThroughHelper(m_oSession, file, section, values);
    return std::ranges::all_of(values, [&](const IniValue& entry) {
        const wchar_t* const value = entry.value.empty() ? nullptr : entry.value.c_str();
        return WritePrivateProfileStringW(section.c_str(), entry.key.c_str(), value, file.c_str());
    });
}

} // namespace norvane
