#include <norvane/plugin/search_engine.h>

#include "base/heap.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

namespace {

struct Encoding {
    unsigned value;
    const wchar_t* word;
};

constexpr Encoding kEncodings[] = {
    {SearchEncode::Euc, L"EUC"},
    {SearchEncode::Utf8, L"UTF8"},
    {SearchEncode::Url, L"URL_ENCODE"},
};

} // namespace

template <class Interface>
void NSearchEngineBase<Interface>::GetActionName(wchar_t** out)
{
    HandOut(View(m_strActionName), out);
}

template <class Interface>
void NSearchEngineBase<Interface>::GetName(wchar_t** out)
{
    HandOut(View(m_strName), out);
}

template <class Interface>
void NSearchEngineBase<Interface>::GetRequest(wchar_t** out)
{
    HandOut(View(m_strRequest), out);
}

template <class Interface>
unsigned NSearchEngineBase<Interface>::GetEncode()
{
    const auto known = std::ranges::find(kEncodings, View(m_strEncode), &Encoding::word);
    return known == std::end(kEncodings) ? SearchEncode::None : known->value;
}

template <class Interface>
void NSearchEngineBase<Interface>::GetShortcut(wchar_t** out)
{
    HandOut(View(m_strShortcut), out);
}

template <class Interface>
void NSearchEngineBase<Interface>::GetIcon(wchar_t** out)
{
    HandOut(View(m_strIcon), out);
}

template <class Interface>
unsigned NSearchEngineBase<Interface>::GetMethod()
{
    return EqualsIgnoringCase(View(m_strMethod), L"POST") ? SearchMethod::Post : SearchMethod::Get;
}

template <class Interface>
unsigned NSearchEngineBase<Interface>::GetItemType()
{
    return m_pItem ? m_pItem->GetItemType() : SearchItemType::None;
}

template <class Interface>
NISearchItem* NSearchEngineBase<Interface>::GetItem()
{
    return NComPtr(m_pItem).Detach();
}

template <class Interface>
void NSearchEngineBase<Interface>::GetGuid(wchar_t** out)
{
    HandOut(View(m_strGuid), out);
}

template <class Interface>
void NSearchEngineBase<Interface>::GetCategoryGuid(wchar_t** out)
{
    HandOut(View(m_strCategoryGuid), out);
}

template <class Interface>
bool NSearchEngineBase<Interface>::GetEmbed()
{
    return m_bEmbed;
}

template <class Interface>
bool NSearchEngineBase<Interface>::GetSmartSearchEnabled()
{
    return m_bSmartSearchEnabled;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetActionName(const wchar_t* name)
{
    m_strActionName = name;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetName(const wchar_t* name)
{
    m_strName = name;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetRequest(const wchar_t* request)
{
    m_strRequest = request;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetEncode(unsigned encode)
{
    const auto known = std::ranges::find(kEncodings, encode, &Encoding::value);
    m_strEncode = known == std::end(kEncodings) ? L"NONE" : known->word;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetShortcut(const wchar_t* shortcut)
{
    m_strShortcut = shortcut;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetIcon(const wchar_t* icon)
{
    m_strIcon = icon;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetMethod(unsigned method)
{
    m_strMethod = method == SearchMethod::Post ? L"POST" : L"GET";
}

template <class Interface>
void NSearchEngineBase<Interface>::SetItem(NISearchItem* item)
{
    // Giving up the previous item is the caller's business, and one that does so by hand must not lose it twice.
    m_pItem.Detach();
    m_pItem = NComPtr<NISearchItem>::Share(item);
}

template <class Interface>
void NSearchEngineBase<Interface>::RemoveItem()
{
    m_pItem.Reset();
}

template <class Interface>
void NSearchEngineBase<Interface>::SetGuid(const wchar_t* guid)
{
    m_strGuid = guid;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetCategoryGuid(const wchar_t* guid)
{
    m_strCategoryGuid = guid;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetEmbed(bool embed)
{
    m_bEmbed = embed;
}

template <class Interface>
void NSearchEngineBase<Interface>::SetSmartSearchEnabled(bool enabled)
{
    m_bSmartSearchEnabled = enabled;
}

template class NSearchEngineBase<NISearchEngine>;
template class NSearchEngineBase<NISearchEngine2>;

NSearchEngine::NSearchEngine() = default;

NISearchEngine* NSearchEngine::CreateInstance()
{
    return NfxReferenced(new NSearchEngine);
}

NSearchEngine2::NSearchEngine2() = default;

NSearchEngine2* NSearchEngine2::CreateInstance()
{
    return NfxReferenced(new NSearchEngine2);
}

void NSearchEngine2::GetLocale(wchar_t** out)
{
    if (!m_strLocale.IsEmpty())
        HandOut(View(m_strLocale), out);
}

void NSearchEngine2::SetLocale(const wchar_t* locale)
{
    m_strLocale = locale;
}

bool NSearchEngine2::IsPreInstall()
{
    return m_bPreInstall;
}

void NSearchEngine2::SetPreInstall(bool preInstall)
{
    m_bPreInstall = preInstall;
}

void NSearchEngine2::GetModuleData(wchar_t** out)
{
    HandOut(View(m_strModuleData), out);
}

void NSearchEngine2::SetModuleData(const wchar_t* data)
{
    m_strModuleData = data;
}
