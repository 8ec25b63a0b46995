/*
 * Draws the parts of a push button: skinned, themed and classic faces, the glyph, the title and
 * the focus rectangle. Nothing is remembered between calls; ButtonBody chooses the face and passes
 * the item and its state in. Glyph and title are linked through a rectangle: the glyph takes its
 * room from the left, and the title is then centred in what remains.
 */
#include "gui/controls/button_painter.h"

#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"

#include <vsstyle.h>

#include <optional>

NButtonState::NButtonState() = default;

// The last flag is inverted, since Windows reports when the rectangle is to be hidden. ODS_FOCUS
// with ODS_NOFOCUSRECT gives a focused button that shows no rectangle.
NButtonState::NButtonState(UINT itemState)
    : m_bPressed(itemState & ODS_SELECTED), m_bFocused(itemState & ODS_FOCUS), m_bDisabled(itemState & ODS_DISABLED),
      m_bShowFocusRect(!(itemState & ODS_NOFOCUSRECT))
{}

namespace norvane {

namespace {

constexpr int kGlyphIndent = 6;
constexpr int kFocusInset = 3;
constexpr UINT kTitleFormat = DT_CENTER | DT_WORDBREAK;

// The order of the tests is the priority: a disabled button under the mouse looks disabled, and a
// focused one under the mouse looks hot.
unsigned SkinStateOf(const NButtonState& state, bool hot)
{
    if (state.m_bPressed)
        return SkinState::Pressed;
    if (state.m_bDisabled)
        return SkinState::Disabled;
    if (hot)
        return SkinState::Hot;
    return state.m_bFocused ? SkinState::Focused : SkinState::Normal;
}

int ThemeStateOf(const NButtonState& state, bool hot)
{
    if (state.m_bPressed)
        return PBS_PRESSED;
    if (hot)
        return PBS_HOT;
    return state.m_bFocused ? PBS_DEFAULTED : PBS_NORMAL;
}

std::optional<NSize> SizeOfIcon(HICON icon)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return std::nullopt;
    // GetIconInfo creates both bitmaps for the caller, so the holders take them before any further
    // return. A monochrome icon has no colour bitmap.
    const NGdiObjectHolder color(info.hbmColor);
    const NGdiObjectHolder mask(info.hbmMask);

