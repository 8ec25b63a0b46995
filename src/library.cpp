#include <norvane/library.h>

#include <norvane/formats/setting_manager.h>
#include <norvane/gui/skin/frame_skin_manager.h>
#include <norvane/gui/theme/theme_manager.h>
#include <norvane/gui/window/gui_manager.h>
#include <norvane/text/string_id_manager.h>

#include "base/module.h"
#include "host/host_access.h"

#include <utility>

using namespace norvane;

namespace {

// Plain pointers: a host that exits without NfxTerminate() must not have its windows touched under the loader lock.
NStringIdManager* s_pStringIdManager = nullptr;
NGuiManager* s_pGuiManager = nullptr;
NThemeManager* s_pThemeManager = nullptr;
NSettingManager* s_pSettingManager = nullptr;
NFrameSkinManager* s_pFrameSkinManager = nullptr;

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
    s_pGuiManager = new NGuiManager;
    s_pThemeManager = new NThemeManager;
    s_pSettingManager = new NSettingManager;
    s_pFrameSkinManager = new NFrameSkinManager;

    if (s_pThemeManager)
        s_pThemeManager->Initialize();
    if (s_pFrameSkinManager)
        s_pFrameSkinManager->Initialize();
    return true;
}

bool NfxTerminate()
{
    if (s_pThemeManager)
        s_pThemeManager->Finalize();
    if (s_pFrameSkinManager)
        s_pFrameSkinManager->Finalize();

    Destroy(s_pStringIdManager);
    Destroy(s_pGuiManager);
    Destroy(s_pThemeManager);
    Destroy(s_pSettingManager);
    Destroy(s_pFrameSkinManager);

    SetHost(nullptr, nullptr);
    return true;
}

unsigned NfxGetLibVersion()
{
    return NORVANE_VERSION;
}

int NfxMessageBox(const wchar_t*, unsigned)
{
    return 0;
}

NStringIdManager* NfxGetStringIdManager()
{
    return s_pStringIdManager;
}

NGuiManager* NfxGetGuiManager()
{
    return s_pGuiManager;
}

NThemeManager* NfxGetThemeManager()
{
    return s_pThemeManager;
}

NSettingManager* NfxGetSettingManager()
{
    return s_pSettingManager;
}

NFrameSkinManager* NfxGetFrameSkinManager()
{
    return s_pFrameSkinManager;
}
