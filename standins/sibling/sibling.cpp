// The stand-in for Duza.ro: five services over tables that a test or the demo fills.

#include "sibling/sibling.h"

#include <norvane/base/holders.h>
#include <norvane/base/ref_counted.h>

#include "host/embedded.h"
#include "sibling/built_in_plugin.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace standin {
namespace {

using TextTable = std::map<std::wstring, std::wstring>;

struct State {
    std::set<std::string> withheld;
    std::set<std::wstring> valueless;
    TextTable properties = {
        {L"app.product.name", L"Brisvel"},
        {L"app.product.companyname", L"Norvane Inc."},
        {L"app.product.version", L"3.0.0"},
        {L"app.locale.displayname", L"Brisvel"},
    };
    TextTable paths;
    TextTable renderings;
    std::wstring language = L"english";
    HWND mainWindow = nullptr;
    std::map<std::string, NComPtr<IUnknown>> plugins;
};

std::recursive_mutex s_oLock;
State s_oState;

/// Holds the lock until the end of the statement, or of the scope when it is kept.
struct LockedState {
    State* operator->() const { return &s_oState; }
    std::scoped_lock<std::recursive_mutex> lock{s_oLock};
};

class TextItem : public NSingleBase<NITextItem> {
public:
    explicit TextItem(std::wstring text) : m_strText(std::move(text)) {}

    HRESULT GetText(const wchar_t** out) override
    {
        *out = m_strText.c_str();
        return S_OK;
    }

private:
    std::wstring m_strText;
};

HRESULT FindText(const TextTable& table, const wchar_t* key, NITextItem** out)
{
    const auto entry = table.find(key);
    *out = entry == table.end() ? nullptr : NfxCreate<TextItem>(entry->second);
    return *out ? S_OK : E_FAIL;
}

class WindowValue : public NSingleBase<NIWidgetValue> {
public:
    HRESULT GetType(unsigned* out) override
    {
        *out = kWindowHandle;
        return S_OK;
    }

    HRESULT GetData(void** out) override
    {
        *out = LockedState()->mainWindow;
        return S_OK;
    }
};

class WindowWidget : public NSingleBase<NIWidget> {
public:
    HRESULT GetValue(NIWidgetValue** out) override
    {
        *out = NfxCreate<WindowValue>();
        return S_OK;
    }
};

template <class Interface>
using NamedService = Embedded<Interface, NIService::kIid>;

class PropertyService : public NamedService<NIPropertyService> {
public:
    HRESULT Get(const wchar_t* key, NITextItem** out) override
    {
        const LockedState state;
        if (!state->valueless.contains(key))
            return FindText(state->properties, key, out);
        *out = nullptr;
        return S_OK;
    }

    HRESULT Remove(const wchar_t* key) override { return LockedState()->properties.erase(key) ? S_OK : S_FALSE; }

    HRESULT Set(const wchar_t* key, const wchar_t* text) override
    {
        const LockedState state;
        state->valueless.erase(key);
        state->properties[key] = text;
        return S_OK;
    }
};

class DirectoryService : public NamedService<NIDirectoryService> {
public:
    HRESULT GetPath(const wchar_t* key, NITextItem** out) override { return FindText(LockedState()->paths, key, out); }
};

class TranslatorService : public NamedService<NITranslatorService> {
public:
    HRESULT GetLanguage(const wchar_t** out) override
    {
        *out = Keep(LockedState()->language);
        return S_OK;
    }

    HRESULT Translate(const wchar_t* text, const wchar_t** out) override
    {
        const LockedState state;
        const auto entry = state->renderings.find(text);
        const bool found = entry != state->renderings.end();
        *out = Keep(found ? entry->second : text);
        return found ? S_OK : S_FALSE;
    }

private:
    const wchar_t* Keep(const std::wstring& text) { return m_setHandedOut.insert(text).first->c_str(); }

