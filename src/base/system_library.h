#pragma once

#include "base/unique_handle.h"

#include <atomic>
#include <type_traits>

namespace norvane {

/// Loads a library from the system folder only. By its bare name, one that this Windows lacks would be searched for in
/// the current folder, where anyone can plant it.
UniqueModule LoadSystemLibrary(const wchar_t* name);

/// The export `name` of `module`; null when either is missing.
template <class Function>
Function* FindEntry(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

/// A system library that is loaded when first needed and never freed. A failed load is tried again.
class SystemLibrary {
public:
    constexpr explicit SystemLibrary(const wchar_t* name) : m_pszName(name) {}

    HMODULE Load();

private:
    const wchar_t* m_pszName;
    std::atomic<HMODULE> m_hModule = nullptr;
};

/// The last error after a call to an entry that this Windows lacks.
inline constexpr DWORD kErrorEntryMissing = 0xE0000001;

template <class Function>
class LateEntry;

/// A system function that is looked up at its first call. Where it is missing, a stub stands in for good.
///
///     constinit LateEntry<decltype(DwmEnableMMCSS)> s_fnEnableMmcss(DwmModule, "DwmEnableMMCSS");
template <class Result, class... Parameters>
class LateEntry<Result WINAPI(Parameters...)> {
public:
    using Function = Result WINAPI(Parameters...);

    /// Answers E_NOTIMPL, FALSE, null or nothing, and leaves the last error alone.
    static Result WINAPI QuietStub(Parameters...)
    {
        if constexpr (std::is_same_v<Result, HRESULT>)
            return E_NOTIMPL;
        else
            return Result();
    }

    /// The same with kErrorEntryMissing as the last error.
    static Result WINAPI Stub(Parameters... arguments)
    {
        SetLastError(kErrorEntryMissing);
        return QuietStub(arguments...);
    }

    /// `module` answers the library, which must then stay loaded, or null.
    constexpr LateEntry(HMODULE (*module)(), const char* name, Function* stub = Stub)
        : m_fnModule(module), m_pszName(name), m_fnStub(stub)
    {}

    Result operator()(Parameters... arguments)
    {
        if (!m_fnBound) {
            Function* const found = FindEntry<Function>(m_fnModule(), m_pszName);
            m_fnBound = found ? found : m_fnStub;
        }
        return m_fnBound.load()(arguments...);
    }

private:
    HMODULE (*m_fnModule)();
    const char* m_pszName;
    Function* m_fnStub;
    std::atomic<Function*> m_fnBound = nullptr;
};

} // namespace norvane
