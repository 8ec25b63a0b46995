#pragma once

#include <norvane/base/platform.h>

// The user's choices, read anew from the preference files at each call. Each fills a buffer of MAX_PATH characters.

namespace norvane {

/// The name of the style; "default" when none is chosen.
void DetectStyle(wchar_t* buffer);

/// The name of the language folder. "user.ini" goes before "prefs.ini", and that before the Windows user's language.
void DetectLanguage(wchar_t* buffer);

} // namespace norvane
