#pragma once

#include <norvane/base/memory.h>

#include <unknwn.h>

#include <utility>

/// Releases `object`, if there is one, and survives a fault inside its Release(): the module behind it may be gone.
NORVANE_API void NfxGuardedRelease(IUnknown* object);

/// Holds one reference to an interface, and gives it up with NfxGuardedRelease().
template <class Interface>
class NComPtr {
public:
    NComPtr() = default;
    /// Takes over the caller's reference.
    explicit NComPtr(Interface* adopted) : m_pInterface(adopted) {}
    NComPtr(const NComPtr& other) : NComPtr(Share(other.m_pInterface)) {}
    NComPtr(NComPtr&& other) noexcept : m_pInterface(other.Detach()) {}
    virtual ~NComPtr() { Reset(); }

    NComPtr& operator=(NComPtr other) noexcept
    {
        std::swap(m_pInterface, other.m_pInterface);
        return *this;
    }

    /// A holder with a reference of its own.
    static NComPtr Share(Interface* object)
    {
        if (object)
            object->AddRef();
        return NComPtr(object);
    }

    Interface* Get() const { return m_pInterface; }
    Interface* operator->() const { return m_pInterface; }
    explicit operator bool() const { return m_pInterface != nullptr; }

    /// Hands the reference to the caller.
    Interface* Detach() { return std::exchange(m_pInterface, nullptr); }

    void Reset()
    {
        if (m_pInterface)
            NfxGuardedRelease(Detach());
    }

    /// Empties the holder and lends its pointer as an out-parameter.
    Interface** ReleaseAndGetAddress()
    {
        Reset();
        return &m_pInterface;
    }

    /// The same, for the untyped out-parameter of a query.
    void** ReleaseAndGetVoidAddress() { return reinterpret_cast<void**>(ReleaseAndGetAddress()); }

private:
    Interface* m_pInterface = nullptr;
};

/// Asks `object`, which may be null, for an interface. The holder is empty when it has none.
template <class Interface>
NComPtr<Interface> NfxQueryInterface(IUnknown* object, REFIID id = Interface::kIid)
{
    void* found = nullptr;
    if (!object || FAILED(object->QueryInterface(id, &found)))
        return {};
    return NComPtr<Interface>(static_cast<Interface*>(found));
}

/// Receives a text that is handed out through a `wchar_t**`, and frees it with NfxFree().
class NAllocString {
public:
    NAllocString() = default;
    NAllocString(const NAllocString&) = delete;
    NAllocString& operator=(const NAllocString&) = delete;
    virtual ~NAllocString() { NfxFree(m_pText); }

    /// Frees the text and lends the pointer as an out-parameter.
    wchar_t** ReleaseAndGetAddress()
    {
        NfxFree(std::exchange(m_pText, nullptr));
        return &m_pText;
    }

    /// The empty text when none was handed out.
    const wchar_t* c_str() const { return m_pText ? m_pText : L""; }
    explicit operator bool() const { return m_pText != nullptr; }

private:
    wchar_t* m_pText = nullptr;
};
