#pragma once

#include "support/files.h"
#include "support/import_hook.h"

#include <shlobj.h>

namespace support {

/// While it lives, the shell folders that the library asks for are folders of the test's own.
class PrivateShellFolders {
public:
    PrivateShellFolders() { s_pActive = this; }
    ~PrivateShellFolders() { s_pActive = nullptr; }

    fs::path operator[](int csidl) const
    {
        const fs::path folder = m_oRoot / std::to_wstring(csidl & ~CSIDL_FLAG_MASK);
        fs::create_directory(folder);
        return folder;
    }

private:
    static HRESULT WINAPI Locate(HWND, int csidl, LPITEMIDLIST* items)
    {
        return SHParseDisplayName((*s_pActive)[csidl].c_str(), nullptr, items, 0, nullptr);
    }

    static inline PrivateShellFolders* s_pActive = nullptr;

    TempFolder m_oRoot;
    ImportHook m_oHook{"SHGetSpecialFolderLocation", Locate};
};

} // namespace support
