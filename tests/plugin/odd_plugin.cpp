// A module that misbehaves as the environment variable ODD_PLUGIN says.

#include <norvane/base/ref_counted.h>
#include <norvane/host/client.h>
#include <norvane/host/plugin_interface.h>

#include <string_view>

namespace {

bool HasFault(std::string_view fault)
{
    char wanted[32] = "";
    GetEnvironmentVariableA("ODD_PLUGIN", wanted, sizeof wanted);
    return fault == wanted;
}

class OddPlugin : public NSingleBase<NIPlugin> {
public:
    explicit OddPlugin(NIClient* client) : m_pClient(client) {}
    ~OddPlugin() override
    {
        m_pClient->ShowStatusText(L"destroyed");
        // As any clean-up may, and so must not hide why the module was refused.
        SetLastError(ERROR_SUCCESS);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        const HRESULT result = NRefCounted::QueryInterface(HasFault("no interface") ? kIidDispatch : id, out);
        return HasFault("half success") ? S_FALSE : result;
    }

    ULONG STDMETHODCALLTYPE Release() override
    {
        if (HasFault("faulting release"))
            *static_cast<volatile int*>(m_pNowhere) = 0;
        return NRefCounted::Release();
    }

    bool InitializePlugin() override { return true; }
    bool FinalizePlugin() override { return false; }

private:
    NIClient* m_pClient;
    int* m_pNowhere = nullptr;
};

/// What NPI_PostInstall and NPI_PreUninstall do. A fault there takes down the process that calls them.
bool RunInstallStep()
{
    if (HasFault("crashing install step")) {
        int* volatile nowhere = nullptr;
        *nowhere = 0;
    }
    return true;
}

} // namespace

// Its unloading, too, leaves an error of its own.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_DETACH)
        SetLastError(ERROR_SUCCESS);
    return reason != DLL_PROCESS_ATTACH || !HasFault("refusing to load");
}

extern "C" __declspec(dllexport) IUnknown* NPI_CreateInstance(NIClient* client)
{
    return HasFault("no object") ? nullptr : NfxCreate<OddPlugin>(client);
}

extern "C" __declspec(dllexport) bool NPI_PostInstall(const wchar_t*, const wchar_t*)
{
    return RunInstallStep();
}

extern "C" __declspec(dllexport) bool NPI_PreUninstall(const wchar_t*, const wchar_t*)
{
    return RunInstallStep();
}
