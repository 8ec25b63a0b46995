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

/// Loads one plug-in and holds it. The host calls InitializePlugin() after Load(), and FinalizePlugin() before
/// Unload(); by then it must have released all that it got from the plug-in. Main thread only.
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
