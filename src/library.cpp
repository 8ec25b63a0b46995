#include <norvane/library.h>

#include <norvane/text/string_id_manager.h>

#include "base/module.h"
#include "host/host_access.h"

#include <utility>

using namespace norvane;

namespace {

constexpr unsigned kLibraryVersion = 101;

// Plain pointers: a host that exits without NfxTerminate() must not have its windows touched under the loader lock.
NStringIdManager* s_pStringIdManager = nullptr;

/// A manager's getter answers null from the moment its destruction begins.
template <class Manager>
void Destroy(Manager*& manager)
{
    delete std::exchange(manager, nullptr);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetLibraryInstance(module);
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

bool NfxInit(NIClient* client, NIMemory* memory)
{
    SetHost(client, memory);

    s_pStringIdManager = new NStringIdManager;
    return true;
}

bool NfxTerminate()
{
    Destroy(s_pStringIdManager);

    SetHost(nullptr, nullptr);
    return true;
}

unsigned NfxGetLibVersion()
{
    return kLibraryVersion;
}

int NfxMessageBox(const wchar_t*, unsigned)
{
    return 0;
}

NStringIdManager* NfxGetStringIdManager()
{
    return s_pStringIdManager;
}
