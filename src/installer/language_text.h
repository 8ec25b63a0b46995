#pragma once

namespace norvane {

/// The Japanese text for a user whose language is Japanese, the English one for everybody else.
const wchar_t* PickLanguageText(const wchar_t* english, const wchar_t* japanese);

/// The product as the installer names it in its captions and messages.
constexpr wchar_t kProductCaption[] = L"Brisvel 6";

/// The string file of the installer's dialogs.
constexpr wchar_t kInstallerStrings[] = L"Kavalon.ini";

} // namespace norvane
