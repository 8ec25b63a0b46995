#include <norvane/core/string_table.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "formats/shared_setting.h"
#include "host/sibling_module.h"
#include "os/file.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr wchar_t kNoText[] = L"StringTable not found";
constexpr wchar_t kMissingKey[] = L"--notfound--";

std::wstring TablePath()
{
    const NResolvedPath folder(DirectoryService().Get(), L"rc.langs.default.lang");
    return JoinPath(folder.Text(), L"1041.ini");
}

std::optional<std::wstring> ReadFromTable(std::wstring_view file, const wchar_t* key)
{
    const std::wstring table = TablePath();
    const auto translator = TranslatorService();
    if (!translator || !FileExists(table))
        return std::nullopt;

    const std::wstring section = std::wstring(file) + L".StringTable";
    const auto text = ReadSharedSetting(table.c_str(), section.c_str(), key, kMissingKey);
    if (!text || text == kMissingKey)
        return std::nullopt;

    const wchar_t* rendering = nullptr;
    const bool translated = translator->Translate(text->c_str(), &rendering) == S_OK && rendering;
    return ReplaceAll(translated ? rendering : text->c_str(), L"\\n", L"\r\n");
}

std::optional<std::wstring> FindText(const wchar_t* file, const wchar_t* key)
{
    const auto properties = PropertyService();
    const std::wstring cacheKey = FormatText(L"string.%s.%s", {View(file), View(key)});
    // A property without a value holds no text, so the table is read.
    if (auto cached = ReadProperty(properties.Get(), cacheKey.c_str(), ValuelessProperty::Missing))
        return cached;

    auto text = ReadFromTable(View(file), key);
    if (text && properties)
        properties->Set(cacheKey.c_str(), text->c_str());
    return text;
}

} // namespace

NString NfxLoadString(const wchar_t* file, const wchar_t* key)
{
    const auto text = NoThrow([&] { return FindText(file, key); });
    return text ? text->c_str() : kNoText;
}

NString NfxLoadStringEx(const wchar_t* file, const wchar_t* key, bool)
{
    return NfxLoadString(file, key);
}

wchar_t* NLIB_NfxLoadString(const wchar_t* file, const wchar_t* key)
{
    return DuplicateText(View(NfxLoadString(file, key)));
}

wchar_t* NLIB_NfxAllocString(unsigned count)
{
    return AllocateArray<wchar_t>(count);
}

void NLIB_NfxFreeString(wchar_t* text)
{
    NfxFree(text);
}
