#include <norvane/text/property_data.h>

#include "base/no_throw.h"
#include "text/shared_value.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

NPropertyData::NPropertyData() = default;

NPropertyData::NPropertyData(const NPropertyData& other) : NObject(other)
{
    *this = other;
}

NPropertyData& NPropertyData::operator=(const NPropertyData& other)
{
    if (this == &other)
        return *this;

    // What the two bags share already is let go of uncleared, or assigning twice would empty the source's values.
    std::erase_if(m_mapValues, [&](const auto& entry) {
        return std::ranges::any_of(other.m_mapValues,
                                   [&](const auto& theirs) { return theirs.second == entry.second; });
    });
    ClearPropery();
    NoThrow([&] { m_mapValues = other.m_mapValues; });
    return *this;
}

NPropertyData::~NPropertyData()
{
    NPropertyData::ClearPropery();
}

void NPropertyData::ClearPropery()
{
    // Clearing a value may destroy an object that uses this bag, so the values leave it first.
    for (auto& [name, value] : std::exchange(m_mapValues, {}))
        value.Clear();
}

bool NPropertyData::IsPropetyExist(const wchar_t* name) const
{
    return m_mapValues.contains(View(name));
}

void NPropertyData::RemoveProperty(const wchar_t* name)
{
    if (const auto entry = m_mapValues.find(View(name)); entry != m_mapValues.end())
        m_mapValues.extract(entry).mapped().Clear();
}

NIValue* NPropertyData::GetProperty(const wchar_t* name)
{
    const auto entry = m_mapValues.find(View(name));
    return entry == m_mapValues.end() ? nullptr : entry->second.GetAddRef();
}

void NPropertyData::SetProperty(const wchar_t* name, NIValue* value)
{
    NoThrow([&] { m_mapValues.insert_or_assign(std::wstring(View(name)), ShareValue(value)); });
}
