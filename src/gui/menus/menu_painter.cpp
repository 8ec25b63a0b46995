#include "gui/menus/menu_painter.h"

#include <norvane/gui/menus/owner_draw_menu.h>

#include "gui/gdi/paint_tools.h"
#include "gui/gdi/system_fonts.h"
#include "gui/menus/menu_look.h"
#include "gui/menus/menu_shapes.h"
#include "gui/theme/theme_access.h"
#include "os/version.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr int kCornerRadius = 4;
constexpr COLORREF kDisabledIconColor = 0xCACACA;
constexpr COLORREF kMarkBoxOutline = 0xD6CFCC;
constexpr COLORREF kGradationMarkColor = 0xA1120C;
/// Keeps the box of a mark clear of the gutter's border.
constexpr int kMarkBoxGap = 2;

struct Mark {
    int part, selectedPart;
    /// In the GlyphFont().
    const wchar_t* glyph;
    int themedHeight, classicHeight;
};

constexpr Mark kCheckMark{MenuPart::CheckMark, MenuPart::SelectedCheckMark, L"a", 15, 12};
constexpr Mark kRadioMark{MenuPart::RadioMark, MenuPart::SelectedRadioMark, L"n", 12, 10};

/// Paints one item. Each part is the skin's if that draws it, else in the gradation look or the flat one.
class ItemPainter {
public:
    ItemPainter(const DRAWITEMSTRUCT& item, const NOwnerDrawItem* record, const MenuPaintOptions& options)
        : m_hDC(item.hDC), m_rcItem(item.rcItem), m_pRecord(record), m_oOptions(options),
          m_bSeparator(!record || record->IsSeparator()), m_bOddRow(record && record->GetParam() % 2 != 0),
          m_bDisabled(item.itemState & (ODS_GRAYED | ODS_DISABLED)), m_bSelected(item.itemState & ODS_SELECTED),
          m_bChecked(item.itemState & ODS_CHECKED)
    {}

    void Paint() const
    {
        const TextStyleGuard style(m_hDC, TextColor());
        SetBkColor(m_hDC, m_bSelected ? m_oColors.selectedBackground : m_oColors.background);

        const NRect area = SkinDraws(MenuPart::Gutter, m_oLayout.gutter) ? m_oLayout.textArea : m_rcItem;
        if (m_bSeparator)
            PaintSeparator(area);
        else if (m_bSelected)
            PaintHighlight(area);
        else if (!SkinDraws(m_bOddRow ? MenuPart::OddRow : MenuPart::EvenRow, area))
            PaintPlainRow(area);

        if (m_pRecord && m_pRecord->GetIconHandle())
            PaintIcon();
        else if (m_bChecked)
            PaintMark(m_pRecord && m_pRecord->IsRadioCheck() ? kRadioMark : kCheckMark);

        if (!m_bSeparator)
            PaintTexts();

        if (m_oColors.themedWindow)
            Themes().CloseThemeData(m_hMenuWindow);
    }

private:
    bool SkinDraws(int part, const NRect& rect) const { return m_pSkin && m_pSkin->DrawPart(m_hDC, &rect, part); }

    COLORREF TextColor() const
    {
        if (m_bDisabled)
            return m_oColors.disabledText;
        return m_bSelected && (m_bSeparator || !m_bGradation) ? m_oColors.selectedText : m_oColors.text;
    }

    void PaintGutterBorder() const
    {
        if (m_bGradation)
            NOwnerDrawMenu::DrawMenuItemVerticalBorder(m_hDC, m_oLayout.gutter.right, m_rcItem.top, m_rcItem.bottom);
    }

    void PaintPlainRow(const NRect& area) const
    {
        FillWithColor(m_hDC, area, m_oColors.background);
        PaintGutterBorder();
    }

    void PaintHighlight(const NRect& area) const
    {
        if ((m_bDisabled && SkinDraws(MenuPart::SelectedDisabledItem, m_rcItem)) ||
            SkinDraws(MenuPart::SelectedItem, m_rcItem))
            return;

        if (m_bGradation) {
            PaintGutterBorder();
            NOwnerDrawMenu::DrawMenuItemVerticalGradation(m_hDC, m_rcItem, kCornerRadius, m_oLayout.gutter.right);
        } else if (!m_bDisabled || !IsVistaOrLater()) {
            FillWithColor(m_hDC, area, m_oColors.selectedBackground);
        }
    }

