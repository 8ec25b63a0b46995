#pragma once

#include <norvane/host/sibling_services.h>

namespace standin {

/// The module name under which Duza.ro has a plug-in of its own.
constexpr char kBuiltInPlugin[] = "Encoding.fx";

/// Steers the stand-in Duza.ro, whose GetFunction() hands out a function "GetSibling" that answers this.
///
/// The environment variable DUZA_FAULT breaks the module: "function" hides GetServiceCore, "core" makes it fail.
struct Sibling {
    /// Back to all five services, the product's properties, the language "english" and nothing else.
    virtual void Reset() = 0;

    /// `service` is the `kName` of its interface.
    virtual void Withhold(const char* service) = 0;

    /// The property service itself, also while it is withheld. No reference is added.
    virtual NIPropertyService* Properties() = 0;
    /// Null when there is no such property. Valid until it changes.
    virtual const wchar_t* Property(const wchar_t* key) = 0;
    /// Makes the property service find `key` and hand out no value, until the key is set.
    virtual void SetValueless(const wchar_t* key) = 0;

    virtual void SetPath(const wchar_t* key, const wchar_t* path) = 0;
    virtual void SetLanguage(const wchar_t* language) = 0;
    /// A text without a rendering is answered with S_FALSE and itself.
    virtual void SetRendering(const wchar_t* text, const wchar_t* rendering) = 0;
    /// The window behind the widget "MainWindow"; null takes the widget away.
    virtual void SetMainWindow(HWND window) = 0;
    /// Takes a reference to `plugin`.
    virtual void AddPlugin(const char* moduleName, IUnknown* plugin) = 0;

    virtual int TimesStarted() = 0;
    /// The references to the services that callers hold.
    virtual int OpenReferences() = 0;
};

} // namespace standin
