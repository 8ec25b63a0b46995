#include "base/system_library.h"

#include <shlwapi.h>

namespace norvane {

UniqueModule LoadSystemLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || !PathAppendW(path, name))
        return nullptr;
    return UniqueModule(LoadLibraryW(path));
}

HMODULE SystemLibrary::Load()
{
    // Two threads may both load it; they get the same handle.
    if (!m_hModule)
        m_hModule = LoadSystemLibrary(m_pszName).release();
    return m_hModule;
}

} // namespace norvane
