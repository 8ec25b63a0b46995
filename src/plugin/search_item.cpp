#include <norvane/plugin/search_item.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "text/text_tools.h"

using namespace norvane;

NSearchItemCombo::NSearchItemCombo() = default;

NSearchItemCombo::NSearchItemCombo(const NSearchItemCombo& other) : NRefCounted(other)
{
    *this = other;
}

NSearchItemCombo& NSearchItemCombo::operator=(const NSearchItemCombo& other)
{
    m_strDescription = other.m_strDescription;
    NoThrow([&] { m_vecChoices = other.m_vecChoices; });
    return *this;
}

NSearchItemCombo::~NSearchItemCombo() = default;

NISearchItemCombo* NSearchItemCombo::CreateInstance()
{
    return NfxReferenced(new NSearchItemCombo);
}

unsigned NSearchItemCombo::GetItemType()
{
    return SearchItemType::Combo;
}

void NSearchItemCombo::GetDescription(wchar_t** out)
{
    HandOut(View(m_strDescription), out);
}

unsigned NSearchItemCombo::GetItemCount()
{
    return m_vecChoices.size();
}

void NSearchItemCombo::GetItem(unsigned index, wchar_t** out)
{
    if (index < m_vecChoices.size())
        HandOut(View(m_vecChoices[index]), out);
}

void NSearchItemCombo::SetDescription(const wchar_t* description)
{
    m_strDescription = description;
}

void NSearchItemCombo::AddItem(const wchar_t* text)
{
    NoThrow([&] { m_vecChoices.emplace_back(text); });
}

NSearchItemList::NSearchItemList() = default;

NSearchItemList::NSearchItemList(const NSearchItemList& other) : NRefCounted(other)
{
    *this = other;
}

NSearchItemList& NSearchItemList::operator=(const NSearchItemList& other)
{
    NoThrow([&] { m_vecPairs = other.m_vecPairs; });
    return *this;
}

NSearchItemList::~NSearchItemList() = default;

NISearchItemList* NSearchItemList::CreateInstance()
{
    return NfxReferenced(new NSearchItemList);
}

unsigned NSearchItemList::GetItemType()
{
    return SearchItemType::List;
}

unsigned NSearchItemList::GetItemCount()
{
    return m_vecPairs.size();
}

void NSearchItemList::GetItem(unsigned index, wchar_t** out)
{
    if (index < m_vecPairs.size())
        HandOut(View(m_vecPairs[index].first), out);
}

void NSearchItemList::GetItemValue(unsigned index, wchar_t** out)
{
    if (index < m_vecPairs.size())
        HandOut(View(m_vecPairs[index].second), out);
}

void NSearchItemList::AddItem(const wchar_t* name, const wchar_t* value)
{
    NoThrow([&] { m_vecPairs.emplace_back(name, value); });
}
