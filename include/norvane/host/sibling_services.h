#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

// The services of Duza.ro, the module beside the host executable. Its export `GetFunction` hands out
// `GetServiceCore`. A service is named by its `kName`, an at sign and the maker's domain. Every object handed out holds
// a reference for the caller. The installer's worker threads call these services too.

struct NIServiceCore : IDispatch {
    static constexpr GUID kIid = NfxGuid("E1A4739C-0D62-48B5-93F8-2C7B5E60D1A7");

    /// Null in `out` means that there is no such service.
    virtual HRESULT QueryService(const char* name, NIServiceCore* core, IUnknown** out) = 0;
    /// Called once, after the module was loaded.
    virtual void Start() = 0;
};

using NGetFunction = void*(const char* name);
using NGetServiceCore = HRESULT(NIServiceCore** out);

/// What every service answers.
struct NIService : IDispatch {
    static constexpr GUID kIid = NfxGuid("4D73D799-6646-4F5C-9C81-CD418EC0B422");
};

/// The value of a property, or the path of a directory key.
struct NITextItem : IDispatch {
    static constexpr GUID kIid = NfxGuid("3F8D5B16-C7E4-4029-B1A5-98D2067E4C3B");

    /// The text belongs to the item.
    virtual HRESULT GetText(const wchar_t** out) = 0;
};

/// Texts under dotted keys such as "app.product.name".
struct NIPropertyService : IDispatch {
    static constexpr GUID kIid = NfxGuid("E978A027-AE14-437C-9512-9EB6478F4E51");
    static constexpr char kName[] = "PropertyService";

    /// Fails for an unknown key.
    virtual HRESULT Get(const wchar_t* key, NITextItem** out) = 0;
    virtual HRESULT Remove(const wchar_t* key) = 0;
    virtual HRESULT Set(const wchar_t* key, const wchar_t* text) = 0;
};

/// Paths under keys such as "file.prefs.ini".
struct NIDirectoryService : IDispatch {
    static constexpr GUID kIid = NfxGuid("185D5CC1-3FBC-42CA-B202-127831798AD0");
    static constexpr char kName[] = "DirectoryService";

    virtual HRESULT GetPath(const wchar_t* key, NITextItem** out) = 0;
};

/// The texts that it hands out belong to the translator.
struct NITranslatorService : IDispatch {
    static constexpr GUID kIid = NfxGuid("7546DCAB-5CD5-47B8-8895-E15E13E7230F");
    static constexpr char kName[] = "TranslatorService";

    virtual HRESULT GetLanguage(const wchar_t** out) = 0;
    /// S_OK when there is a rendering.
    virtual HRESULT Translate(const wchar_t* text, const wchar_t** out) = 0;
};

struct NIWidgetValue : IDispatch {
    static constexpr GUID kIid = NfxGuid("A7526E0D-39B8-4F14-8C63-F1D74A09B25E");

    /// The type whose data is an HWND.
    static constexpr unsigned kWindowHandle = 0x10001;

    virtual HRESULT GetType(unsigned* out) = 0;
    virtual HRESULT GetData(void** out) = 0;
};

struct NIWidget : IDispatch {
    static constexpr GUID kIid = NfxGuid("808D6E10-C4DE-452C-90A5-50A5B29C37C3");

    virtual HRESULT GetValue(NIWidgetValue** out) = 0;
};

struct NIWidgetService : IDispatch {
    static constexpr GUID kIid = NfxGuid("1B531FC7-6F2A-43BB-8178-A4C20CAD7267");
    static constexpr char kName[] = "WidgetService";

    /// An object that answers NIWidget.
    virtual HRESULT GetWidget(const wchar_t* name, IUnknown** out) = 0;
};

struct NIPluginService : IDispatch {
    static constexpr GUID kIid = NfxGuid("132F0238-6142-4708-8FCB-E8C957357BAB");
    static constexpr char kName[] = "PluginService";

    /// Succeeds with an object when the plug-in with that module file name is built in.
    virtual HRESULT GetPlugin(const char* moduleName, NIServiceCore* core, IUnknown** out) = 0;
};
