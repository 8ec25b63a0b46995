#pragma once

#include <norvane/base/guid.h>
#include <norvane/base/object.h>

#include <oaidl.h>

#include <utility>

/// The first seven operations of every interface object: an atomic reference count, identifier lookup, and dispatch
/// operations that know no member. QueryInterface() answers `Interface::kIid`, IUnknown and `OtherIds`, all with the
/// same pointer.
///
/// The count belongs to the object: a new one, also a copy, starts unreferenced, and assignment leaves it alone.
template <class Interface, class Base, const GUID&... OtherIds>
class NRefCounted : public Interface, public Base {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!(id == Interface::kIid || id == kIidUnknown || (... || (id == OtherIds))))
            return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_nReferences)); }

    // Out of line, or the compiler takes every use of an object after a Release() for a use after its deletion.
    __attribute__((noinline)) ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_nReferences);
        if (left == 0 && m_bDeleteWhenUnreferenced)
            delete this;
        return static_cast<ULONG>(left);
    }

    // Not marked as overrides, since the regular-expression interfaces have no dispatch part.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) { return S_OK; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    virtual ~NRefCounted() = default;

protected:
    NRefCounted() = default;
    NRefCounted(const NRefCounted& other) : Interface(other), Base(other) {}
    NRefCounted& operator=(const NRefCounted&) { return *this; }

    LONG m_nReferences = 0;
    /// Cleared by an object that is a member or a local variable, and so not Release()'s to delete.
    bool m_bDeleteWhenUnreferenced = true;
};

/// An object that is its interface and nothing else. Its destructor ends the interface's table.
template <class Interface, const GUID&... OtherIds>
using NSingleBase = NRefCounted<Interface, NHeapObject, OtherIds...>;

/// An object that is its interface first and an NObject second.
template <class Interface, const GUID&... OtherIds>
using NDualBase = NRefCounted<Interface, NObject, OtherIds...>;

/// `object`, which may be null, with one more reference. It ends a factory whose constructor NfxCreate() cannot reach.
template <class Object>
Object* NfxReferenced(Object* object)
{
    if (object)
        object->AddRef();
    return object;
}

/// A new interface object that holds one reference for the caller, or null when memory runs out.
template <class Object, class... Arguments>
Object* NfxCreate(Arguments&&... arguments)
{
    return NfxReferenced(new Object(std::forward<Arguments>(arguments)...));
}
