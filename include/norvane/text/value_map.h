#pragma once

#include <norvane/text/value.h>

/// Values under unique keys, in the order of the keys' code units: "B" comes before "a". Every value handed out holds
/// a reference for the caller, and is null past the end or for an unknown key.
struct NIValueMap : IDispatch {
    static constexpr GUID kIid = NfxGuid("480D6CDB-BBB0-4579-AA26-B84ECB24559E");

    virtual unsigned GetCount() = 0;
    /// Takes a reference of its own and replaces what the key held; null stands for a new empty value.
    virtual void Add(const wchar_t* key, NIValue* value) = 0;
    /// A new string value.
    virtual NIValue* GetKeyAt(unsigned index) = 0;
    virtual NIValue* GetValueAt(unsigned index) = 0;
    virtual NIValue* FindKey(const wchar_t* key) = 0;
};

/// The owning handle of an NIValueMap. It adopts a pointer as NValue does.
class NORVANE_API NValueMap : public NOwningHandle<NValueMap, NIValueMap> {
public:
    NValueMap();
    NValueMap(NIValueMap* adopted);
    NValueMap& operator=(NIValueMap* adopted);

    static NIValueMap* CreateInstance();

    virtual unsigned GetCount() const;
    virtual void Add(const wchar_t* key, NIValue* value);
    virtual NIValue* GetKeyAt(unsigned index) const;
    virtual NIValue* GetValueAt(unsigned index) const;
    virtual NIValue* FindKey(const wchar_t* key) const;
};
