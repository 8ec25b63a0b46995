#include "installer/language_text.h"

#include <norvane/base/platform.h>

namespace norvane {

const wchar_t* PickLanguageText(const wchar_t* english, const wchar_t* japanese)
{
    return PRIMARYLANGID(GetUserDefaultLangID()) == LANG_JAPANESE ? japanese : english;
}

} // namespace norvane
