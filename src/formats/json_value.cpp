#include <norvane/formats/json_value.h>

#include "formats/json_access.h"
#include "formats/packed_string.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

template <class Value>
bool HaveEqual(const NIJsonValue& left, const NIJsonValue& right, bool (NIJsonValue::*getter)(Value*) const)
{
    Value leftValue{}, rightValue{};
    return (left.*getter)(&leftValue) && (right.*getter)(&rightValue) && leftValue == rightValue;
}

} // namespace

NIJsonValue* NIJsonValue::CreateNullValue()
{
    return new NIJsonValue(TYPE_NULL);
}

NIJsonValue* NIJsonValue::CreateBooleanValue(bool value)
{
    return new NJsonFundamentalValue(value);
}

NIJsonValue* NIJsonValue::CreateIntegerValue(int value)
{
    return new NJsonFundamentalValue(value);
}

NIJsonValue* NIJsonValue::CreateRealValue(double value)
{
    return new NJsonFundamentalValue(value);
}

NIJsonValue* NIJsonValue::CreateNJsonStringValue(const NString& value)
{
    return new NJsonStringValue(value);
}

NIJsonValue::NIJsonValue(JsonValueType type) : m_eType(type) {}

NIJsonValue::~NIJsonValue() = default;

bool NIJsonValue::GetAsBoolean(bool*) const
{
    return false;
}

bool NIJsonValue::GetAsInteger(int*) const
{
    return false;
}

bool NIJsonValue::GetAsReal(double*) const
{
    return false;
}

bool NIJsonValue::GetAsString(NString*) const
{
    return false;
}

NIJsonValue* NIJsonValue::DeepCopy() const
{
    return CreateNullValue();
}

bool NIJsonValue::Equals(const NIJsonValue* other) const
{
    return other && other->IsType(TYPE_NULL);
}

NIJsonValue::JsonValueType NIJsonValue::GetType() const
{
    return m_eType;
}

bool NIJsonValue::IsType(JsonValueType type) const
{
    return m_eType == type;
}

NJsonFundamentalValue::NJsonFundamentalValue(bool value) : NIJsonValue(TYPE_BOOLEAN), m_bValue(value) {}

NJsonFundamentalValue::NJsonFundamentalValue(int value) : NIJsonValue(TYPE_INTEGER), m_nValue(value) {}

NJsonFundamentalValue::NJsonFundamentalValue(double value) : NIJsonValue(TYPE_REAL), m_dValue(value) {}

bool NJsonFundamentalValue::GetAsBoolean(bool* out) const
{
    return IsType(TYPE_BOOLEAN) && Give(m_bValue, out);
}

bool NJsonFundamentalValue::GetAsInteger(int* out) const
{
    return IsType(TYPE_INTEGER) && Give(m_nValue, out);
}

bool NJsonFundamentalValue::GetAsReal(double* out) const
{
    return IsType(TYPE_REAL) && Give(m_dValue, out);
}

NIJsonValue* NJsonFundamentalValue::DeepCopy() const
{
    return new NJsonFundamentalValue(*this);
}

bool NJsonFundamentalValue::Equals(const NIJsonValue* other) const
{
    return other &&
           (HaveEqual(*this, *other, &NIJsonValue::GetAsBoolean) ||
            HaveEqual(*this, *other, &NIJsonValue::GetAsInteger) || HaveEqual(*this, *other, &NIJsonValue::GetAsReal));
}

NJsonStringValue::NJsonStringValue(const NString& value) : NIJsonValue(TYPE_STRING), m_strValue(value) {}

bool NJsonStringValue::GetAsString(NString* out) const
{
    if (!out)
        return true;
    // A text that the reader made shares a block with the others of its tree, which a kept copy would keep alive; where
    // memory runs out for a copy of its own, it shares the block rather than fail.
    const NString own = StandAlone(m_strValue);
    *out = own.GetLength() == m_strValue.GetLength() ? own : m_strValue;
    return true;
}

NIJsonValue* NJsonStringValue::DeepCopy() const
{
    // Made anew, so that the copy can go to another thread.
    const NString copy = CopyOf(View(m_strValue));
    return copy.GetLength() == m_strValue.GetLength() ? CreateNJsonStringValue(copy) : nullptr;
}

bool NJsonStringValue::Equals(const NIJsonValue* other) const
{
    // The reader's texts are compared where they lie, also those that it keeps as their bytes: a copy of each would
    // cost a heap call.
    if (const auto* const string = dynamic_cast<const NJsonStringValue*>(other))
        return PackedString::HaveEqualTexts(*this, *string);
    NString text;
    return other && other->IsType(TYPE_STRING) && other->GetAsString(&text) && PackedString::HasText(*this, View(text));
}
