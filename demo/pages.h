#pragma once

#include "panel.h"
#include "plugins.h"

#include <functional>

namespace demo {

constexpr wchar_t kWelcomeAddress[] = L"brisvel:welcome";
constexpr wchar_t kControlsAddress[] = L"brisvel:controls";
constexpr wchar_t kExtensionsAddress[] = L"brisvel:extensions";
constexpr wchar_t kMakerAddress[] = L"https://www.norvane.example/";

struct Destination {
    const wchar_t* address;
    const wchar_t* title;
    int glyph;
};

/// What the sidebar and the address box offer.
constexpr Destination kDestinations[] = {
    {kWelcomeAddress, L"Welcome", standin::Glyph::Home},
    {kControlsAddress, L"Controls", standin::Glyph::Page},
    {kExtensionsAddress, L"Extensions", standin::Glyph::Plug},
    {kMakerAddress, L"Norvane", standin::Glyph::Globe},
    {L"https://www.norvane.example/brisvel/", L"Brisvel on the web", standin::Glyph::Globe},
};

/// The address itself when it is no Destination.
std::wstring TitleOf(const std::wstring& address);

/// What stands in the place of a web page: a title, painted texts and controls.
class Page : public Panel {
public:
    using Panel::Panel;

    /// Catches up with the look and with what the page shows.
    virtual void Refresh() {}

protected:
    static constexpr int kMargin = 32;
    static constexpr int kContentTop = 104;
    static constexpr int kContentWidth = 640;
    static constexpr int kButtonHeight = 28;

    enum class Style { Title, Heading, Body };

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintBackground(HDC dc, const NRect& client) override;

    virtual void PaintContent(HDC dc) = 0;
    /// A button whose id is a Command has the main window run it.
    virtual void OnCommand(WPARAM wParam, HWND control);

    void PaintText(HDC dc, NPoint origin, const std::wstring& text, Style style);
    void PaintTitle(HDC dc, const std::wstring& title, const std::wstring& subtitle);
    /// Cards stand below each other, counted by `row`, and have room for a button at their right.
    void PaintCard(HDC dc, int row, int glyph, const std::wstring& heading, const std::wstring& text);
    static NRect CardButtonRect(int row);

    template <class Button>
    void AddButton(Button& button, const wchar_t* title, NRect rect, unsigned id)
    {
        button.Create(title, kChildStyle | WS_TABSTOP | BS_OWNERDRAW, &rect, m_hWnd, id);
        button.SetFont(m_oHost.UiFont(), false);
        m_mapButtonPainters[id] = [&button, id](DRAWITEMSTRUCT* item) { return button.DrawItem(id, item); };
    }

private:
    static NRect CardRect(int row);

    std::map<unsigned, std::function<bool(DRAWITEMSTRUCT*)>> m_mapButtonPainters;
};

class WelcomePage : public Page {
public:
    using Page::Page;

protected:
    void CreateControls() override;
    void PaintContent(HDC dc) override;

private:
    std::list<NButton> m_lstButtons;
};

class ExtensionsPage : public Page {
public:
    ExtensionsPage(BrowserHost& host, const Plugins& plugins) : Page(host), m_oPlugins(plugins) {}

    void Refresh() override;

protected:
    void CreateControls() override;
    void PaintContent(HDC dc) override;

private:
    const Plugins& m_oPlugins;
    NButton m_oInstall;
    NButton m_oUninstall;
    NButton m_oRestart;
};

/// For every address on the web.
class NoEnginePage : public Page {
public:
    using Page::Page;

protected:
    void CreateControls() override;
    void PaintContent(HDC dc) override;

private:
    NButton m_oHome;
};

} // namespace demo
