/*
 * Paints the parts of a popup menu and computes its row heights and colour types. DrawPart()
 * chooses by part number and reports whether it drew, so a disabled skin returns false before it
 * logs or paints anything. Marks take the text colour already set in the device context.
 */
#include "host/menu_skin.h"

#include <algorithm>

namespace standin {
namespace {

void DrawCheckMark(HDC dc, NPoint center, COLORREF color)
{
    constexpr int kShortArm = 3;
    constexpr int kLongArm = 6;
    // The mark turns at x = 0, its lowest point, 2 left of and 2 below the centre. From there it
    // rises 3 pixels to the left and 6 to the right.
    for (int x = -kShortArm; x <= kLongArm; ++x)
        Fill(dc, NRect::At({center.x - 2 + x, center.y + 2 - std::abs(x)}, {1, 2}), color);
}

NRect Around(NPoint center, int reach)
{
    return NRect::At(center, {}).Shrunk(-reach, -reach);
}

} // namespace

bool MenuSkin::DrawPart(HDC dc, const RECT* rect, int part)
{
    if (!enabled)
        return false;
    m_oLog.Add({"DrawMenuPart", *rect, static_cast<unsigned>(part)});

    const NRect area = *rect;
    const NPoint center = area.Center();
    switch (part) {
    case MenuPart::SelectedItem:
    case MenuPart::SelectedDisabledItem: {
        const COLORREF color = part == MenuPart::SelectedItem ? Palette::Hot : Palette::Chrome;
        // The highlight is inset and rounded, so the strip and corners around it need their ground
        // first.
        Fill(dc, area, Palette::Surface);
        RoundedBox(dc, area.Shrunk(2, 0), color, color);
        break;
    }
    case MenuPart::Separator:
        Fill(dc, {area.left + kSeparatorIndent, center.y, area.right - 2, center.y + 1}, Palette::Border);
        break;
    case MenuPart::CheckMark:
    case MenuPart::SelectedCheckMark:
        DrawCheckMark(dc, center, GetTextColor(dc));
        break;
    case MenuPart::RadioMark:
    case MenuPart::SelectedRadioMark:
        RoundedBox(dc, Around(center, 4), GetTextColor(dc), GetTextColor(dc));
        break;
    case MenuPart::CheckedIconFrame:
        RoundedBox(dc, Around(center, 10), Palette::Pressed, Palette::Pressed);
        break;
    default:
        Fill(dc, area, Palette::Surface);
    }
    return true;
}

int MenuSkin::GetItemHeight(int textHeight, bool separator)
{
    // A text height of 15 gives the minimum of 22, one of 20 gives 24.
    return separator ? kSeparatorHeight : std::max(textHeight + 4, kRowHeight);
}

// The parameter hides the field of the same name: it is the arrow's state, and a disabled skin
// still draws here.
void MenuSkin::DrawGlassArrow(HDC dc, const RECT* rect, bool enabled)
{
    m_oLog.Add({__func__, *rect, enabled});
    constexpr int kInset = 7;
    DownArrow(dc, {rect->right - kInset, NRect(*rect).Center().y}, enabled ? Palette::Text : Palette::DimText);
}

int ColorManager::GetColorType(int index)
{
    return index == MenuColor::DisabledText && embossesDisabledText ? kEmbossedColorType : 0;
}

} // namespace standin
