#pragma once

#include <norvane/base/object.h>
#include <norvane/text/string.h>

#include <uxtheme.h>

#include <vector>

/// One theme that was opened for a window.
struct NORVANE_API NThemeMap : NHeapObject {
    /// Null while visual styles are off, and for a class list that the style does not know.
    HTHEME theme = nullptr;
    HWND window = nullptr;
    NString classList;

    bool operator==(HWND other) const { return window == other; }
};

/// The way to the visual styles of Windows. It keeps the themes that each window has opened, so that they survive a
/// change of style; a call names a theme by its window and an `index` that counts that window's themes from 0.
/// Main thread only.
class NORVANE_API NThemeManager : public NObject {
public:
    NThemeManager();
    /// A copy opens themes of its own for the same windows.
    NThemeManager(const NThemeManager& other);
    NThemeManager& operator=(const NThemeManager& other);
    ~NThemeManager() override;

    /// Leaves the manager unloaded when visual styles are missing or switched off.
    void Initialize();
    /// Unloads it. The windows keep their themes.
    void Finalize();
    bool IsLoaded() const;
    /// For the host to call on WM_THEMECHANGED: initialises anew and reopens every theme.
    void ThemeChanged();
    /// Whether visual styles are on, and apply to this program.
    bool IsClientThemed() const;

    /// Takes the window's next index also when it answers false, so that ThemeChanged() can make up for it.
    bool OpenThemeData(HWND window, const wchar_t* classList);
    /// Closes and forgets all themes of the window.
    HRESULT CloseThemeData(HWND window);
    /// Whether the manager is loaded and the window has called OpenThemeData().
    bool IsThemeEnabled(HWND window) const;
    unsigned GetThemeCount(HWND window) const;

    // These four answer E_FAIL while the manager is not loaded.
    HRESULT DrawThemeBackground(HWND window, HDC dc, int part, int state, const RECT* rect, const RECT* clip,
                                int index = 0);
    /// Draws the whole text, whatever `count` says.
    HRESULT DrawThemeText(HWND window, HDC dc, int part, int state, const wchar_t* text, int count, DWORD flags,
                          DWORD flags2, const RECT* rect, int index = 0);
    HRESULT GetThemeBackgroundContentRect(HWND window, HDC dc, int part, int state, const RECT* bounds, RECT* content,
                                          int index = 0);
    HRESULT GetThemeColor(HWND window, int part, int state, int property, COLORREF* color, int index = 0);

    /// A colour of the window's first theme, or else the system colour.
    COLORREF GetColor(HWND window, int property, int sysColorIndex);

    // These three answer S_FALSE when the function is not available.
    HRESULT SetWindowTheme(HWND window, const wchar_t* appName, const wchar_t* idList);
    HRESULT DrawThemeTextEx(HWND window, HDC dc, int part, int state, const wchar_t* text, int count, DWORD flags,
                            RECT* rect, const DTTOPTS* options, int index = 0);
    /// For an icon of 16 by 16 pixels.
    HRESULT DrawThemeIconOnGlass(HWND window, HDC dc, HICON icon, const RECT* rect, int index = 0);

    // These answer E_NOTIMPL or null when the function is not available.
    HRESULT GetThemeSysFont(HTHEME theme, int fontId, LOGFONTW* font);
    HRESULT GetThemeSysFont(HWND window, int fontId, LOGFONTW* font, int index = 0);
    HRESULT BufferedPaintInit();
    HRESULT BufferedPaintUnInit();
    HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* parameters,
                                    HDC* bufferDC);
    HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL update);

    // As in NDWManager.
    HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size);
    HRESULT DwmExtendFrameIntoClientArea(HWND window, const MARGINS* margins);
    HRESULT DwmIsCompositionEnabled(BOOL& enabled);

protected:
    /// Null when the window has no such theme.
    static HTHEME FindTheme(const std::vector<NThemeMap>& rows, HWND window, int index);

private:
    bool BindRequiredEntries(HMODULE module);
    HTHEME Open(HWND window, const wchar_t* classList) const;
    void CloseAllThemes();

    std::vector<NThemeMap> m_vecRows;
    HMODULE m_hUxTheme = nullptr;
    decltype(::IsThemeActive)* m_fnIsThemeActive = nullptr;
    decltype(::OpenThemeData)* m_fnOpenThemeData = nullptr;
    decltype(::DrawThemeBackground)* m_fnDrawThemeBackground = nullptr;
    decltype(::CloseThemeData)* m_fnCloseThemeData = nullptr;
    decltype(::DrawThemeText)* m_fnDrawThemeText = nullptr;
    decltype(::GetThemeBackgroundContentRect)* m_fnGetThemeBackgroundContentRect = nullptr;
    HMODULE m_hDwm = nullptr;
};

/// Null before NfxInit() and after NfxTerminate().
NORVANE_API NThemeManager* NfxGetThemeManager();
