#pragma once

#include <norvane/text/value.h>

/// A list of values.
struct NIValueArray : IDispatch {
    static constexpr GUID kIid = NfxGuid("CD3FA04D-C940-4D03-962D-D3E9B773DEAA");

    virtual unsigned GetCount() = 0;
    /// Takes a reference of its own; null appends a new empty value.
    virtual void Add(NIValue* value) = 0;
    /// With a reference for the caller; null past the end.
    virtual NIValue* GetAt(unsigned index) = 0;
};

/// The owning handle of an NIValueArray. It adopts a pointer as NValue does.
class NORVANE_API NValueArray : public NOwningHandle<NValueArray, NIValueArray> {
public:
    NValueArray();
    NValueArray(NIValueArray* adopted);
    NValueArray& operator=(NIValueArray* adopted);

    static NIValueArray* CreateInstance();

    virtual unsigned GetCount() const;
    virtual void Add(NIValue* value);
    virtual NIValue* GetAt(unsigned index) const;
};
