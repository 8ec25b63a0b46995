#include "host/host_access.h"

#include <norvane/host/services.h>

#include <atomic>

using namespace norvane;

namespace {

std::atomic<NIClient*> s_pClient = nullptr;
std::atomic<NIMemory*> s_pMemory = nullptr;
std::atomic<unsigned> s_nMainThreadId = 0;
unsigned s_nGeneration = 0;

std::optional<COLORREF> HostSkinColor(int index)
{
    const auto skin = HostService<NISkinService>();
    const auto colors = NfxQueryInterface<NISkinColors>(skin.Get());
    return colors ? std::optional(colors->GetColor(index)) : std::nullopt;
}

} // namespace

NIClient* NfxGetClient()
{
    return s_pClient;
}

NIMemory* NfxGetMemory()
{
    return s_pMemory;
}

void _NfxSetMainThreadId(unsigned id)
{
    s_nMainThreadId = id;
}

unsigned NfxGetMainThreadId()
{
    return s_nMainThreadId;
}

COLORREF NfxGetColor(int index)
{
    return HostSkinColor(index).value_or(0);
}

void NfxThreadSafeFunction::ExecInMainThread(void (*function)(void*), void* argument)
{
    if (const auto service = HostService<NIMainThreadService>())
        service->Run(function, argument);
}

namespace norvane {

void SetHost(NIClient* client, NIMemory* memory)
{
    s_pClient = client;
    s_pMemory = memory;
    ++s_nGeneration;
}

unsigned HostGeneration()
{
    return s_nGeneration;
}

HINSTANCE HostInstance()
{
    NIClient* const client = NfxGetClient();
    return client ? client->GetInstance() : nullptr;
}

HWND HostMainWindow()
{
    NIClient* const client = NfxGetClient();
    return client ? client->GetMainWindow() : nullptr;
}

std::optional<std::wstring> HostFolderPath(unsigned folder)
{
    NAllocString path;
    NIClient* const client = NfxGetClient();
    if (!client || !client->GetFolderPath(folder, path.ReleaseAndGetAddress()) || !*path.c_str())
        return std::nullopt;
    return path.c_str();
}

COLORREF SkinColorOr(int index, int fallback)
{
    return HostSkinColor(index).value_or(GetSysColor(fallback));
}

} // namespace norvane
