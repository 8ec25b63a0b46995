#include <norvane/formats/json_array.h>

#include <norvane/formats/json_map.h>

#include "formats/json_access.h"

#include <algorithm>
#include <span>

using namespace norvane;

namespace {

NIJsonValue* At(std::span<NIJsonValue* const> values, unsigned index)
{
    return index < values.size() ? values[index] : nullptr;
}

} // namespace

NJsonArrayValue::NJsonArrayValue() : NIJsonValue(TYPE_ARRAY) {}

NJsonArrayValue::~NJsonArrayValue()
{
    Clear();
}

NIJsonValue* NJsonArrayValue::DeepCopy() const
{
    std::unique_ptr<NJsonArrayValue> copy(new NJsonArrayValue);
    const auto copyOne = [&](const NIJsonValue* value) { return copy->Add(value->DeepCopy()); };
    return copy && std::ranges::all_of(m_vecValues, copyOne) ? copy.release() : nullptr;
}

bool NJsonArrayValue::Equals(const NIJsonValue* other) const
{
    const auto* const array = As<const NJsonArrayValue>(other, TYPE_ARRAY);
    return array && std::ranges::equal(m_vecValues, array->m_vecValues, &NIJsonValue::Equals);
}

unsigned NJsonArrayValue::GetSize() const
{
    return m_vecValues.size();
}

NJsonArrayValue::const_iterator NJsonArrayValue::begin() const
{
    return m_vecValues.begin();
}

NJsonArrayValue::const_iterator NJsonArrayValue::end() const
{
    return m_vecValues.end();
}

void NJsonArrayValue::Clear()
{
    for (const NIJsonValue* const value : m_vecValues)
        delete value;
    m_vecValues.Truncate(0);
}

bool NJsonArrayValue::Set(unsigned index, NIJsonValue* value)
{
    UniqueJson owned(value);
    if (!owned || index >= m_vecValues.max_size())
        return false;
    if (index < GetSize())
        return Replace(m_vecValues[index], std::move(owned));

    while (GetSize() < index) {
        if (!Add(CreateNullValue()))
            return false;
    }
    return Add(owned.release());
}

bool NJsonArrayValue::Add(NIJsonValue* value)
{
    UniqueJson owned(value);
    if (!owned || !m_vecValues.Append(owned.get()))
        return false;
    owned.release();
    return true;
}

bool NJsonArrayValue::Get(unsigned index, NIJsonValue** out) const
{
    return index < GetSize() && Give(m_vecValues[index], out);
}

bool NJsonArrayValue::GetBoolean(unsigned index, bool* out) const
{
    return GiveWith(At(m_vecValues, index), &NIJsonValue::GetAsBoolean, out);
}

bool NJsonArrayValue::GetInteger(unsigned index, int* out) const
{
    return GiveWith(At(m_vecValues, index), &NIJsonValue::GetAsInteger, out);
}

bool NJsonArrayValue::GetReal(unsigned index, double* out) const
{
    return GiveWith(At(m_vecValues, index), &NIJsonValue::GetAsReal, out);
}

bool NJsonArrayValue::GetString(unsigned index, NString* out) const
{
    return GiveWith(At(m_vecValues, index), &NIJsonValue::GetAsString, out);
}

bool NJsonArrayValue::GetMap(unsigned index, NJsonMapValue** out) const
{
    return GiveAs(At(m_vecValues, index), TYPE_MAP, out);
}

bool NJsonArrayValue::GetArray(unsigned index, NJsonArrayValue** out) const
{
    return GiveAs(At(m_vecValues, index), TYPE_ARRAY, out);
}

bool NJsonArrayValue::Remove(unsigned index, NIJsonValue** out)
{
    NIJsonValue* const value = At(m_vecValues, index);
    if (!value)
        return false;
    m_vecValues.Erase(m_vecValues.begin() + index, m_vecValues.begin() + index + 1);
    return GiveOrDelete(value, out);
}

void NJsonArrayValue::Remove(const NIJsonValue& value)
{
    NIJsonValue** const found =
        std::ranges::find_if(m_vecValues, [&](const auto* element) { return element->Equals(&value); });
    if (found == m_vecValues.end())
        return;
    Detached(**found);
    m_vecValues.Erase(found, found + 1);
}
