#pragma once

#include <norvane/base/holders.h>

#include "base/unique_handle.h"

#include <objbase.h>

namespace norvane {

/// Owns a text that a COM object handed out.
using UniqueComText = UniqueHandle<wchar_t*, CoTaskMemFree>;

/// Empty when the class is missing, or COM is not initialised on this thread.
template <class Interface>
NComPtr<Interface> CreateComObject(REFCLSID classId, REFIID id, DWORD context = CLSCTX_INPROC_SERVER)
{
    void* object = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, context, id, &object)))
        return {};
    return NComPtr<Interface>(static_cast<Interface*>(object));
}

/// Null when `object` is null or is not kept in files.
inline NComPtr<IPersistFile> PersistFileOf(IUnknown* object)
{
    return NfxQueryInterface<IPersistFile>(object, IID_IPersistFile);
}

} // namespace norvane
