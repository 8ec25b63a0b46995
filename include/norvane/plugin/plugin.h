#pragma once

#include <norvane/base/holders.h>
#include <norvane/host/client.h>
#include <norvane/host/plugin_interface.h>
#include <norvane/text/string.h>

/// `NPI_CreateInstance`, which every plug-in module exports: a new object that answers NIPlugin, with one reference
/// for the caller, or null.
using NPluginFactory = IUnknown*(NIClient* client);

/// `NPI_PostInstall` and `NPI_PreUninstall`, which a module may export for the installer. False fails that step.
using NPluginInstallStep = bool(const wchar_t* hostPath, const wchar_t* profileRoot);

/// Loads one plug-in and holds it. Main thread only. A host and its plug-in meet in this order (examples/host.cpp and
/// examples/button.cpp show both sides):
///
/// 1. Load(), once NfxInit() has started the library: the module's NPI_CreateInstance() makes the plug-in's object for
///    the NIClient given to NfxInit(), or Duza.ro hands out one that it has built in.
/// 2. InitializePlugin(): the plug-in makes what it contributes. When it answers false, the host unloads it without
///    FinalizePlugin().
/// 3. The host asks the object from GetPluginInterface() for each contribution with QueryInterface(): NIActionData2 for
///    an action, NIToolBarButtonData for a toolbar button, NIStatusBarItemData4 for a status-bar pane; E_NOINTERFACE
///    means that there is none. Each answer holds a reference of the host's own. A button names its action with
///    GetActionName(), and a toolbar sends the button's GetCommandID() as the command of a click.
/// 4. While it runs, the host has an action fill in an NCmdUI with OnUpdateUI() before it shows the action, and calls
///    Execute() when the user chooses it. Every text that a record hands out through a `wchar_t**` is a copy on the
///    library's heap, which the host frees with NfxFree().
/// 5. The host releases all that it got from the plug-in, the object too, and calls FinalizePlugin(), in which the
///    plug-in drops its own contributions; then Unload() or the destructor releases the object and frees the module.
///    A record still held after that would call into code that is gone.
class NORVANE_API NPlugin : public NHeapObject {
public:
    NPlugin();
    /// A copy has a hold of its own on the same plug-in object and module.
    NPlugin(const NPlugin& other);
    NPlugin& operator=(const NPlugin& other);
    virtual ~NPlugin();

    /// Unloads what is held. Then takes the plug-in that Duza.ro has built in under the file name of `path`, or else
    /// loads the module. On failure nothing is held, and GetLastError() says why: the error of LoadLibraryW(),
    /// ERROR_PROC_NOT_FOUND for a module without NPI_CreateInstance, ERROR_DLL_INIT_FAILED when that makes no object,
    /// and the error of the object's QueryInterface() when it is no NIPlugin (E_NOINTERFACE for a success other than
    /// S_OK).
    bool Load(const wchar_t* path);

    /// True when a module was freed, so false for a built-in plug-in.
    bool Unload();
    /// Whether a module is held, so false for a built-in plug-in.
    bool IsLoaded() const;

    /// With a reference for the caller, or null.
    NIPlugin* GetPluginInterface();

    /// What the plug-in answers; false without one.
    bool InitializePlugin();
    bool FinalizePlugin();

    /// Always null.
    IUnknown* CreateInstance();

protected:
    /// Has the module make its plug-in object, unless that is held already. On failure the last error is as Load()
    /// leaves it.
    bool IsPlugin();

    NComPtr<NIPlugin> m_pPlugin;
    /// Empty for a built-in plug-in.
    NString m_strPath;
    HMODULE m_hModule = nullptr;
};
