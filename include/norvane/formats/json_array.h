#pragma once

#include <norvane/formats/json_value.h>

#include <vector>

class NJsonMapValue;

namespace norvane {
class JsonBuilder;
}

/// A list of values. It owns each from the call that gives it, also when that call fails, and what the getters hand out
/// stays its own. Every `out` may be null.
class NORVANE_API NJsonArrayValue : public NIJsonValue {
    using Values = std::vector<NIJsonValue*, norvane::PooledAllocator<NIJsonValue*>>;

public:
    using const_iterator = Values::const_iterator;

    NJsonArrayValue();
    NJsonArrayValue(const NJsonArrayValue&) = delete;
    NJsonArrayValue& operator=(const NJsonArrayValue&) = delete;
    ~NJsonArrayValue() override;

    NIJsonValue* DeepCopy() const override;
    bool Equals(const NIJsonValue* other) const override;

    unsigned GetSize() const;
    const_iterator begin() const;
    const_iterator end() const;
    void Clear();

    /// Fills a gap before `index` with null values. Both answer false for a null pointer, and when memory runs out.
    bool Set(unsigned index, NIJsonValue* value);
    bool Add(NIJsonValue* value);

    /// False past the end, and for a value of another type.
    bool Get(unsigned index, NIJsonValue** out) const;
    bool GetBoolean(unsigned index, bool* out) const;
    bool GetInteger(unsigned index, int* out) const;
    bool GetReal(unsigned index, double* out) const;
    bool GetString(unsigned index, NString* out) const;
    bool GetMap(unsigned index, NJsonMapValue** out) const;
    bool GetArray(unsigned index, NJsonArrayValue** out) const;

    /// Hands the value over to the caller, or deletes it when `out` is null. What the caller took from it before stays
    /// valid.
    bool Remove(unsigned index, NIJsonValue** out);
    /// Takes out the first element that equals `value`, and does not delete it: it may be `value` itself.
    void Remove(const NIJsonValue& value);

private:
    friend class norvane::JsonBuilder;

    Values m_vecValues;
};
