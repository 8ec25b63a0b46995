#include "os/language.h"

#include <norvane/host/services.h>
#include <norvane/os/misc.h>

#include "base/unique_handle.h"
#include "host/host_access.h"

#include <atomic>
#include <cstdlib>

using namespace norvane;

namespace {

struct LanguageFolder {
    LANGID language;
    const wchar_t* name;
};

const LanguageFolder& FolderOfLanguage(LANGID language)
{
    static constexpr LanguageFolder kEnglish{kLangEnglish, L"english"};
    static constexpr LanguageFolder kOthers[] = {{kLangJapanese, L"japanese"},
                                                 {kLangSimplifiedChinese, L"simplified_chinese"}};
    for (const LanguageFolder& folder : kOthers) {
        if (PRIMARYLANGID(folder.language) == PRIMARYLANGID(language))
            return folder;
    }
    return kEnglish;
}

NString SystemLocaleText(LCTYPE type)
{
    wchar_t text[256] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, type, text, std::size(text));
    return text;
}

} // namespace

LANGID norvane::UserLanguage()
{
    const LANGID language = GetUserDefaultLangID();
    return language == 0 || language == LANG_USER_DEFAULT ? GetSystemDefaultLangID() : language;
}

unsigned NMisc::GetOSLocaleLangID()
{
    static std::atomic<unsigned> language = 0;
    if (language == 0)
        language = std::wcstoul(SystemLocaleText(LOCALE_ILANGUAGE).c_str(), nullptr, 16);
    return language;
}

NString NMisc::GetLocaleString()
{
    NString name = SystemLocaleText(LOCALE_SISO639LANGNAME);
    name += L'-';
    name += SystemLocaleText(LOCALE_SISO3166CTRYNAME);
    return name;
}

WORD NMisc::GetDefaultLangID()
{
    LANGID language = GetUserDefaultUILanguage();
    if (language == LANG_USER_DEFAULT)
        language = GetSystemDefaultUILanguage();
    return language == 0 || language == LANG_SYSTEM_DEFAULT ? UserLanguage() : language;
}

WORD NMisc::GetDefaultPrimaryLangID()
{
    return PRIMARYLANGID(GetDefaultLangID());
}

WORD NMisc::GetDefaultSubLangID()
{
    return SUBLANGID(GetDefaultLangID());
}

WORD NMisc::GetDefaultSortID()
{
    return SORTIDFROMLCID(GetSystemDefaultLCID());
}

WORD NMisc::GetLangID()
{
    const auto options = HostService<NIOptionService>();
    const WORD chosen = options ? LOWORD(options->GetOption(HostOption::Language)) : 0;
    return chosen ? chosen : GetDefaultPrimaryLangID();
}

NString NMisc::GetUserLangFolder(WORD* langId)
{
    const LanguageFolder& folder = FolderOfLanguage(UserLanguage());
    if (langId)
        *langId = folder.language;
    return folder.name;
}

NString NMisc::GetFormatMessage(DWORD messageId, DWORD languageId)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   messageId, languageId, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const UniqueHandle<wchar_t*, LocalFree> owner(text);
    return text;
}
