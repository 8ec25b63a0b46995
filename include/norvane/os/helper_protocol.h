#pragma once

#include <norvane/base/platform.h>

// What the library and Ve.exe, the helper that runs with raised rights, say to each other.

/// The comments name the texts that a command fills, from `a` on; the others are empty.
enum NVE_SHMEM_TYPE : unsigned {
    NVE_QUIT = 0,
    /// Source, target.
    NVE_COPY_FILE = 1,
    NVE_MOVE_FILE = 2,
    /// Path.
    NVE_DELETE_FILE = 3,
    NVE_CREATE_DIRECTORY = 4,
    NVE_REMOVE_DIRECTORY = 5,
    /// File, value, section, key.
    NVE_WRITE_PROFILE_STRING = 6,
    NVE_DELETE_PROFILE_STRING = 7,
    /// Company, product and application joined by tabs; program, menu text, description. With an empty `a`, it removes
    /// the registration that `c` and `d` name.
    NVE_REGISTER_PROGID = 8,
    /// Company, product and application joined by tabs.
    NVE_UNREGISTER_PROGID = 9,
    /// The helper answers in NVeBlock::result.
    NVE_UPGRADE_VISTA = 10,
    /// One text.
    NVE_REGISTER_API = 11,
    NVE_UNREGISTER_API = 12,
    /// Plug-in module, host executable, profile root.
    NVE_POST_INSTALL = 13,
    NVE_PRE_UNINSTALL = 14,
};

struct NVeEntry {
    NVE_SHMEM_TYPE command;
    wchar_t a[260];
    wchar_t b[260];
    wchar_t c[256];
    wchar_t d[256];
};

/// The shared memory. There is no lock: the library completes an entry before it advances `produced`, and the helper
/// completes the work before it advances `consumed`. Once all entries are used and consumed, the library zeroes
/// `produced` and then `consumed`, so a helper reads the two in the opposite order.
struct NVeBlock {
    static constexpr wchar_t kName[] = L"NORVANE_BRISVEL_VE";
    static constexpr unsigned kCapacity = 100;

    volatile unsigned consumed;
    volatile unsigned produced;
    NVeEntry entries[kCapacity];
    /// 0 when the last upgrade succeeded.
    volatile unsigned result;
};

static_assert(sizeof(NVeEntry) == 2068 && sizeof(NVeBlock) == 206812);
