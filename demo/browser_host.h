#pragma once

#include <norvane/norvane.h>

#include "host/host.h"

namespace demo {

/// The three tiers in which the library draws.
enum class Look { Skin, VisualStyles, Classic };

/// What the main window is sent by its parts and by the host.
namespace AppMessage {
enum : UINT {
    /// The host has a new status text.
    StatusText = WM_APP + 0x100,
    /// The host has been asked to open an address.
    OpenAddress,
    StatusBarClick,
    /// wParam is the width that the user wants.
    SidebarWidth,
    /// wParam is the command of a toolbar button, and lParam points to the NPoint on the screen for its menu.
    DropDown,
};
}

/// The stand-in's resources with a smooth font. Under Wine the usual one is a bitmap font at this size.
class SmoothResources : public standin::GdiResources {
public:
    SmoothResources(standin::Offers& offers, standin::ImageList& glyphs);

    const HFONT* GetUiFont() override { return &m_hFont; }

private:
    NFontHolder m_oFont;
    HFONT m_hFont;
};

/// The stand-in host, tied to a main window and able to change its look.
class BrowserHost : public standin::Host {
public:
    explicit BrowserHost(const std::filesystem::path& productFolder);

    IUnknown* OpenAddress(const wchar_t* target, const wchar_t* address, int flag) override;
    void ShowStatusText(const wchar_t* text) override;

    void Open(const std::wstring& address) { OpenAddress(L"auto", address.c_str(), 0); }
    /// Has the main window run a command, once the current message is dealt with.
    void PostCommand(UINT command) const { PostMessageW(mainWindow, WM_COMMAND, command, 0); }

    Look GetLook() const { return m_eLook; }
    /// Changes what the library is told. The windows that exist are their owner's to refresh.
    void SetLook(Look look);

    COLORREF ChromeColor() const;
    COLORREF PageColor() const;
    HFONT UiFont() { return *m_oResources.GetUiFont(); }
    void GiveUiFont(HWND window) { SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE); }

    const std::filesystem::path root;
    NFontHolder titleFont;
    NFontHolder headingFont;
    standin::ImageList dimGlyphs{drawn, standin::Palette::DimText};

private:
    /// Takes the place of `gdi` among the offers.
    SmoothResources m_oResources{offers, glyphs};
    Look m_eLook = Look::Skin;
    const std::map<int, COLORREF> m_mapSkinColors = skinColors.colors;
    const std::map<int, COLORREF> m_mapMenuColors = menuColors.colors;
};

/// The program's own icon, which lasts as long as the program.
HICON ProgramIcon(int size);

} // namespace demo
