#pragma once

#include <norvane/host/sibling_services.h>

#include "base/service_holder.h"

#include <optional>
#include <string>

// The library's way to Duza.ro. Safe from any thread, also before NfxInit().

namespace norvane {

/// Loads the module from beside the host executable, unless it is loaded, and keeps it for the life of the process.
/// Tells the user in a message box what went wrong; the next lookup then tries again.
void NfxLoadCoreModule();

/// Null when the module cannot be loaded. No reference is added.
NIServiceCore* ServiceCore();

/// The service with the full name `name` as an NIService. E_FAIL without the module, E_NOINTERFACE without the service.
HRESULT NfxQueryNamedService(void** out, const char* name);

/// Each gives up one hold on `record`, which may be null.
NComPtr<NIPropertyService> NfxQueryPropertyService(NServiceHolder* record);
NComPtr<NIDirectoryService> NfxQueryDirectoryService(NServiceHolder* record);
NComPtr<NITranslatorService> NfxQueryTranslatorService(NServiceHolder* record);
NComPtr<NIWidgetService> NfxQueryWidgetService(NServiceHolder* record);
NComPtr<NIWidget> NfxQueryWidget(NServiceHolder* record);

/// The text of the NITextItem in `record`, or `fallback`. Gives up one hold on the record.
std::wstring NfxGetValueText(NServiceHolder* record, const std::wstring& fallback);

/// The services, looked up anew; empty when missing.
NComPtr<NIPropertyService> PropertyService();
NComPtr<NIDirectoryService> DirectoryService();
NComPtr<NITranslatorService> TranslatorService();
NComPtr<NIWidgetService> WidgetService();
NComPtr<NIPluginService> PluginService();

/// What a property counts as when the service finds it but hands out no value.
enum class ValuelessProperty { Empty, Missing };

/// Nothing when there is no service or no such property; the empty text when its value has none.
std::optional<std::wstring> ReadProperty(NIPropertyService* properties, const wchar_t* key,
                                         ValuelessProperty valueless = ValuelessProperty::Empty);

/// A path, given as it is or looked up in the directory service.
class NResolvedPath {
public:
    explicit NResolvedPath(const wchar_t* path);
    /// The text is empty when the lookup fails. `directories` may be null.
    NResolvedPath(NIDirectoryService* directories, const wchar_t* key);
    virtual ~NResolvedPath() = default;

    const std::wstring& Text() const { return m_strPath; }
    HRESULT Result() const { return m_hrLookup; }

private:
    std::wstring m_strPath;
    HRESULT m_hrLookup = S_OK;
    NComPtr<NIDirectoryService> m_pDirectories;
};

} // namespace norvane
