#pragma once

#include <norvane/base/guid.h>
#include <norvane/text/owning_handle.h>
#include <norvane/text/string.h>

#include <oaidl.h>

/// What NIValue::GetValueType() answers.
namespace ValueTag {
enum : unsigned { Empty, String, Bool, Byte, Word, DWord, Int, Int64, Float, Double, Unknown, Pointer };
}

/// One value of any of the types above. Nothing is converted: each getter answers what its own setter stored last,
/// whatever the type is now. References are safe from any thread; the content belongs to one thread at a time.
struct NIValue : IDispatch {
    static constexpr GUID kIid = NfxGuid("C7FB4A4A-1381-4EEC-8A25-0C6D7E91FD83");

    virtual unsigned GetValueType() = 0;
    /// Makes the type ValueTag::Empty and releases an interface, as every setter does first.
    virtual void Clear() = 0;

    virtual void SetString(const wchar_t* value) = 0;
    virtual void SetBool(bool value) = 0;
    virtual void SetByte(unsigned char value) = 0;
    virtual void SetWord(unsigned short value) = 0;
    virtual void SetDWord(unsigned value) = 0;
    virtual void SetInt(int value) = 0;
    virtual void SetInt64(long long value) = 0;
    virtual void SetFloat(float value) = 0;
    virtual void SetDouble(double value) = 0;
    /// Takes a reference of its own.
    virtual void SetUnknown(IUnknown* value) = 0;
    virtual void SetPointer(void* value) = 0;

    /// A copy for the caller to free with NfxFree().
    virtual void GetString(wchar_t** out) = 0;
    virtual bool GetBool() = 0;
    virtual unsigned char GetByte() = 0;
    virtual unsigned short GetWord() = 0;
    virtual unsigned GetDWord() = 0;
    virtual int GetInt() = 0;
    virtual long long GetInt64() = 0;
    virtual float GetFloat() = 0;
    virtual double GetDouble() = 0;
    /// With a reference for the caller.
    virtual IUnknown* GetUnknown() = 0;
    virtual void* GetPointer() = 0;
};

/// The owning handle of an NIValue.
class NORVANE_API NValue : public NOwningHandle<NValue, NIValue> {
public:
    NValue();
    /// Takes over the caller's reference; null makes a new value.
    NValue(NIValue* adopted);
    /// Takes over the caller's reference, unless this is the object already held.
    NValue& operator=(NIValue* adopted);

    /// A new empty value with one reference, or null.
    static NIValue* CreateInstance();

    /// Clears the value, for its other holders too, and goes on with a new one.
    virtual NValue& AlterInstance();
    virtual NString GetByNString() const;

    virtual unsigned GetValueType() const;
    virtual void Clear();

    virtual void SetString(const wchar_t* value);
    virtual void SetBool(bool value);
    virtual void SetByte(unsigned char value);
    virtual void SetWord(unsigned short value);
    virtual void SetDWord(unsigned value);
    virtual void SetInt(int value);
    virtual void SetInt64(long long value);
    virtual void SetFloat(float value);
    virtual void SetDouble(double value);
    virtual void SetUnknown(IUnknown* value);
    virtual void SetPointer(void* value);

    virtual void GetString(wchar_t** out) const;
    virtual bool GetBool() const;
    virtual unsigned char GetByte() const;
    virtual unsigned short GetWord() const;
    virtual unsigned GetDWord() const;
    virtual int GetInt() const;
    virtual long long GetInt64() const;
    virtual float GetFloat() const;
    virtual double GetDouble() const;
    virtual IUnknown* GetUnknown() const;
    virtual void* GetPointer() const;
};
