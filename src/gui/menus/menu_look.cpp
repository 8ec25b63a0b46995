#include "gui/menus/menu_look.h"

#include <norvane/gui/gdi/window_dc.h>
#include <norvane/host/frame_skin.h>

#include "base/unique_handle.h"
#include "gui/gdi/paint_tools.h"
#include "gui/gdi/system_fonts.h"
#include "gui/theme/theme_access.h"
#include "host/host_access.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <algorithm>

namespace norvane {
namespace {

/// Around the icon and the text of an item, without a skin.
constexpr int kPlainPadding = 3;
/// For a row whose text would be lost in its background.
constexpr COLORREF kSpareBackground = 0xE1EDEF;

UniqueHandle<HFONT, DeleteObject> s_hMenuFont;
/// The HostGeneration() for which the font was built and the colours were loaded.
std::optional<unsigned> s_nFontHost;
std::optional<unsigned> s_nColorsHost;

NComPtr<NIFrameSkin> AskFrameSkinOfMenuSkin()
{
    return NfxQueryInterface<NIFrameSkin>(MenuSkin());
}

std::optional<LOGFONTW> SkinMenuFont()
{
    NISkinServiceEx* const skin = KeptInterface<NISkinServiceEx>();
    if (!skin)
        return std::nullopt;

    NAllocString name;
    skin->GetMenuFontName(name.ReleaseAndGetAddress());
    LOGFONTW font{};
    font.lfHeight = skin->GetMenuFontHeight();
    font.lfCharSet = skin->GetMenuFontCharSet();
    if (CopyCut(name.c_str(), font.lfFaceName, std::size(font.lfFaceName)) == 0 || font.lfHeight == 0)
        return std::nullopt;
    return font;
}

} // namespace

NIMenuSkin* MenuSkin()
{
    return KeptInterface<NIMenuSkin>();
}

MenuMetrics CurrentMenuMetrics()
{
    if (NIMenuSkin* const skin = MenuSkin())
        return {skin->GetIconAreaWidth(), skin->GetTextIndent(), skin->GetSeparatorIndent()};

    const int iconArea = std::max(GetSystemMetrics(SM_CXMENUCHECK), kMenuIconSize) + 2 * kPlainPadding;
    return {iconArea, iconArea + kGutterPadding + 2 * kPlainPadding, kPlainPadding};
}

NSize MenuItemSize(NSize text, bool separator)
{
    if (NIMenuSkin* const skin = MenuSkin())
        return {skin->GetItemWidth(text.cx), skin->GetItemHeight(text.cy, separator)};

    const int rowHeight = std::max<int>(text.cy, kMenuIconSize) + 2 * kPlainPadding;
    return NSize(CurrentMenuMetrics().textIndent + text.cx + 2 * kPlainPadding,
                 separator ? GetSystemMetrics(SM_CYMENU) / 2 : rowHeight);
}

HFONT MenuFont()
{
    if (s_nFontHost != HostGeneration())
        RebuildMenuFont();
    return s_hMenuFont.get();
}

void RebuildMenuFont()
{
    const auto font = SkinMenuFont();
    s_hMenuFont.reset(font ? CreateFontIndirectW(&*font) : nullptr);
    s_nFontHost = HostGeneration();
}

NSize MeasureMenuText(HWND owner, std::wstring_view text, int weight)
{
    const NClientDC dc(owner);
    LOGFONTW description =
        MenuFont() ? DescribeFont(MenuFont()) : SystemFont(&NONCLIENTMETRICSW::lfMenuFont).value_or(CurrentFont(dc));
    description.lfWeight = weight;
    NFontHolder font;
    font.Create(description);
    font.Select(dc);
    return TextSize(dc, text);
}

int DrawMenuText(HDC dc, HFONT font, std::wstring_view text, RECT* rect, UINT format)
{
    const NSelectObjectGuard selection(dc, font);
    return DrawTextW(dc, text.data(), text.size(), rect, format);
}

bool HasGradationLook()
{
    NIFrameSkin* const frameSkin = Kept<AskFrameSkinOfMenuSkin>();
    return (!frameSkin || frameSkin->IsMenuGradation()) && IsVistaOrLater() && Themes().IsLoaded();
}

MenuRowColors ReadMenuRowColors(HWND menuWindow, bool oddRow)
{
    NIColorManager* const host = KeptInterface<NIColorManager>();
    if (host) {
        host->SetMenuWindowHandle(menuWindow);
        if (std::exchange(s_nColorsHost, HostGeneration()) != HostGeneration())
            host->LoadThemeColors();
    }

    const auto color = [&](int index, int fallback) { return host ? host->GetColor(index) : GetSysColor(fallback); };
    const bool themedWindow = host && host->IsMenuWindowHandleThemeEnabled();
    const COLORREF text = color(oddRow ? MenuColor::OddRowText : MenuColor::EvenRowText, COLOR_MENUTEXT);
    const COLORREF background = color(oddRow ? MenuColor::OddRowBackground : MenuColor::EvenRowBackground, COLOR_MENU);
    return {
        .text = text,
        .background = background == text ? kSpareBackground : background,
        .selectedText = color(MenuColor::SelectedText, COLOR_HIGHLIGHTTEXT),
        .selectedBackground = color(MenuColor::SelectedBackground, COLOR_HIGHLIGHT),
        .disabledText = color(MenuColor::DisabledText, COLOR_GRAYTEXT),
        .separatorUpper = color(MenuColor::SeparatorUpper, COLOR_3DSHADOW),
        .separatorLower = color(MenuColor::SeparatorLower, COLOR_3DHILIGHT),
        .embossesDisabledText =
            host && !themedWindow && host->GetColorType(MenuColor::DisabledText) == NIColorManager::kEmbossedColorType,
        .themedWindow = themedWindow,
    };
}

} // namespace norvane
