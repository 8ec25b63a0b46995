#include <norvane/plugin/plugin.h>

#include "base/no_throw.h"
#include "base/system_library.h"
#include "host/sibling_module.h"
#include "text/encoding.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

NComPtr<NIPlugin> BuiltInPlugin(std::wstring_view path)
{
    const NComPtr<NIPluginService> service = PluginService();
    if (!service)
        return {};

    const std::string name = Encode(path.substr(path.rfind(L'\\') + 1), CP_ACP);
    NComPtr<IUnknown> object;
    if (FAILED(service->GetPlugin(name.c_str(), ServiceCore(), object.ReleaseAndGetAddress())))
        return {};
    return NfxQueryInterface<NIPlugin>(object.Get());
}

/// One more hold on a loaded module. By its address, because its path may lead elsewhere by now.
HMODULE HoldAgain(HMODULE module)
{
    HMODULE held = nullptr;
    if (module)
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const wchar_t*>(module), &held);
    return held;
}

} // namespace

NPlugin::NPlugin() = default;

NPlugin::NPlugin(const NPlugin& other)
    : m_pPlugin(other.m_pPlugin), m_strPath(other.m_strPath), m_hModule(HoldAgain(other.m_hModule))
{}

NPlugin& NPlugin::operator=(const NPlugin& other)
{
    NPlugin copy(other);
    std::swap(m_pPlugin, copy.m_pPlugin);
    std::swap(m_strPath, copy.m_strPath);
    std::swap(m_hModule, copy.m_hModule);
    return *this;
}

NPlugin::~NPlugin()
{
    Unload();
}

bool NPlugin::Load(const wchar_t* path)
{
    // Copied first: the caller's text may live in the module that is about to go.
    const NString wanted(path);
    Unload();

    m_pPlugin = NoThrow([&] { return BuiltInPlugin(View(wanted)); });
    if (m_pPlugin)
        return true;

    m_hModule = LoadLibraryW(wanted.c_str());
    if (!IsPlugin()) {
        // Freeing the module runs its code, which may leave an error of its own.
        const DWORD reason = GetLastError();
        Unload();
        SetLastError(reason);
        return false;
    }
    m_strPath = wanted;
    return true;
}

bool NPlugin::Unload()
{
    // The object goes while its code is still there.
    m_pPlugin.Reset();
    m_strPath = L"";
    const UniqueModule module(std::exchange(m_hModule, nullptr));
    return module != nullptr;
}

bool NPlugin::IsLoaded() const
{
    return m_hModule != nullptr;
}

NIPlugin* NPlugin::GetPluginInterface()
{
    return NComPtr(m_pPlugin).Detach();
}

bool NPlugin::InitializePlugin()
{
    return m_pPlugin && m_pPlugin->InitializePlugin();
}

bool NPlugin::FinalizePlugin()
{
    return m_pPlugin && m_pPlugin->FinalizePlugin();
}

IUnknown* NPlugin::CreateInstance()
{
    return nullptr;
}

bool NPlugin::IsPlugin()
{
    if (!m_hModule)
        return false;
    if (m_pPlugin)
        return true;

    NPluginFactory* const create = FindEntry<NPluginFactory>(m_hModule, "NPI_CreateInstance");
    if (!create) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return false;
    }
    NComPtr<IUnknown> object(create(NfxGetClient()));
    if (!object) {
        SetLastError(ERROR_DLL_INIT_FAILED);
        return false;
    }
    const HRESULT found = object->QueryInterface(NIPlugin::kIid, m_pPlugin.ReleaseAndGetVoidAddress());
    // The object goes first, since its Release() may leave an error of its own.
    object.Reset();
    if (found == S_OK && m_pPlugin)
        return true;
    SetLastError(FAILED(found) ? found : E_NOINTERFACE);
    return false;
}
