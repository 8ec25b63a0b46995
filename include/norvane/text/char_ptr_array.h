#pragma once

#include <norvane/base/guid.h>
#include <norvane/text/owning_handle.h>
#include <norvane/text/string.h>

#include <oaidl.h>

/// A list of texts.
struct NICharPtrArray : IDispatch {
    static constexpr GUID kIid = NfxGuid("40BC153A-CF9A-4D20-943F-F51C77C86A3B");

    virtual unsigned GetCount() = 0;
    virtual void Add(const wchar_t* text) = 0;
    /// A copy for the caller to free with NfxFree(); null past the end.
    virtual void GetAt(unsigned index, wchar_t** out) = 0;
    /// An independent list with one reference for the caller, or null.
    virtual NICharPtrArray* Clone() = 0;
};

/// The owning handle of an NICharPtrArray. It adopts a pointer as NValue does.
class NORVANE_API NCharPtrArray : public NOwningHandle<NCharPtrArray, NICharPtrArray> {
public:
    NCharPtrArray();
    NCharPtrArray(NICharPtrArray* adopted);
    NCharPtrArray& operator=(NICharPtrArray* adopted);

    static NICharPtrArray* CreateInstance();

    /// Goes on with a new empty list; other holders keep the old one as it is.
    virtual NCharPtrArray& AlterInstance();
    virtual NString GetByNString(unsigned index) const;

    virtual unsigned GetCount() const;
    virtual void Add(const wchar_t* text);
    virtual void GetAt(unsigned index, wchar_t** out) const;
    virtual NICharPtrArray* Clone() const;
};
