#pragma once

#include <norvane/base/platform.h>

namespace norvane {

inline constexpr LANGID kLangJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
inline constexpr LANGID kLangEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
inline constexpr LANGID kLangSimplifiedChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

/// The user's default language, or the system's when the user has none.
LANGID UserLanguage();

} // namespace norvane
