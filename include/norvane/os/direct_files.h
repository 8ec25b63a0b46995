#pragma once

#include <norvane/base/platform.h>

// File work on Windows Vista and later that needs no elevated helper. Safe from any thread.

/// Whether User Account Control is on and the program folder can be written to even so. The first answer is kept.
NORVANE_API bool IsDirectWriteAllowed();

/// Whether `path` lies below the program folder, the user's temporary folder or the profile in the application data.
NORVANE_API bool IsInsideAllowedRoot(const wchar_t* path);

/// Each refuses a target outside those roots. A copy overwrites, a move does not.
NORVANE_API bool DirectCopyFile(const wchar_t* source, const wchar_t* target);
NORVANE_API bool DirectMoveFile(const wchar_t* source, const wchar_t* target);
NORVANE_API bool DirectDeleteFile(const wchar_t* path);
/// True as well when the folder was there already.
NORVANE_API bool DirectCreateDirectory(const wchar_t* path);
