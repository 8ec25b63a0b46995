#include "formats/file_cache.h"

#include <norvane/base/holders.h>
#include <norvane/host/client.h>
#include <norvane/os/folders.h>

#include "base/no_throw.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>
#include <bit>

namespace norvane {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

/// FAT keeps times in steps of two seconds.
constexpr std::int64_t kCoarsestTimeStep = 2 * kTicksPerSecond;

std::optional<FileStamp> StampOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    const ULARGE_INTEGER size = {{data.nFileSizeLow, data.nFileSizeHigh}};
    return FileStamp{std::bit_cast<std::int64_t>(data.ftLastWriteTime), size.QuadPart};
}

std::int64_t SecondsSince1970(const FileStamp& stamp)
{
    return stamp.ticks / kTicksPerSecond - kSecondsFrom1601To1970;
}

/// Whether the file's next change is sure to give it another time. Until then its text cannot be cached.
bool HasSettled(const FileStamp& stamp)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return stamp.ticks < std::bit_cast<std::int64_t>(now) - kCoarsestTimeStep;
}

bool IsCurrent(const NFileCacheEntry& entry, const FileStamp& stamp)
{
    return entry.stamp ? entry.stamp == stamp : entry.time == SecondsSince1970(stamp);
}

bool MayBeCached(std::wstring_view path)
{
    return path.size() < MAX_PATH && !EqualsIgnoringCase(FileNameOf(path), L"user.ini");
}

} // namespace

void NFileCache::Open()
{
    NoThrow([] { Instance(); });
}

void NFileCache::Save()
{
    NoThrow([] { Instance().Write(); });
}

bool NFileCache::Read(const wchar_t* file, Reader* read, bool ignoreCache, std::wstring& text)
{
    NIClient* const client = NfxGetClient();
    if (ignoreCache || (client && !client->UseFileCache()))
        Instance().Disable();
    else if (client)
        return Instance().ReadThrough(FullPath(file), read, text);
    return read(file, text);
}

NFileCache::NFileCache()
{
    NAllocString folder;
    if (!NfxGetSpecialPath(SpecialPath::Cache, folder.ReleaseAndGetAddress()) || !*folder.c_str())
        return;
    m_strPath = JoinPath(folder.c_str(), L"file_cache_unicode.dat");
    m_vecEntries = NoThrow([this] { return ParseCacheFile(ReadWholeFile(m_strPath).value_or("")); });
}

NFileCache& NFileCache::Instance()
{
    static NFileCache* const cache = new NFileCache;
    return *cache;
}

bool NFileCache::ReadThrough(const std::wstring& path, Reader* read, std::wstring& text)
{
    const ScopedLock lock(m_csEntries);

    // Judged before the reading, so that a change during it is seen the next time.
    const std::optional<FileStamp> stamp = StampOf(path);
    const bool keep = stamp && HasSettled(*stamp) && MayBeCached(path);

    if (const auto entry = Find(path); entry != m_vecEntries.end()) {
        if (!stamp || IsCurrent(*entry, *stamp)) {
            text = entry->text;
            return true;
        }
        m_vecEntries.erase(entry);
        m_bChanged = true;
    }

    if (!read(path.c_str(), text))
        return false;
    if (keep && m_vecEntries.size() < kMostCacheEntries) {
        m_vecEntries.push_back({path, SecondsSince1970(*stamp), text, stamp});
        m_bChanged = true;
    }
    return true;
}

std::vector<NFileCacheEntry>::iterator NFileCache::Find(std::wstring_view path)
{
    return std::ranges::find_if(m_vecEntries, [&](const auto& entry) { return EqualsIgnoringCase(entry.path, path); });
}

void NFileCache::Write()
{
    const ScopedLock lock(m_csEntries);
    if (m_bDisabled || !m_bChanged || m_strPath.empty())
        return;

    // An outdated cache is worse than none, so it goes first.
    DeleteFileW(m_strPath.c_str());
    m_bChanged = !ReplaceWholeFile(m_strPath, FormatCacheFile(m_vecEntries));
}

void NFileCache::Disable()
{
    const ScopedLock lock(m_csEntries);
    DeleteFileW(m_strPath.c_str());
    m_bChanged = false;
    m_bDisabled = true;
}

} // namespace norvane
