#include <norvane/gui/theme/theme_manager.h>

#include <norvane/gui/theme/dw_manager.h>

#include "base/no_throw.h"
#include "base/system_library.h"
#include "gui/theme/theme_access.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

namespace {

constexpr int kGlassIconSize = 16;

bool s_bEverLoaded = false;

/// A function that not every Windows has. It is available from the first time that a manager was loaded, and for good:
/// a buffered paint must be ended although visual styles were switched off meanwhile.
template <class Function>
class OptionalEntry {
public:
    constexpr explicit OptionalEntry(const char* name) : m_pszName(name) {}

    Function* Find()
    {
        if (!m_bLookedUp && s_bEverLoaded) {
            m_fnEntry = FindEntry<Function>(UxThemeModule(), m_pszName);
            m_bLookedUp = true;
        }
        return m_fnEntry;
    }

private:
    const char* m_pszName;
    Function* m_fnEntry = nullptr;
    bool m_bLookedUp = false;
};

constinit OptionalEntry<decltype(OpenThemeDataEx)> s_oOpenThemeDataEx("OpenThemeDataEx");
constinit OptionalEntry<decltype(DrawThemeBackgroundEx)> s_oDrawThemeBackgroundEx("DrawThemeBackgroundEx");
constinit OptionalEntry<decltype(GetThemeColor)> s_oGetThemeColor("GetThemeColor");
constinit OptionalEntry<decltype(SetWindowTheme)> s_oSetWindowTheme("SetWindowTheme");
constinit OptionalEntry<decltype(DrawThemeTextEx)> s_oDrawThemeTextEx("DrawThemeTextEx");
constinit OptionalEntry<decltype(DrawThemeIcon)> s_oDrawThemeIcon("DrawThemeIcon");
constinit OptionalEntry<decltype(GetThemeSysFont)> s_oGetThemeSysFont("GetThemeSysFont");
constinit OptionalEntry<decltype(BufferedPaintInit)> s_oBufferedPaintInit("BufferedPaintInit");
constinit OptionalEntry<decltype(BufferedPaintUnInit)> s_oBufferedPaintUnInit("BufferedPaintUnInit");
constinit OptionalEntry<decltype(BeginBufferedPaint)> s_oBeginBufferedPaint("BeginBufferedPaint");
constinit OptionalEntry<decltype(EndBufferedPaint)> s_oEndBufferedPaint("EndBufferedPaint");

template <class Function>
bool Bind(Function*& entry, HMODULE module, const char* name)
{
    entry = FindEntry<Function>(module, name);
    return entry != nullptr;
}

void Free(HMODULE& module)
{
    if (module)
        FreeLibrary(std::exchange(module, nullptr));
}

} // namespace

NThemeManager::NThemeManager() = default;

NThemeManager::NThemeManager(const NThemeManager& other) : NObject(other)
{
    *this = other;
}

NThemeManager& NThemeManager::operator=(const NThemeManager& other)
{
    if (this == &other)
        return *this;

    CloseAllThemes();
    m_vecRows.clear();
    if (other.IsLoaded())
        Initialize();
    else
        Finalize();
    for (const NThemeMap& row : other.m_vecRows)
        OpenThemeData(row.window, row.classList.c_str());
    return *this;
}

NThemeManager::~NThemeManager()
{
    Finalize();
}

bool NThemeManager::BindRequiredEntries(HMODULE module)
{
    return Bind(m_fnOpenThemeData, module, "OpenThemeData") &&
           Bind(m_fnDrawThemeBackground, module, "DrawThemeBackground") &&
           Bind(m_fnCloseThemeData, module, "CloseThemeData") && Bind(m_fnDrawThemeText, module, "DrawThemeText") &&
           Bind(m_fnGetThemeBackgroundContentRect, module, "GetThemeBackgroundContentRect") &&
           Bind(m_fnIsThemeActive, module, "IsThemeActive");
}

