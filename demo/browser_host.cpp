#include "browser_host.h"

#include "product/product.h"

namespace demo {
namespace {

constexpr int kProgramIconId = 128;
constexpr wchar_t kFontFace[] = L"Arial";
constexpr int kTextHeight = 12;
constexpr int kTitleHeight = 26;
constexpr int kHeadingHeight = 13;

using SystemColors = std::initializer_list<std::pair<int, int>>;

constexpr SystemColors kSystemSkinColors = {
    {SkinColor::MenuBarText, COLOR_MENUTEXT},
    {SkinColor::MenuBarHighlight, COLOR_HIGHLIGHT},
    {SkinColor::MenuBarHighlightText, COLOR_HIGHLIGHTTEXT},
    {SkinColor::StatusBarText, COLOR_BTNTEXT},
};

constexpr SystemColors kSystemMenuColors = {
    {MenuColor::OddRowText, COLOR_MENUTEXT},        {MenuColor::EvenRowText, COLOR_MENUTEXT},
    {MenuColor::OddRowBackground, COLOR_MENU},      {MenuColor::EvenRowBackground, COLOR_MENU},
    {MenuColor::SelectedText, COLOR_HIGHLIGHTTEXT}, {MenuColor::SelectedBackground, COLOR_HIGHLIGHT},
    {MenuColor::DisabledText, COLOR_GRAYTEXT},      {MenuColor::SeparatorUpper, COLOR_3DSHADOW},
    {MenuColor::SeparatorLower, COLOR_3DHILIGHT},
};

void Overlay(std::map<int, COLORREF>& colors, SystemColors systemColors)
{
    for (const auto& [index, systemColor] : systemColors)
        colors[index] = GetSysColor(systemColor);
}

LOGFONTW Font(int height, int weight = FW_NORMAL)
{
    LOGFONTW font{};
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, kFontFace);
    return font;
}

} // namespace

SmoothResources::SmoothResources(standin::Offers& offers, standin::ImageList& glyphs) : GdiResources(offers, glyphs)
{
    m_oFont.Create(Font(kTextHeight));
    m_hFont = m_oFont.GetHandle();
}

BrowserHost::BrowserHost(const std::filesystem::path& productFolder) : Host(productFolder), root(productFolder)
{
    standin::UseProductTexts(*this, root);
    skinEx.menuFontName = kFontFace;
    titleFont.Create(Font(kTitleHeight));
    headingFont.Create(Font(kHeadingHeight, FW_BOLD));
}

IUnknown* BrowserHost::OpenAddress(const wchar_t* target, const wchar_t* address, int flag)
{
    IUnknown* const view = Host::OpenAddress(target, address, flag);
    PostMessageW(mainWindow, AppMessage::OpenAddress, 0, 0);
    return view;
}

void BrowserHost::ShowStatusText(const wchar_t* text)
{
    Host::ShowStatusText(text);
    PostMessageW(mainWindow, AppMessage::StatusText, 0, 0);
}

void BrowserHost::SetLook(Look look)
{
    m_eLook = look;
    skin.enabled = menuSkin.enabled = frameSkin.enabled = look == Look::Skin;

    skinColors.colors = m_mapSkinColors;
    menuColors.colors = m_mapMenuColors;
    if (look != Look::Skin) {
        Overlay(skinColors.colors, kSystemSkinColors);
        Overlay(menuColors.colors, kSystemMenuColors);
    }

    // Visual styles go off for this program alone: the user's setting is not ours to change.
    SetThemeAppProperties(look == Look::Classic ? 0 : STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    NfxGetThemeManager()->ThemeChanged();
    if (look == Look::Classic)
        NfxGetThemeManager()->Finalize();
    NOwnerDrawMenu::OnSkinChanged();
}

COLORREF BrowserHost::ChromeColor() const
{
    return m_eLook == Look::Skin ? standin::Palette::Chrome : GetSysColor(COLOR_BTNFACE);
}

COLORREF BrowserHost::PageColor() const
{
    return m_eLook == Look::Skin ? standin::Palette::Surface : GetSysColor(COLOR_BTNFACE);
}

HICON ProgramIcon(int size)
{
    // LR_SHARED would answer the first size that was asked for, whatever is asked later.
    static std::map<int, HANDLE> icons;
    HANDLE& icon = icons[size];
    if (!icon)
        icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, 0);
    return static_cast<HICON>(icon);
}

} // namespace demo
