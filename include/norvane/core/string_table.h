#pragma once

#include <norvane/text/string.h>

/// The localised text of `key` in a string file such as "App.ini", or "StringTable not found". A text is read once and
/// then kept in the property service. Safe from any thread.
NORVANE_API NString NfxLoadString(const wchar_t* file, const wchar_t* key);

/// The same; the last argument has no effect.
NORVANE_API NString NfxLoadStringEx(const wchar_t* file, const wchar_t* key, bool unused);

extern "C" {

/// The same text as a copy for the caller to free, or null when memory runs out.
NORVANE_API wchar_t* NLIB_NfxLoadString(const wchar_t* file, const wchar_t* key);

/// Room for exactly `count` characters, or null.
NORVANE_API wchar_t* NLIB_NfxAllocString(unsigned count);

/// Frees what either of the two handed out, as NfxFree() does.
NORVANE_API void NLIB_NfxFreeString(wchar_t* text);
}
