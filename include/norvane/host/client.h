#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

/// The folders that NIClient::GetFolderPath() is asked for.
namespace HostFolder {
enum : unsigned {
    Program = 1,
    Skin = 3,
    UserSetting = 5,
    /// Resource files are searched for in these four, in this order.
    UserResources = 6,
    UserResourcesFallback = 21,
    SharedResources = 9,
    SharedResourcesFallback = 22,
    /// Holds "plugins.ini".
    PluginList = 7,
    Styles = 16,
    Skins = 17,
    Data = 23,
    InstalledDefinitions = 24,
    Staging = 25,
    ResourceRoot = 32,
    SecondInstallRoot = 39,
    MenuFragments = 49,
};
}

/// The host, as the library and the plug-ins see it. The installer's worker threads call it too.
struct NIClient : IDispatch {
    static constexpr GUID kIid = NfxGuid("5E0B7C52-3A1D-4F86-9B47-6D2C81E4A9F0");

    virtual HINSTANCE GetInstance() = 0;
    /// May be null.
    virtual HWND GetMainWindow() = 0;

    /// A new object with that interface, holding one reference, or null.
    virtual HRESULT CreateObject(REFIID id, void** out) = 0;

    /// The service with one reference, or null. The host keeps its services alive until NfxTerminate().
    virtual HRESULT QueryService(REFIID id, void** out) = 0;

    /// The path of a HostFolder, ending in a separator, for the caller to free with NfxFree().
    virtual bool GetFolderPath(unsigned folder, wchar_t** out) = 0;

    /// Answers the view that shows the address, with a reference for the caller, or null.
    virtual IUnknown* OpenAddress(const wchar_t* target, const wchar_t* address, int flag) = 0;

    virtual void ShowStatusText(const wchar_t* text) = 0;

    /// How far a splitter may be dragged, in screen coordinates.
    virtual void GetSplitterLimits(int* left, int* top, int* right, int* bottom) = 0;

    /// Whether the toolbars that hide their drop-down arrows show them now.
    virtual bool IsDropDownShown() = 0;
    virtual bool IsMenuBar3D() = 0;
    virtual bool UseFileCache() = 0;
};

/// The host's allocator. The library keeps it for the plug-ins and never calls it.
struct NIMemory {
    virtual void* Alloc(unsigned size) = 0;
    virtual void Free(void* block) = 0;
    virtual void* DebugAlloc(unsigned size, const wchar_t* file, unsigned line) = 0;
    virtual void DebugFree(void* block) = 0;
};

/// What NfxInit() was given; null before it and after NfxTerminate(). No reference is added.
NORVANE_API NIClient* NfxGetClient();
NORVANE_API NIMemory* NfxGetMemory();

/// The host names its main thread; the id is 0 until it has.
NORVANE_API void _NfxSetMainThreadId(unsigned id);
NORVANE_API unsigned NfxGetMainThreadId();