    BITMAP bitmap;
    if (!GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
        return std::nullopt;
    // A monochrome icon keeps its picture in the lower half of the mask.
    return NSize(bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2);
}

/// Nothing when there is no glyph to draw.
std::optional<NSize> SizeOfGlyph(const NButtonGlyph& glyph, NIImageListEx* images)
{
    if (glyph.kind == NButtonGlyph::Icon)
        return SizeOfIcon(glyph.icon);

    int width = 0, height = 0;
    if (glyph.kind == NButtonGlyph::ImageList && glyph.imageList)
        ImageList_GetIconSize(glyph.imageList, &width, &height);
    else if (glyph.kind == NButtonGlyph::ImageListEx && images)
        images->GetImageSize(&width, &height);
    else
        return std::nullopt;
    return NSize(width, height);
}

// A 16 pixel glyph in an 80 pixel area starts at 32. One larger than the area gets a negative
// offset and sticks out on both sides.
NRect CenteredIn(const NRect& area, NSize size)
{
    return NRect::At({area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2}, size);
}

void DrawPlainTitle(HDC dc, const wchar_t* title, NRect rect, int sysColor)
{
    SetTextColor(dc, GetSysColor(sysColor));
    DrawTextW(dc, title, kWholeText, &rect, kTitleFormat);
}

} // namespace

void DrawSkinnedFace(NISkinService& skin, const DRAWITEMSTRUCT& item, NButtonState& state, bool hot)
{
    skin.DrawButton(item.hDC, &item.rcItem, SkinStateOf(state, hot));
    // Written back for ButtonBody::DrawItem, which tests the flag after the title.
    if (!skin.WantsFocusRect())
        state.m_bShowFocusRect = false;
}

void DrawThemedFace(const DRAWITEMSTRUCT& item, const NButtonState& state, bool hot)
{
    // Themed parts can be partly transparent, so the face colour goes underneath first.
    FillWithSysColor(item.hDC, item.rcItem, COLOR_BTNFACE);
    Themes().DrawThemeBackground(item.hwndItem, item.hDC, BP_PUSHBUTTON, ThemeStateOf(state, hot), &item.rcItem,
                                 nullptr, ButtonTheme::Button);
}

void DrawClassicFace(const DRAWITEMSTRUCT& item, const NButtonState& state)
{
    NRect face = item.rcItem;
    // The black frame takes the outermost pixel, and the face shrinks to leave it visible: 100 by
    // 30 becomes 98 by 28.
    if (state.m_bFocused) {
        FrameRect(item.hDC, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        face = face.Shrunk(1, 1);
    }

    FillWithSysColor(item.hDC, face, COLOR_BTNFACE);
    if (state.m_bPressed)
        FrameRect(item.hDC, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void DrawThemedFlatFace(const DRAWITEMSTRUCT& item, bool pressed)
{
    // TP_BUTTON is a toolbar part, so it needs the toolbar theme and not the button one.
    Themes().DrawThemeBackground(item.hwndItem, item.hDC, TP_BUTTON, pressed ? TS_PRESSED : TS_HOT, &item.rcItem,
                                 nullptr, ButtonTheme::ToolBar);
}

void DrawButtonGlyph(HDC dc, const NButtonGlyph& glyph, NIImageListEx* images, const NRect& item, bool pressed,
                     RECT* text)
{
    const std::optional<NSize> size = SizeOfGlyph(glyph, images);
    // Without a glyph the text rectangle keeps its full width.
    if (!size)
        return;

    const NRect area = pressed ? item.Moved(1, 1) : item;
    NPoint at = CenteredIn(area, *size).TopLeft();
    // With a 16 by 16 glyph in a 100 by 24 item, a lone glyph lands at (42, 4). Beside a title it
    // lands at (6, 4), and the text's left edge moves by 22.
    if (text) {
        at.x = area.left + kGlyphIndent;
        text->left += size->cx + kGlyphIndent;
    }

    // Past this point the source is not null, because SizeOfGlyph gives no size for a missing one.
    if (glyph.kind == NButtonGlyph::Icon)
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(glyph.icon), 0, at.x, at.y, item.Width(),
                   item.Height(), DST_ICON);
    else if (glyph.kind == NButtonGlyph::ImageList)
        ImageList_Draw(glyph.imageList, glyph.index, dc, at.x, at.y, ILD_NORMAL);
    else
        images->Draw(glyph.index, dc, at.x, at.y);
}

void DrawButtonTitle(const DRAWITEMSTRUCT& item, const wchar_t* title, const NRect& area, bool themed, bool disabled)
{
    // DT_CALCRECT draws nothing and fits the rectangle to the wrapped text. A title measured as 40
    // by 13 in an 80 by 24 area is drawn from (20, 5).
    NRect measured = area;
    DrawTextW(item.hDC, title, kWholeText, &measured, kTitleFormat | DT_CALCRECT);
    const NRect rect = CenteredIn(area, measured.Size());

    if (themed) {
        Themes().DrawThemeText(item.hwndItem, item.hDC, BP_PUSHBUTTON, disabled ? PBS_DISABLED : PBS_NORMAL, title,
                               kWholeText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &rect, ButtonTheme::Button);
        return;
    }

    SetBkMode(item.hDC, TRANSPARENT);
    if (disabled) {
        // The highlight goes first, one pixel down and right, and the shadow text covers most of
        // it; what remains gives the engraved look.
        DrawPlainTitle(item.hDC, title, rect.Moved(1, 1), COLOR_3DHILIGHT);
        DrawPlainTitle(item.hDC, title, rect, COLOR_BTNSHADOW);
    } else {
        SetBkColor(item.hDC, GetSysColor(COLOR_BTNFACE));
        DrawPlainTitle(item.hDC, title, rect, COLOR_BTNTEXT);
    }
}

void DrawButtonFocus(const DRAWITEMSTRUCT& item)
{
    // DrawFocusRect inverts pixels, so a second call on the same face would remove the rectangle.
    const NRect rect = NRect(item.rcItem).Shrunk(kFocusInset, kFocusInset);
    DrawFocusRect(item.hDC, &rect);
}

} // namespace norvane
