#include <norvane/gui/menus/menu_bar.h>

#include "base/no_throw.h"
#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "host/host_access.h"

using namespace norvane;

namespace {

unsigned StateOf(UINT itemState)
{
    if (itemState & CDIS_SELECTED)
        return SkinState::Pressed;
    if (itemState & CDIS_CHECKED)
        return SkinState::Checked;
    return (itemState & (CDIS_HOT | CDIS_DISABLED)) == CDIS_HOT ? SkinState::Hot : SkinState::Normal;
}

/// Answers whether the text on it needs the highlight colour.
bool DrawBackground(HDC dc, const NRect& item, unsigned state)
{
    if (state == SkinState::Normal)
        return false;

    const NRect patch = item.Shrunk(0, 1);
    NISkinService* const skin = KeptService<NISkinService>();
    if (skin && skin->IsMenuBarSkinned()) {
        skin->DrawMenuBarItem(dc, &patch, state);
        return true;
    }

    NIClient* const client = NfxGetClient();
    if (!Themes().IsLoaded() && client && client->IsMenuBar3D()) {
        DrawThinEdge(dc, item, state == SkinState::Hot ? Edge::Raised : Edge::Sunken);
        return false;
    }

    FillWithColor(dc, patch, SkinColorOr(SkinColor::MenuBarHighlight, COLOR_HIGHLIGHT));
    return true;
}

std::wstring ButtonText(HWND toolBar, WPARAM command)
{
    // The message takes no buffer size, so the length is asked first.
    const LRESULT length = SendMessageW(toolBar, TB_GETBUTTONTEXTW, command, 0);
    if (length <= 0)
        return {};
    std::wstring text(length, L'\0');
    SendMessageW(toolBar, TB_GETBUTTONTEXTW, command, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

} // namespace

NMenuBar::NMenuBar() = default;

NMenuBar::~NMenuBar()
{
    Uninstall();
}

void NMenuBar::Install(HWND toolBar)
{
    m_hToolBar = toolBar;
}

void NMenuBar::Uninstall()
{
    m_hToolBar = nullptr;
}

void NMenuBar::UpdateSysColor() {}

bool NMenuBar::CustomDraw(UINT, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || !result || header->code != static_cast<UINT>(NM_CUSTOMDRAW) || !m_hToolBar ||
        header->hwndFrom != m_hToolBar)
        return false;

    auto* const draw = reinterpret_cast<NMTBCUSTOMDRAW*>(lParam);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return true;
    case CDDS_ITEMPREPAINT:
        DrawButtonText(draw, DrawBackground(draw->nmcd.hdc, draw->nmcd.rc, StateOf(draw->nmcd.uItemState)));
        *result = CDRF_SKIPDEFAULT;
        return true;
    default:
        return false;
    }
}

void NMenuBar::DrawButtonText(NMTBCUSTOMDRAW* draw, bool highlight)
{
    if (!draw)
        return;

    const HDC dc = draw->nmcd.hdc;
    const TextStyleGuard style(dc, highlight ? SkinColorOr(SkinColor::MenuBarHighlightText, COLOR_HIGHLIGHTTEXT)
                                             : SkinColorOr(SkinColor::MenuBarText, COLOR_MENUTEXT));
    SetBkMode(dc, draw->nStringBkMode);
    const NSelectObjectGuard font(dc, reinterpret_cast<HFONT>(SendMessageW(m_hToolBar, WM_GETFONT, 0, 0)));

    const std::wstring text = NoThrow([&] { return ButtonText(m_hToolBar, draw->nmcd.dwItemSpec); });
    DrawTextW(dc, text.c_str(), text.size(), &draw->nmcd.rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
