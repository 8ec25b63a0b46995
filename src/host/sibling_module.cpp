#include "host/sibling_module.h"

#include "base/lock.h"
#include "base/module.h"
#include "base/system_library.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

// Held while the core starts, so no other thread sees it half started; its own start may look services up.
CriticalSection s_csCore;
NIServiceCore* s_pCore = nullptr;

void ShowError(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
}

UniqueModule LoadModule()
{
    // By its full path: anyone can plant a file of this name in the current folder.
    const std::wstring path = BesideHostExecutable(L"Duza.ro");
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        MessageBoxA(nullptr, "'Duza.ro' is not exists in the same folder!", "WARNING", MB_OK);

    UniqueModule module(LoadLibraryW(path.c_str()));
    if (!module) {
        const DWORD error = GetLastError();
        ShowError("Failed LoadLibrary 'Duza.ro'! (ErrorCode=" + std::to_string(error) + ")");
    }
    return module;
}

NIServiceCore* CoreOf(HMODULE module)
{
    const auto getFunction = FindEntry<NGetFunction>(module, "GetFunction");
    if (!getFunction) {
        ShowError("'Duza.ro' is broken! There hasn't GetFunction()!");
        return nullptr;
    }

    const auto getServiceCore = reinterpret_cast<NGetServiceCore*>(getFunction("GetServiceCore"));
    if (!getServiceCore) {
        ShowError("'Duza.ro' is broken! Error in GetFunction()!");
        return nullptr;
    }

    NIServiceCore* core = nullptr;
    if (FAILED(getServiceCore(&core)) || !core) {
        ShowError("'Duza.ro' isn't return ServiceCore...");
        return nullptr;
    }
    return core;
}

template <class Service>
NServiceHolder* LookUp()
{
    const std::string name = std::string(Service::kName) + "@" NORVANE_SERVICE_DOMAIN;
    NComPtr<NIService> service;
    NfxQueryNamedService(service.ReleaseAndGetVoidAddress(), name.c_str());
    return NServiceHolder::Hold(std::move(service));
}

template <class Interface>
NComPtr<Interface> Convert(NServiceHolder* record)
{
    return NfxQueryInterface<Interface>(NServiceHolder::Take(record).Get());
}

} // namespace

void NfxLoadCoreModule()
{
    const ScopedLock lock(s_csCore);
    if (s_pCore)
        return;

    UniqueModule module = LoadModule();
    if (NIServiceCore* const core = module ? CoreOf(module.get()) : nullptr) {
        module.release();
        s_pCore = core;
        core->Start();
    }
}

NIServiceCore* ServiceCore()
{
    const ScopedLock lock(s_csCore);
    NfxLoadCoreModule();
    return s_pCore;
}

HRESULT NfxQueryNamedService(void** out, const char* name)
{
    *out = nullptr;
    NIServiceCore* const core = ServiceCore();
    if (!core)
        return E_FAIL;

    NComPtr<IUnknown> found;
    core->QueryService(name, core, found.ReleaseAndGetAddress());
    return found ? found->QueryInterface(NIService::kIid, out) : E_NOINTERFACE;
}

NComPtr<NIPropertyService> NfxQueryPropertyService(NServiceHolder* record)
{
    return Convert<NIPropertyService>(record);
}

NComPtr<NIDirectoryService> NfxQueryDirectoryService(NServiceHolder* record)
{
    return Convert<NIDirectoryService>(record);
}

NComPtr<NITranslatorService> NfxQueryTranslatorService(NServiceHolder* record)
{
    return Convert<NITranslatorService>(record);
}

NComPtr<NIWidgetService> NfxQueryWidgetService(NServiceHolder* record)
{
    return Convert<NIWidgetService>(record);
}

NComPtr<NIWidget> NfxQueryWidget(NServiceHolder* record)
{
    return Convert<NIWidget>(record);
}

std::wstring NfxGetValueText(NServiceHolder* record, const std::wstring& fallback)
{
    const NComPtr<IUnknown> value = NServiceHolder::Take(record);
    const wchar_t* text = nullptr;
    if (!value || FAILED(static_cast<NITextItem*>(value.Get())->GetText(&text)) || !text)
        return fallback;
    return text;
}

NComPtr<NIPropertyService> PropertyService()
{
    return NfxQueryPropertyService(LookUp<NIPropertyService>());
}

NComPtr<NIDirectoryService> DirectoryService()
{
    return NfxQueryDirectoryService(LookUp<NIDirectoryService>());
}

NComPtr<NITranslatorService> TranslatorService()
{
    return NfxQueryTranslatorService(LookUp<NITranslatorService>());
}

NComPtr<NIWidgetService> WidgetService()
{
    return NfxQueryWidgetService(LookUp<NIWidgetService>());
}

NComPtr<NIPluginService> PluginService()
{
    return Convert<NIPluginService>(LookUp<NIPluginService>());
}

std::optional<std::wstring> ReadProperty(NIPropertyService* properties, const wchar_t* key, ValuelessProperty valueless)
{
    NComPtr<NITextItem> value;
    if (!properties || FAILED(properties->Get(key, value.ReleaseAndGetAddress())) ||
        (!value && valueless == ValuelessProperty::Missing))
        return std::nullopt;
    return NfxGetValueText(NServiceHolder::Hold(std::move(value)), L"");
}

NResolvedPath::NResolvedPath(const wchar_t* path) : m_strPath(View(path)) {}

NResolvedPath::NResolvedPath(NIDirectoryService* directories, const wchar_t* key)
    : m_hrLookup(E_NOINTERFACE), m_pDirectories(NComPtr<NIDirectoryService>::Share(directories))
{
    NComPtr<NITextItem> item;
    if (directories)
        m_hrLookup = directories->GetPath(key, item.ReleaseAndGetAddress());
    if (!item)
        return;

    const wchar_t* text = nullptr;
    m_hrLookup = item->GetText(&text);
    m_strPath = View(text);
}

} // namespace norvane
