#include <norvane/os/property_store_manager.h>

#include "base/system_library.h"
#include "os/com_object.h"
#include "text/text_tools.h"

#include <shlwapi.h>

using namespace norvane;

namespace {

constinit SystemLibrary s_oShell(L"shell32.dll");
constinit SystemLibrary s_oPropertySystem(L"propsys.dll");

// Each of the two libraries is of no use here without the other.

HMODULE ShellModule()
{
    return s_oPropertySystem.Load() ? s_oShell.Load() : nullptr;
}

HMODULE PropertySystemModule()
{
    return s_oShell.Load() ? s_oPropertySystem.Load() : nullptr;
}

HRESULT MissingEntry()
{
    return LateEntry<HRESULT WINAPI()>::Stub();
}

struct PropertyValue : PROPVARIANT {
    PropertyValue() : PROPVARIANT{} {}
    PropertyValue(const PropertyValue&) = delete;
    PropertyValue& operator=(const PropertyValue&) = delete;
    ~PropertyValue() { PropVariantClear(this); }
};

} // namespace

NPropertyStoreManager::NPropertyStoreManager() = default;

NPropertyStoreManager::~NPropertyStoreManager() = default;

void NPropertyStoreManager::Initialize() {}

void NPropertyStoreManager::Finalize() {}

HRESULT NPropertyStoreManager::GetPropertyStoreFromParsingName(const wchar_t* path, IBindCtx* context,
                                                               GETPROPERTYSTOREFLAGS flags, const GUID& id, void** out)
{
    static constinit LateEntry<decltype(GetPropertyStoreFromParsingName_Failed)> entry(
        ShellModule, "SHGetPropertyStoreFromParsingName", GetPropertyStoreFromParsingName_Failed);
    return entry(path, context, flags, id, out);
}

HRESULT NPropertyStoreManager::CoerceToCanonicalValue(const PROPERTYKEY& key, PROPVARIANT* value)
{
    static constinit LateEntry<decltype(CoerceToCanonicalValue_Failed)> entry(
        PropertySystemModule, "PSCoerceToCanonicalValue", CoerceToCanonicalValue_Failed);
    return entry(key, value);
}

HRESULT NPropertyStoreManager::FormatForDisplayAlloc(const PROPERTYKEY& key, const PROPVARIANT& value,
                                                     PROPDESC_FORMAT_FLAGS flags, wchar_t** text)
{
    static constinit LateEntry<decltype(FormatForDisplayAlloc_Failed)> entry(
        PropertySystemModule, "PSFormatForDisplayAlloc", FormatForDisplayAlloc_Failed);
    return entry(key, value, flags, text);
}

HRESULT NPropertyStoreManager::GetPropertyKeyFromName(const wchar_t* name, PROPERTYKEY* key)
{
    static constinit LateEntry<decltype(GetPropertyKeyFromName_Failed)> entry(
        PropertySystemModule, "PSGetPropertyKeyFromName", GetPropertyKeyFromName_Failed);
    return entry(name, key);
}

HRESULT NPropertyStoreManager::GetPropertyStore(const wchar_t* path, GETPROPERTYSTOREFLAGS flags,
                                                IPropertyStore** store)
{
    if (!path || !store)
        return E_INVALIDARG;
    *store = nullptr;

    wchar_t expanded[MAX_PATH];
    const DWORD size = ExpandEnvironmentStringsW(path, expanded, MAX_PATH);
    if (size == 0)
        return HRESULT_FROM_WIN32(GetLastError());
    if (size > MAX_PATH)
        return E_FAIL;
    return GetPropertyStoreFromParsingName(expanded, nullptr, flags, IID_IPropertyStore,
                                           reinterpret_cast<void**>(store));
}

int NPropertyStoreManager::IsPropertyValue(const wchar_t* path, const wchar_t* text, const PROPERTYKEY& key)
{
    NComPtr<IPropertyStore> store;
    PropertyValue value;
    wchar_t* displayed = nullptr;
    if (!text || FAILED(GetPropertyStore(path, GPS_DEFAULT, store.ReleaseAndGetAddress())) ||
        FAILED(store->GetValue(key, &value)) || FAILED(FormatForDisplayAlloc(key, value, PDFF_DEFAULT, &displayed)))
        return 0;

    const UniqueComText owner(displayed);
    return View(displayed) == text;
}

HRESULT NPropertyStoreManager::SetPropertyValue(const wchar_t* path, const wchar_t* text, const PROPERTYKEY& key)
{
    if (!text)
        return E_INVALIDARG;

    NComPtr<IPropertyStore> store;
    if (const HRESULT result = GetPropertyStore(path, GPS_READWRITE, store.ReleaseAndGetAddress()); FAILED(result))
        return result;

    PropertyValue value;
    value.vt = VT_LPWSTR;
    HRESULT result = SHStrDupW(text, &value.pwszVal);
    if (SUCCEEDED(result))
        result = store->SetValue(key, value);
    if (SUCCEEDED(result))
        result = store->Commit();
    return FAILED(result) ? result : S_OK;
}

HRESULT NPropertyStoreManager::GetPropertyStoreFromParsingName_Failed(const wchar_t*, IBindCtx*, GETPROPERTYSTOREFLAGS,
                                                                      const GUID&, void**)
{
    return MissingEntry();
}

HRESULT NPropertyStoreManager::CoerceToCanonicalValue_Failed(const PROPERTYKEY&, PROPVARIANT*)
{
    return MissingEntry();
}

HRESULT NPropertyStoreManager::FormatForDisplayAlloc_Failed(const PROPERTYKEY&, const PROPVARIANT&,
                                                            PROPDESC_FORMAT_FLAGS, wchar_t**)
{
    return MissingEntry();
}

HRESULT NPropertyStoreManager::GetPropertyKeyFromName_Failed(const wchar_t*, PROPERTYKEY*)
{
    return MissingEntry();
}

NPropertyStoreManager* NfxGetPropertyStoreManager()
{
    return nullptr;
}
