#pragma once

#include <norvane/base/holders.h>

/// What NValue, NValueArray, NValueMap and NCharPtrArray have in common: each holds one reference to an interface
/// object, and its copies share that object. A handle whose object could not be made does nothing and answers zeros.
template <class Handle, class Interface>
class NOwningHandle : public NHeapObject {
public:
    NOwningHandle(const NOwningHandle& other) : m_pInterface(other.GetAddRef()) {}
    virtual ~NOwningHandle() { Hold(nullptr); }

    NOwningHandle& operator=(const NOwningHandle& other)
    {
        if (this != &other)
            Hold(other.GetAddRef());
        return *this;
    }

    /// The object, with a reference for the caller.
    virtual Interface* GetAddRef() const { return NComPtr<Interface>::Share(m_pInterface).Detach(); }

    /// The object, without one.
    operator Interface*() const { return m_pInterface; }

    /// A handle over `object`, or over a new empty object when that is null or of another kind.
    static Handle CreateFromUnknown(IUnknown* object) { return Handle(NfxQueryInterface<Interface>(object).Detach()); }

protected:
    explicit NOwningHandle(Interface* adopted) : m_pInterface(adopted ? adopted : Handle::CreateInstance()) {}

    Handle& Adopt(Interface* adopted)
    {
        if (adopted != m_pInterface)
            Hold(adopted);
        return static_cast<Handle&>(*this);
    }

    template <class Result, class... Parameters, class... Arguments>
    Result Forward(Result (Interface::*operation)(Parameters...), Arguments... arguments) const
    {
        return m_pInterface ? (m_pInterface->*operation)(arguments...) : Result();
    }

private:
    void Hold(Interface* adopted)
    {
        if (Interface* const old = std::exchange(m_pInterface, adopted))
            old->Release();
    }

    Interface* m_pInterface;
};
