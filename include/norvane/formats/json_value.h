#pragma once

#include <norvane/text/string.h>

/// A JSON value; by itself, the null value. A tree of values belongs to one thread at a time.
class NORVANE_API NIJsonValue : public NHeapObject {
public:
    enum JsonValueType : int { TYPE_NULL, TYPE_BOOLEAN, TYPE_INTEGER, TYPE_REAL, TYPE_STRING, TYPE_MAP, TYPE_ARRAY };

    /// Each answers a value for the caller to delete, or null when memory runs out.
    static NIJsonValue* CreateNullValue();
    static NIJsonValue* CreateBooleanValue(bool value);
    static NIJsonValue* CreateIntegerValue(int value);
    static NIJsonValue* CreateRealValue(double value);
    static NIJsonValue* CreateNJsonStringValue(const NString& value);

    virtual ~NIJsonValue();

    /// False, with `out` untouched, for a value of any other type: an integer is not a real. `out` may be null.
    virtual bool GetAsBoolean(bool* out) const;
    virtual bool GetAsInteger(int* out) const;
    virtual bool GetAsReal(double* out) const;
    virtual bool GetAsString(NString* out) const;

    /// A tree that shares nothing with this one, for the caller to delete; null when memory runs out.
    virtual NIJsonValue* DeepCopy() const;
    virtual bool Equals(const NIJsonValue* other) const;

    JsonValueType GetType() const;
    bool IsType(JsonValueType type) const;

protected:
    explicit NIJsonValue(JsonValueType type);
    // Not public, since the type would then promise a class that the copy is not.
    NIJsonValue(const NIJsonValue& other) = default;
    NIJsonValue& operator=(const NIJsonValue& other) = default;

private:
    JsonValueType m_eType;
};

/// A boolean, an integer or a real.
class NORVANE_API NJsonFundamentalValue : public NIJsonValue {
public:
    explicit NJsonFundamentalValue(bool value);
    explicit NJsonFundamentalValue(int value);
    explicit NJsonFundamentalValue(double value);

    bool GetAsBoolean(bool* out) const override;
    bool GetAsInteger(int* out) const override;
    bool GetAsReal(double* out) const override;
    NIJsonValue* DeepCopy() const override;
    bool Equals(const NIJsonValue* other) const override;

private:
    union {
        bool m_bValue;
        int m_nValue;
        double m_dValue;
    };
};

namespace norvane {
class JsonBuilder;
class PackedString;
} // namespace norvane

/// A text. One that NJsonReader::Load read may keep its bytes from the file, and is decoded for each GetAsString(),
/// which answers false where memory runs out for the copy.
class NORVANE_API NJsonStringValue : public NIJsonValue {
public:
    explicit NJsonStringValue(const NString& value);

    bool GetAsString(NString* out) const override;
    NIJsonValue* DeepCopy() const override;
    bool Equals(const NIJsonValue* other) const override;

private:
    friend class norvane::JsonBuilder;
    friend class norvane::PackedString;

    NString m_strValue;
};
