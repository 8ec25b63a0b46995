#pragma once

#include <norvane/base/platform.h>

// Where the program and its profiles are. Every path ends in a backslash and is cut to fit a caller's buffer. The
// layout is decided by the files present at the first question, and holds for the life of the process. Safe from any
// thread.

/// The folders that NfxGetSpecialPath() knows.
namespace SpecialPath {
enum : unsigned {
    Preferences = 7,
    /// A hidden folder in the profile.
    Temporary = 37,
    /// Below Temporary; differs for each installation and each Windows user.
    Cache = 38,
    ProfileRoot = 39,
};
}

/// The parent of the host executable's folder.
NORVANE_API void NfxGetProgramFolder(wchar_t* buffer, unsigned size);

/// Whether the profile lives in the user's application data, as it does unless "Brisvel.local" is beside the host.
NORVANE_API bool NfxIsAppData();
/// False when everyone shares the profile "users\All Users" of the program folder.
NORVANE_API bool NfxIsMultiAccount();

/// The profile of the layout in use: one of the next two.
NORVANE_API bool NfxGetProfileFolder(const wchar_t* user, wchar_t* buffer, unsigned size);
/// Creates the folder. The first call's `user`, "default" when null or empty, stays for the life of the process.
NORVANE_API bool _NfxGetLocalProfilePath(const wchar_t* user, wchar_t* buffer, unsigned size);
/// Creates the folder. False, with an empty path, only when Windows names no application-data folder.
NORVANE_API bool _NfxGetAppDataProfilePath(wchar_t* buffer, unsigned size);

/// A SpecialPath in a buffer of at least 520 characters, for the caller to free with NfxFree(). `*path` is written only
/// on success.
NORVANE_API bool NfxGetSpecialPath(unsigned id, wchar_t** path);

/// Both are recorded, and change no answer.
NORVANE_API void NfxRefreshProfileFolderCache();
NORVANE_API void NfxEnableLocalAccount(bool enable);
