#include "host/product_texts.h"

#include "base/lock.h"
#include "host/sibling_module.h"
#include "text/text_tools.h"

#include <array>

namespace norvane {
namespace {

struct Placeholder {
    const wchar_t* token;
    const wchar_t* property;
    const wchar_t* withoutService;
};

constexpr Placeholder kPlaceholders[] = {
    {L"{app}", L"app.product.name", L"Brisvel"},
    {L"{appdisp}", L"app.locale.displayname", L"Brisvel"},
    {L"{company}", L"app.product.companyname", L"Norvane Inc."},
    {L"{version}", L"app.product.version", L"3.0.0"},
};

using ProductTexts = std::array<std::wstring, std::size(kPlaceholders)>;

// A lock and not a static initialiser: the first lookup may show a message box, whose loop may lead back here.
CriticalSection s_csFirstLookup;

const ProductTexts& KeptProductTexts()
{
    static std::optional<ProductTexts> kept;

    const ScopedLock lock(s_csFirstLookup);
    if (!kept) {
        const auto properties = PropertyService();
        ProductTexts texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            texts[i] = properties ? ReadProperty(properties.Get(), kPlaceholders[i].property).value_or(L"")
                                  : kPlaceholders[i].withoutService;
        }
        kept = std::move(texts);
    }
    return *kept;
}

NITranslatorService* KeptTranslator()
{
    static std::optional<NITranslatorService*> kept;

    const ScopedLock lock(s_csFirstLookup);
    if (!kept)
        kept = TranslatorService().Detach();
    return *kept;
}

} // namespace

const wchar_t* TranslateAppToken()
{
    constexpr const wchar_t* kToken = L"{app}";

    const wchar_t* rendering = nullptr;
    NITranslatorService* const translator = KeptTranslator();
    return translator && SUCCEEDED(translator->Translate(kToken, &rendering)) && rendering ? rendering : kToken;
}

std::wstring ExpandAppPlaceholders(const std::wstring& text)
{
    const ProductTexts& texts = KeptProductTexts();
    std::wstring expanded = text;
    for (size_t i = 0; i < texts.size(); ++i)
        expanded = ReplaceAll(expanded, kPlaceholders[i].token, texts[i]);
    return expanded;
}

} // namespace norvane
