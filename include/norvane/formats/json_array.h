#pragma once

#include <norvane/formats/json_value.h>

class NJsonMapValue;

namespace norvane {
class JsonBuilder;
}

/// A list of values. It owns each from the call that gives it, also when that call fails, and what the getters hand out
/// stays its own. Every `out` may be null. Where memory runs out, a call answers false or null, and throws nothing.
class NORVANE_API NJsonArrayValue : public NIJsonValue {
    using Values = norvane::PooledList<NIJsonValue*>;

public:
    using const_iterator = NIJsonValue* const*;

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
    ///
    /// A value handed over from a tree that was read stays where it lies, and until it is deleted keeps alive the
    /// pooled block of its type that holds it, of 16 KB at most: as measured, every 8th id of 20,000 items that also
    /// hold a boolean costs 400 bytes each, every 100th 4.7 KB, every 1,000th 15.3 KB. The room of its neighbours
    /// serves later values.
    bool Remove(unsigned index, NIJsonValue** out);
    /// Takes out the first element that equals `value`, and does not delete it: it may be `value` itself.
    void Remove(const NIJsonValue& value);

private:
    friend class norvane::JsonBuilder;

    Values m_vecValues;
};
