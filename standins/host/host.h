#pragma once

#include <norvane/core/std_memory_manager.h>
#include <norvane/host/client.h>
#include <norvane/host/services.h>

#include "host/bars.h"
#include "host/frame_skin.h"
#include "host/gdi_resources.h"
#include "host/menu_skin.h"
#include "host/skin.h"
#include "host/ui_services.h"
#include "sibling/sibling.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace standin {

class OptionService : public Service<NIOptionService> {
public:
    using Service::Service;

    std::map<unsigned, unsigned> values = {{HostOption::PopupMenuIcons, 1}};

    unsigned GetOption(unsigned option) override { return values[option]; }
};

/// Runs each call from the message loop of the thread that made the service.
class MainThreadService : public Service<NIMainThreadService> {
public:
    explicit MainThreadService(Offers& offers);
    MainThreadService(const MainThreadService&) = delete;
    ~MainThreadService() override;

    HRESULT Run(void (*function)(void*), void* argument) override;

private:
    HWND m_hWnd;
};

/// Loads the stand-in Duza.ro from beside the executable.
Sibling& LoadSibling();

/// A host for the library, which is started while this object lives. Its public fields steer it, and record what it
/// was asked to do.
class Host : public Embedded<NIClient> {
public:
    /// Lays the host's folders out under `root`, without creating them.
    explicit Host(const std::filesystem::path& root);
    Host(const Host&) = delete;
    ~Host() override;

    HINSTANCE GetInstance() override { return GetModuleHandleW(nullptr); }
    HWND GetMainWindow() override { return mainWindow; }
    HRESULT CreateObject(REFIID id, void** out) override;
    HRESULT QueryService(REFIID id, void** out) override { return offers.Query(id, out); }
    bool GetFolderPath(unsigned folder, wchar_t** out) override;
    IUnknown* OpenAddress(const wchar_t* target, const wchar_t* address, int flag) override;
    void ShowStatusText(const wchar_t* text) override;
    void GetSplitterLimits(int* left, int* top, int* right, int* bottom) override;
    bool IsDropDownShown() override { return dropDownShown; }
    bool IsMenuBar3D() override { return menuBar3D; }
    bool UseFileCache() override { return useFileCache; }

    /// Oldest first. Worker threads add to them.
    std::vector<std::wstring> StatusTexts();

    HWND mainWindow = nullptr;
    /// By HostFolder. Erase one to withhold it.
    std::map<unsigned, std::filesystem::path> folders;
    NRect splitterLimits{0, 0, SHRT_MAX, SHRT_MAX};
    bool dropDownShown = true;
    bool menuBar3D = true;
    bool useFileCache = false;
    bool createsObjects = true;
    std::vector<std::wstring> openedAddresses;

    Sibling& sibling = LoadSibling();
    Offers offers;
    DrawLog drawn;
    ImageList glyphs{drawn};

    OptionService options{offers};
    MainThreadService mainThread{offers};
    HostUi ui{offers};
    Preferences preferences{offers};
    StatusBarService statusBar{offers};
    GdiResources gdi{offers, glyphs};
    ImageRenderer renderer{offers, glyphs, drawn};
    Skin skin{offers, drawn};
    SkinEx skinEx{offers, drawn};
    ButtonSkin buttonSkin{offers};
    SkinColors skinColors{offers};
    FrameSkin frameSkin{offers, drawn};
    MenuSkin menuSkin{offers, drawn};
    ColorManager menuColors{offers};

private:
    NStdMemoryManager m_oMemory;
    std::mutex m_oStatusLock;
    std::vector<std::wstring> m_vecStatusTexts;
};

} // namespace standin