    void PaintSeparator(const NRect& area) const
    {
        FillWithColor(m_hDC, area, m_oColors.background);
        if (SkinDraws(MenuPart::Separator, m_rcItem))
            return;

        PaintGutterBorder();
        const int x = m_oLayout.separator.x;
        const int y = m_oLayout.separator.y;
        DrawLine(m_hDC, {x, y}, NPoint(m_rcItem.right, y), m_oColors.separatorUpper);
        DrawLine(m_hDC, {x, y + 1}, NPoint(m_rcItem.right, y + 1), m_oColors.separatorLower);
    }

    void PaintIcon() const
    {
        if (m_bChecked)
            SkinDraws(MenuPart::CheckedIconFrame, m_oLayout.gutter);

        NGdiObjectHolder brush;
        brush.CreateSolidBrush(kDisabledIconColor);
        NOwnerDrawMenu::DrawIconImpl(m_hDC, brush.GetBrush(), m_pRecord->GetIconHandle(), m_oLayout.icon, kMenuIconSize,
                                     kMenuIconSize, m_bDisabled && !m_oOptions.colorDisabledIcons);
    }

    void PaintMark(const Mark& mark) const
    {
        NRect place = m_oLayout.gutter;
        if (SkinDraws(m_bSelected ? mark.selectedPart : mark.part, place))
            return;

        const TextStyleGuard style(m_hDC);
        if (m_bGradation) {
            const NRect box(place.left, place.top, place.right - kMarkBoxGap, place.bottom);
            DrawGradationBox(m_hDC, box, kCornerRadius, kMarkBoxOutline);
            SetTextColor(m_hDC, kGradationMarkColor);
        }

        NFontHolder font;
        font.Create(GlyphFont(Themes().IsLoaded() ? mark.themedHeight : mark.classicHeight));
        DrawMenuText(m_hDC, font.GetHandle(), mark.glyph, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    void PaintTexts() const
    {
        MenuItemTexts texts = SplitMenuText(View(m_pRecord->GetText()));
        if (!m_oOptions.accelerators)
            texts.accelerator.clear();

        NFontHolder bold;
        if (m_pRecord->IsDefault()) {
            LOGFONTW description = MenuFont() ? DescribeFont(MenuFont()) : CurrentFont(m_hDC);
            description.lfWeight = FW_BOLD;
            bold.Create(description);
        }
        const HFONT font = bold.GetHandle() ? bold.GetHandle() : MenuFont();

        const NSize size = MeasureMenuText(m_oOptions.owner, texts.label, bold.GetHandle() ? FW_BOLD : FW_NORMAL);
        const NRect line = m_rcItem.Moved(0, (m_rcItem.Height() - size.cy) / 2);
        if (m_oColors.embossesDisabledText && m_bDisabled && !m_bSelected) {
            const TextStyleGuard style(m_hDC, m_oColors.separatorLower);
            DrawTexts(texts, font, line.Moved(1, 1));
        }
        DrawTexts(texts, font, line);
    }

    void DrawTexts(const MenuItemTexts& texts, HFONT font, NRect line) const
    {
        NRect label = line.Moved(m_oMetrics.textIndent, 0);
        DrawMenuText(m_hDC, font, texts.label, &label, DT_SINGLELINE | DT_EXPANDTABS);
        DrawMenuText(m_hDC, font, texts.accelerator, &line, DT_RIGHT | DT_SINGLELINE);
    }

    const HDC m_hDC;
    const NRect m_rcItem;
    const NOwnerDrawItem* const m_pRecord;
    const MenuPaintOptions m_oOptions;
    const bool m_bSeparator;
    const bool m_bOddRow;
    const bool m_bDisabled;
    const bool m_bSelected;
    const bool m_bChecked;

    NIMenuSkin* const m_pSkin = MenuSkin();
    const HWND m_hMenuWindow = WindowFromDC(m_hDC);
    const bool m_bGradation = HasGradationLook();
    const MenuMetrics m_oMetrics = CurrentMenuMetrics();
    const MenuItemLayout m_oLayout = LayOutMenuItem(m_rcItem, m_oMetrics, m_bGradation);
    const MenuRowColors m_oColors = ReadMenuRowColors(m_hMenuWindow, m_bOddRow);
};

} // namespace

void PaintMenuItem(const DRAWITEMSTRUCT& item, const NOwnerDrawItem* record, const MenuPaintOptions& options)
{
    ItemPainter(item, record, options).Paint();
}

} // namespace norvane