    std::set<std::wstring> m_setHandedOut;
};

class WidgetService : public NamedService<NIWidgetService> {
public:
    HRESULT GetWidget(const wchar_t* name, IUnknown** out) override
    {
        const bool exists = std::wstring_view(name) == L"MainWindow" && LockedState()->mainWindow;
        *out = exists ? NfxCreate<WindowWidget>() : nullptr;
        return exists ? S_OK : E_FAIL;
    }
};

class PluginService : public NamedService<NIPluginService> {
public:
    HRESULT GetPlugin(const char* moduleName, NIServiceCore*, IUnknown** out) override
    {
        if (std::string_view(moduleName) == kBuiltInPlugin) {
            *out = NfxCreate<EncodingPlugin>();
            return S_OK;
        }

        const LockedState state;
        const auto entry = state->plugins.find(moduleName);
        *out = entry == state->plugins.end() ? nullptr : NComPtr(entry->second).Detach();
        return *out ? S_OK : E_FAIL;
    }
};

class Core : public Embedded<NIServiceCore>, public Sibling {
public:
    HRESULT QueryService(const char* name, NIServiceCore*, IUnknown** out) override
    {
        *out = nullptr;
        for (const auto& [word, service] : m_mapServices) {
            if (word + "@" NORVANE_SERVICE_DOMAIN == name && !LockedState()->withheld.contains(word))
                *out = NComPtr<IUnknown>::Share(service).Detach();
        }
        return *out ? S_OK : E_NOINTERFACE;
    }

    void Start() override { ++m_nStarts; }

    void Reset() override
    {
        const LockedState lock;
        s_oState = {};
    }

    void Withhold(const char* service) override { LockedState()->withheld.insert(service); }
    NIPropertyService* Properties() override { return &m_oProperties; }

    const wchar_t* Property(const wchar_t* key) override
    {
        const LockedState state;
        const auto entry = state->properties.find(key);
        return entry == state->properties.end() ? nullptr : entry->second.c_str();
    }

    void SetValueless(const wchar_t* key) override { LockedState()->valueless.insert(key); }

    void SetPath(const wchar_t* key, const wchar_t* path) override { LockedState()->paths[key] = path; }
    void SetLanguage(const wchar_t* language) override { LockedState()->language = language; }
    void SetRendering(const wchar_t* text, const wchar_t* as) override { LockedState()->renderings[text] = as; }
    void SetMainWindow(HWND window) override { LockedState()->mainWindow = window; }

    void AddPlugin(const char* moduleName, IUnknown* plugin) override
    {
        LockedState()->plugins[moduleName] = NComPtr<IUnknown>::Share(plugin);
    }

    int TimesStarted() override { return m_nStarts; }

    int OpenReferences() override
    {
        int references = 0;
        for (const auto& [word, service] : m_mapServices)
            references += ReferencesTo(service);
        return references;
    }

private:
    PropertyService m_oProperties;
    DirectoryService m_oDirectories;
    TranslatorService m_oTranslator;
    WidgetService m_oWidgets;
    PluginService m_oPlugins;
    const std::map<std::string, IUnknown*> m_mapServices = {
        {NIPropertyService::kName, &m_oProperties},   {NIDirectoryService::kName, &m_oDirectories},
        {NITranslatorService::kName, &m_oTranslator}, {NIWidgetService::kName, &m_oWidgets},
        {NIPluginService::kName, &m_oPlugins},
    };
    int m_nStarts = 0;
} s_oCore;

bool HasFault(std::string_view fault)
{
    const char* const wanted = std::getenv("DUZA_FAULT");
    return wanted && fault == wanted;
}

HRESULT GetServiceCore(NIServiceCore** out)
{
    return HasFault("core") ? E_FAIL : s_oCore.QueryInterface(NIServiceCore::kIid, reinterpret_cast<void**>(out));
}

Sibling* GetSibling()
{
    return &s_oCore;
}

} // namespace
} // namespace standin

extern "C" __attribute__((dllexport)) void* GetFunction(const char* name)
{
    using namespace standin;
    if (std::string_view(name) == "GetServiceCore" && !HasFault("function"))
        return reinterpret_cast<void*>(GetServiceCore);
    if (std::string_view(name) == "GetSibling")
        return reinterpret_cast<void*>(GetSibling);
    return nullptr;
}
