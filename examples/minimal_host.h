#pragma once

// A host that offers nothing: no services, no objects, no folders. The library then takes its fallbacks, which is
// enough to try it out. A browser answers these with its skin, its folders and its own objects.

#include <norvane/norvane.h>

struct MinimalHost : NSingleBase<NIClient> {
    HINSTANCE GetInstance() override { return GetModuleHandleW(nullptr); }
    HWND GetMainWindow() override { return nullptr; }
    HRESULT CreateObject(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT QueryService(REFIID, void**) override { return E_NOINTERFACE; }
    bool GetFolderPath(unsigned, wchar_t**) override { return false; }
    IUnknown* OpenAddress(const wchar_t*, const wchar_t*, int) override { return nullptr; }
    void ShowStatusText(const wchar_t*) override {}
    void GetSplitterLimits(int*, int*, int*, int*) override {}
    bool IsDropDownShown() override { return true; }
    bool IsMenuBar3D() override { return false; }
    bool UseFileCache() override { return false; }
};
