#pragma once

// File work on Windows Vista and later that needs no elevated helper. Safe from any thread.

namespace norvane {

/// Whether User Account Control is on and the program folder can be written to even so. The first answer is kept.
bool IsDirectWriteAllowed();

/// Whether `path` lies below the program folder, the user's temporary folder or the profile in the application data,
/// however either is spelt: in short names, or through a link or another drive name that leads into one of them.
bool IsInsideAllowedRoot(const wchar_t* path);

/// Each refuses a target outside those roots. A copy overwrites, a move does not.
bool DirectCopyFile(const wchar_t* source, const wchar_t* target);
bool DirectMoveFile(const wchar_t* source, const wchar_t* target);
bool DirectDeleteFile(const wchar_t* path);
/// True as well when the folder was there already.
bool DirectCreateDirectory(const wchar_t* path);

} // namespace norvane
