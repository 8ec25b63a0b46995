#pragma once

#include <norvane/base/holders.h>
#include <norvane/host/client.h>
#include <norvane/host/skin.h>

#include <optional>
#include <string>

// The library's way to the host. Everything here answers null or nothing when there is no host.

namespace norvane {

void SetHost(NIClient* client, NIMemory* memory);

/// Changes with every SetHost(), so that what was kept from one host is not used after it has gone.
unsigned HostGeneration();

HINSTANCE HostInstance();
HWND HostMainWindow();

/// The path of a HostFolder, ending in a separator. Never empty, so a name appended to it is never relative.
std::optional<std::wstring> HostFolderPath(unsigned folder);

/// A service of the host, asked for anew.
template <class Service>
NComPtr<Service> HostService()
{
    void* service = nullptr;
    NIClient* const client = NfxGetClient();
    if (!client || FAILED(client->QueryService(Service::kIid, &service)))
        return {};
    return NComPtr<Service>(static_cast<Service*>(service));
}

/// An interface that is asked from a service of the host, such as NIMenuSkin from NISkinService.
template <class Interface, class Service = NISkinService>
NComPtr<Interface> HostInterface()
{
    return NfxQueryInterface<Interface>(HostService<Service>().Get());
}

/// What `Ask` yields, asked for until it is there and then kept without a reference: the host keeps its services alive.
/// For drawing code, on the main thread.
template <auto Ask>
auto* Kept()
{
    static decltype(Ask().Get()) kept = nullptr;
    static unsigned generation = 0;
    if (!kept || generation != HostGeneration()) {
        kept = Ask().Get();
        generation = HostGeneration();
    }
    return kept;
}

template <class Service>
Service* KeptService()
{
    return Kept<HostService<Service>>();
}

template <class Interface, class Service = NISkinService>
Interface* KeptInterface()
{
    return Kept<HostInterface<Interface, Service>>();
}

/// A SkinColor, or the system colour `fallback` when the host has no colours.
COLORREF SkinColorOr(int index, int fallback);

} // namespace norvane