void NThemeManager::Initialize()
{
    Finalize();

    UniqueModule module = LoadSystemLibrary(L"uxtheme.dll");
    if (BindRequiredEntries(module.get()) && m_fnIsThemeActive()) {
        m_hUxTheme = module.release();
        s_bEverLoaded = true;
    }
    m_hDwm = LoadSystemLibrary(L"dwmapi.dll").release();
}

void NThemeManager::Finalize()
{
    Free(m_hUxTheme);
    Free(m_hDwm);
}

bool NThemeManager::IsLoaded() const
{
    return m_hUxTheme != nullptr;
}

void NThemeManager::CloseAllThemes()
{
    for (NThemeMap& row : m_vecRows) {
        const HTHEME theme = std::exchange(row.theme, nullptr);
        if (theme && IsLoaded())
            m_fnCloseThemeData(theme);
    }
}

void NThemeManager::ThemeChanged()
{
    CloseAllThemes();
    Initialize();
    if (!IsLoaded())
        return;
    for (NThemeMap& row : m_vecRows)
        row.theme = m_fnOpenThemeData(row.window, row.classList.c_str());
}

bool NThemeManager::IsClientThemed() const
{
    auto* const isAppThemed = FindEntry<decltype(IsAppThemed)>(m_hUxTheme, "IsAppThemed");
    return isAppThemed && m_fnIsThemeActive() && isAppThemed();
}

HTHEME NThemeManager::Open(HWND window, const wchar_t* classList) const
{
    if (!IsLoaded())
        return nullptr;
    auto* const openEx = s_oOpenThemeDataEx.Find();
    return openEx ? openEx(window, classList, OTD_NONCLIENT) : m_fnOpenThemeData(window, classList);
}

bool NThemeManager::OpenThemeData(HWND window, const wchar_t* classList)
{
    return NoThrow([&] {
        NThemeMap& row = m_vecRows.emplace_back();
        row.window = window;
        row.classList = classList;
        row.theme = Open(window, row.classList.c_str());
        return row.theme != nullptr;
    });
}

HRESULT NThemeManager::CloseThemeData(HWND window)
{
    HRESULT result = S_OK;
    for (const NThemeMap& row : m_vecRows) {
        if (row == window && row.theme && IsLoaded())
            result = m_fnCloseThemeData(row.theme);
    }
    std::erase(m_vecRows, window);
    return result;
}

bool NThemeManager::IsThemeEnabled(HWND window) const
{
    return IsLoaded() && GetThemeCount(window) > 0;
}

unsigned NThemeManager::GetThemeCount(HWND window) const
{
    return window ? std::count(m_vecRows.begin(), m_vecRows.end(), window) : 0;
}

HTHEME NThemeManager::FindTheme(const std::vector<NThemeMap>& rows, HWND window, int index)
{
    int position = 0;
    for (const NThemeMap& row : rows) {
        if (row == window && position++ == index)
            return row.theme;
    }
    return nullptr;
}

HRESULT NThemeManager::DrawThemeBackground(HWND window, HDC dc, int part, int state, const RECT* rect, const RECT* clip,
                                           int index)
{
    if (!IsLoaded())
        return E_FAIL;

    const HTHEME theme = FindTheme(m_vecRows, window, index);
    auto* const drawEx = s_oDrawThemeBackgroundEx.Find();
    if (!drawEx)
        return m_fnDrawThemeBackground(theme, dc, part, state, rect, clip);

    const DTBGOPTS options{sizeof options, clip ? DWORD{DTBG_CLIPRECT} : 0, clip ? *clip : RECT{}};
    return drawEx(theme, dc, part, state, rect, &options);
}

HRESULT NThemeManager::DrawThemeText(HWND window, HDC dc, int part, int state, const wchar_t* text, int, DWORD flags,
                                     DWORD flags2, const RECT* rect, int index)
{
    if (!IsLoaded())
        return E_FAIL;
    const std::wstring_view whole = View(text);
    return m_fnDrawThemeText(FindTheme(m_vecRows, window, index), dc, part, state, whole.data(), whole.size(), flags,
                             flags2, rect);
}

