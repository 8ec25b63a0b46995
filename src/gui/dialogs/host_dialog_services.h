#pragma once

#include <norvane/base/platform.h>

class NButtonEx;

// What dialogs ask of the host's NIGdiResources. Without that service they do without.

namespace norvane {

/// The first two of the host's button glyphs.
constexpr unsigned kAcceptGlyph = 0;
constexpr unsigned kDeclineGlyph = 1;

void SetHostGlyph(NButtonEx& button, unsigned index);

/// Has the host give a dialog its font and the texts that `stringFile` holds for `name`. Calls come in pairs.
void HostSetUpDialog(HWND dialog, const wchar_t* stringFile, const wchar_t* name);
void HostCleanUpDialog(HWND dialog);

} // namespace norvane
