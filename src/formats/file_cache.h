#pragma once

#include "base/lock.h"
#include "formats/cache_file.h"

namespace norvane {

/// The decoded texts of INI and XML files, kept between runs. There is one, which is never destroyed. Safe from any
/// thread.
class NFileCache {
public:
    /// False when the file has no text to give.
    using Reader = bool(const wchar_t* file, std::wstring& text);

    /// Reads the cache's own file, at the first call.
    static void Open();

    /// Writes that file, if the entries have changed.
    static void Save();

    /// The text of `file`, from the cache or else from `read`. When the caller or the host does not want the cache,
    /// its file is deleted and not written again by this process.
    static bool Read(const wchar_t* file, Reader* read, bool ignoreCache, std::wstring& text);

private:
    NFileCache();

    static NFileCache& Instance();

    bool ReadThrough(const std::wstring& path, Reader* read, std::wstring& text);
    std::vector<NFileCacheEntry>::iterator Find(std::wstring_view path);
    void Write();
    void Disable();

    CriticalSection m_csEntries;
    std::vector<NFileCacheEntry> m_vecEntries;
    /// Empty when there is no folder for it.
    std::wstring m_strPath;
    bool m_bChanged = false;
    bool m_bDisabled = false;
};

} // namespace norvane