HRESULT NThemeManager::GetThemeBackgroundContentRect(HWND window, HDC dc, int part, int state, const RECT* bounds,
                                                     RECT* content, int index)
{
    if (!IsLoaded())
        return E_FAIL;
    return m_fnGetThemeBackgroundContentRect(FindTheme(m_vecRows, window, index), dc, part, state, bounds, content);
}

HRESULT NThemeManager::GetThemeColor(HWND window, int part, int state, int property, COLORREF* color, int index)
{
    auto* const entry = s_oGetThemeColor.Find();
    return entry && IsLoaded() ? entry(FindTheme(m_vecRows, window, index), part, state, property, color) : E_FAIL;
}

COLORREF NThemeManager::GetColor(HWND window, int property, int sysColorIndex)
{
    COLORREF color = 0;
    return window && SUCCEEDED(GetThemeColor(window, 0, 0, property, &color)) ? color : GetSysColor(sysColorIndex);
}

HRESULT NThemeManager::SetWindowTheme(HWND window, const wchar_t* appName, const wchar_t* idList)
{
    auto* const entry = s_oSetWindowTheme.Find();
    return entry ? entry(window, appName, idList) : S_FALSE;
}

HRESULT NThemeManager::DrawThemeTextEx(HWND window, HDC dc, int part, int state, const wchar_t* text, int count,
                                       DWORD flags, RECT* rect, const DTTOPTS* options, int index)
{
    auto* const entry = s_oDrawThemeTextEx.Find();
    if (!entry)
        return S_FALSE;
    return entry(FindTheme(m_vecRows, window, index), dc, part, state, View(text).data(), text ? count : 0, flags, rect,
                 options);
}

HRESULT NThemeManager::DrawThemeIconOnGlass(HWND window, HDC dc, HICON icon, const RECT* rect, int index)
{
    auto* const entry = s_oDrawThemeIcon.Find();
    if (!entry)
        return S_FALSE;

    const UniqueHandle<HIMAGELIST, ImageList_Destroy> images(
        ImageList_Create(kGlassIconSize, kGlassIconSize, ILC_COLOR32 | ILC_MASK, 1, 0));
    if (!images || ImageList_AddIcon(images.get(), icon) < 0)
        return E_FAIL;
    return entry(FindTheme(m_vecRows, window, index), dc, 0, 0, rect, images.get(), 0);
}

HRESULT NThemeManager::GetThemeSysFont(HTHEME theme, int fontId, LOGFONTW* font)
{
    auto* const entry = s_oGetThemeSysFont.Find();
    return entry ? entry(theme, fontId, font) : E_NOTIMPL;
}

HRESULT NThemeManager::GetThemeSysFont(HWND window, int fontId, LOGFONTW* font, int index)
{
    return GetThemeSysFont(FindTheme(m_vecRows, window, index), fontId, font);
}

HRESULT NThemeManager::BufferedPaintInit()
{
    auto* const entry = s_oBufferedPaintInit.Find();
    return entry ? entry() : E_NOTIMPL;
}

HRESULT NThemeManager::BufferedPaintUnInit()
{
    auto* const entry = s_oBufferedPaintUnInit.Find();
    return entry ? entry() : E_NOTIMPL;
}

HPAINTBUFFER NThemeManager::BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                               BP_PAINTPARAMS* parameters, HDC* bufferDC)
{
    auto* const entry = s_oBeginBufferedPaint.Find();
    return entry ? entry(target, rect, format, parameters, bufferDC) : nullptr;
}

HRESULT NThemeManager::EndBufferedPaint(HPAINTBUFFER buffer, BOOL update)
{
    auto* const entry = s_oEndBufferedPaint.Find();
    return entry ? entry(buffer, update) : E_NOTIMPL;
}

HRESULT NThemeManager::DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size)
{
    return NDWManager::DwmSetWindowAttribute(window, attribute, value, size);
}

HRESULT NThemeManager::DwmExtendFrameIntoClientArea(HWND window, const MARGINS* margins)
{
    return NDWManager::DwmExtendFrameIntoClientArea(window, margins);
}

HRESULT NThemeManager::DwmIsCompositionEnabled(BOOL& enabled)
{
    return NDWManager::DwmIsCompositionEnabled(&enabled);
}
