#include "os/style_selection.h"

#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "host/sibling_module.h"
#include "os/file.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr wchar_t kPreferencesFile[] = L"file.prefs.ini";
constexpr wchar_t kUserFile[] = L"file.user.ini";
constexpr wchar_t kAutomaticLanguage[] = L"(auto)";

void ReadPreference(const wchar_t* fileKey, const wchar_t* key, const wchar_t* fallback, wchar_t* buffer)
{
    // While the file is missing, a save of an earlier version that was cut short left its whole copy beside it.
    const std::wstring file =
        NoThrow([fileKey] { return WholeCopyOf(NResolvedPath(DirectoryService().Get(), fileKey).Text()); });
    if (FileExists(file))
        GetPrivateProfileStringW(L"General", key, fallback, buffer, MAX_PATH, file.c_str());
    else
        CopyCut(fallback, buffer, MAX_PATH);
}

} // namespace

void DetectStyle(wchar_t* buffer)
{
    if (buffer)
        ReadPreference(kPreferencesFile, L"Style", L"default", buffer);
}

void DetectLanguage(wchar_t* buffer)
{
    if (!buffer)
        return;

    ReadPreference(kUserFile, L"Language", L"", buffer);
    if (*buffer)
        return;

    ReadPreference(kPreferencesFile, L"Language", kAutomaticLanguage, buffer);
    if (EqualsIgnoringCase(buffer, kAutomaticLanguage))
        CopyCut(View(NMisc::GetUserLangFolder(nullptr)), buffer, MAX_PATH);
}

} // namespace norvane
