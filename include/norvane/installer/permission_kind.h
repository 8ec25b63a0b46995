#pragma once

/// The verdict on the address of an extension's definition or archive.
enum EPermissionKind : int {
    NPK_INVALID = -1,
    /// On the maker's extension site.
    NPK_TRUSTED = 0,
    NPK_OTHER_SITE = 2,
};
