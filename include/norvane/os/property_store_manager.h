#pragma once

#include <norvane/base/memory.h>

#include <propsys.h>

/// The properties of files, through the Windows property system. Where that is missing, every operation answers
/// E_NOTIMPL with 0xE0000001 as the last error. COM must be initialised on the calling thread.
class NORVANE_API NPropertyStoreManager : public NHeapObject {
public:
    /// The class has no state, so these four do nothing.
    NPropertyStoreManager();
    ~NPropertyStoreManager();
    static void Initialize();
    static void Finalize();

    /// The Windows functions of these names.
    static HRESULT GetPropertyStoreFromParsingName(const wchar_t* path, IBindCtx* context, GETPROPERTYSTOREFLAGS flags,
                                                   const GUID& id, void** out);
    static HRESULT CoerceToCanonicalValue(const PROPERTYKEY& key, PROPVARIANT* value);
    static HRESULT FormatForDisplayAlloc(const PROPERTYKEY& key, const PROPVARIANT& value, PROPDESC_FORMAT_FLAGS flags,
                                         wchar_t** text);
    static HRESULT GetPropertyKeyFromName(const wchar_t* name, PROPERTYKEY* key);

    /// Expands the environment variables in `path`; E_FAIL when the result is longer than MAX_PATH allows.
    static HRESULT GetPropertyStore(const wchar_t* path, GETPROPERTYSTOREFLAGS flags, IPropertyStore** store);

    /// 1 when the property is displayed as exactly `text`; 0 otherwise, and on failure.
    static int IsPropertyValue(const wchar_t* path, const wchar_t* text, const PROPERTYKEY& key);
    static HRESULT SetPropertyValue(const wchar_t* path, const wchar_t* text, const PROPERTYKEY& key);

protected:
    /// What stands in for a missing function.
    static HRESULT WINAPI GetPropertyStoreFromParsingName_Failed(const wchar_t* path, IBindCtx* context,
                                                                 GETPROPERTYSTOREFLAGS flags, const GUID& id,
                                                                 void** out);
    static HRESULT WINAPI CoerceToCanonicalValue_Failed(const PROPERTYKEY& key, PROPVARIANT* value);
    static HRESULT WINAPI FormatForDisplayAlloc_Failed(const PROPERTYKEY& key, const PROPVARIANT& value,
                                                       PROPDESC_FORMAT_FLAGS flags, wchar_t** text);
    static HRESULT WINAPI GetPropertyKeyFromName_Failed(const wchar_t* name, PROPERTYKEY* key);
};

/// Always null: the operations are static.
NORVANE_API NPropertyStoreManager* NfxGetPropertyStoreManager();
