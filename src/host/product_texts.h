#pragma once

#include <string>

// Both ask Duza.ro at their first call only, and are safe from any thread.

namespace norvane {

/// The translator's rendering of "{app}", which belongs to the translator; without one, "{app}" itself.
const wchar_t* TranslateAppToken();

/// `text` with the product's own texts in place of "{app}", "{appdisp}", "{company}" and "{version}".
std::wstring ExpandAppPlaceholders(const std::wstring& text);

} // namespace norvane
