#include <norvane/text/value.h>

#include <norvane/base/ref_counted.h>

#include "base/heap.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

class NValueObject : public NSingleBase<NIValue, kIidDispatch> {
public:
    unsigned GetValueType() override { return m_nType; }

    void Clear() override
    {
        m_nType = ValueTag::Empty;
        m_pUnknown.Reset();
    }

    void SetString(const wchar_t* value) override { Set(ValueTag::String, m_strValue, NString(value)); }
    void SetBool(bool value) override { Set(ValueTag::Bool, m_bValue, value); }
    void SetByte(unsigned char value) override { Set(ValueTag::Byte, m_byValue, value); }
    void SetWord(unsigned short value) override { Set(ValueTag::Word, m_wValue, value); }
    void SetDWord(unsigned value) override { Set(ValueTag::DWord, m_dwValue, value); }
    void SetInt(int value) override { Set(ValueTag::Int, m_nValue, value); }
    void SetInt64(long long value) override { Set(ValueTag::Int64, m_llValue, value); }
    void SetFloat(float value) override { Set(ValueTag::Float, m_fValue, value); }
    void SetDouble(double value) override { Set(ValueTag::Double, m_dValue, value); }
    // The new reference is taken before the old one goes, which may be the last one to the same object.
    void SetUnknown(IUnknown* value) override { Set(ValueTag::Unknown, m_pUnknown, NComPtr<IUnknown>::Share(value)); }
    void SetPointer(void* value) override { Set(ValueTag::Pointer, m_pPointer, value); }

    void GetString(wchar_t** out) override { HandOut(View(m_strValue), out); }
    bool GetBool() override { return m_bValue; }
    unsigned char GetByte() override { return m_byValue; }
    unsigned short GetWord() override { return m_wValue; }
    unsigned GetDWord() override { return m_dwValue; }
    int GetInt() override { return m_nValue; }
    long long GetInt64() override { return m_llValue; }
    float GetFloat() override { return m_fValue; }
    double GetDouble() override { return m_dValue; }
    IUnknown* GetUnknown() override { return NComPtr(m_pUnknown).Detach(); }
    void* GetPointer() override { return m_pPointer; }

private:
    template <class Field>
    void Set(unsigned type, Field& field, Field value)
    {
        Clear();
        field = std::move(value);
        m_nType = type;
    }

    unsigned m_nType = ValueTag::Empty;
    NString m_strValue;
    bool m_bValue = false;
    unsigned char m_byValue = 0;
    unsigned short m_wValue = 0;
    unsigned m_dwValue = 0;
    int m_nValue = 0;
    long long m_llValue = 0;
    float m_fValue = 0;
    double m_dValue = 0;
    NComPtr<IUnknown> m_pUnknown;
    void* m_pPointer = nullptr;
};

} // namespace

NValue::NValue() : NValue(nullptr) {}

NValue::NValue(NIValue* adopted) : NOwningHandle(adopted) {}

NValue& NValue::operator=(NIValue* adopted)
{
    return Adopt(adopted);
}

NIValue* NValue::CreateInstance()
{
    return NfxCreate<NValueObject>();
}

NValue& NValue::AlterInstance()
{
    Clear();
    return Adopt(CreateInstance());
}

NString NValue::GetByNString() const
{
    NAllocString text;
    GetString(text.ReleaseAndGetAddress());
    return text.c_str();
}

unsigned NValue::GetValueType() const
{
    return Forward(&NIValue::GetValueType);
}

void NValue::Clear()
{
    Forward(&NIValue::Clear);
}

void NValue::SetString(const wchar_t* value)
{
    Forward(&NIValue::SetString, value);
}

void NValue::SetBool(bool value)
{
    Forward(&NIValue::SetBool, value);
}

void NValue::SetByte(unsigned char value)
{
    Forward(&NIValue::SetByte, value);
}

void NValue::SetWord(unsigned short value)
{
    Forward(&NIValue::SetWord, value);
}

void NValue::SetDWord(unsigned value)
{
    Forward(&NIValue::SetDWord, value);
}

void NValue::SetInt(int value)
{
    Forward(&NIValue::SetInt, value);
}

void NValue::SetInt64(long long value)
{
    Forward(&NIValue::SetInt64, value);
}

void NValue::SetFloat(float value)
{
    Forward(&NIValue::SetFloat, value);
}

void NValue::SetDouble(double value)
{
    Forward(&NIValue::SetDouble, value);
}

void NValue::SetUnknown(IUnknown* value)
{
    Forward(&NIValue::SetUnknown, value);
}

void NValue::SetPointer(void* value)
{
    Forward(&NIValue::SetPointer, value);
}

void NValue::GetString(wchar_t** out) const
{
    if (out)
        *out = nullptr;
    Forward(&NIValue::GetString, out);
}

bool NValue::GetBool() const
{
    return Forward(&NIValue::GetBool);
}

unsigned char NValue::GetByte() const
{
    return Forward(&NIValue::GetByte);
}

unsigned short NValue::GetWord() const
{
    return Forward(&NIValue::GetWord);
}

unsigned NValue::GetDWord() const
{
    return Forward(&NIValue::GetDWord);
}

int NValue::GetInt() const
{
    return Forward(&NIValue::GetInt);
}

long long NValue::GetInt64() const
{
    return Forward(&NIValue::GetInt64);
}

float NValue::GetFloat() const
{
    return Forward(&NIValue::GetFloat);
}

double NValue::GetDouble() const
{
    return Forward(&NIValue::GetDouble);
}

IUnknown* NValue::GetUnknown() const
{
    return Forward(&NIValue::GetUnknown);
}

void* NValue::GetPointer() const
{
    return Forward(&NIValue::GetPointer);
}
