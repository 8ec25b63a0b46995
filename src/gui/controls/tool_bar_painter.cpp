#include "gui/controls/tool_bar_painter.h"

#include <norvane/gui/controls/tool_bar_ex3.h>
#include <norvane/gui/gdi/window_dc.h>
#include <norvane/gui/theme/color_manager.h>
#include <norvane/host/menu_skin.h>

#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "host/host_access.h"
#include "os/version.h"

namespace norvane {
namespace {

constexpr wchar_t kArrowGlyph = L'6';
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;

/// The colour manager's index for ToolBarState::Normal; those of the other states follow it.
constexpr int kNormalLabelColor = 4;

/// In the order of ImageListKind.
constexpr UINT kImageListMessages[] = {TB_GETIMAGELIST, TB_GETHOTIMAGELIST, TB_GETDISABLEDIMAGELIST};

NISkinService* Skin()
{
    return KeptService<NISkinService>();
}

bool HasBackground(unsigned state)
{
    return state != SkinState::Normal && state != SkinState::Disabled;
}

int PressedOffset()
{
    return Skin() && Skin()->MovesPressedContent() ? 1 : 0;
}

int ContentOffset(unsigned state)
{
    if (state == SkinState::Pressed || state == SkinState::Checked)
        return PressedOffset();
    return state == SkinState::Hot && Skin()->MovesHotContent() ? -1 : 0;
}

/// The label of a button. While it lives, the host's font is selected.
class Label {
public:
    Label(HDC dc, NIToolBarButtonData& record) : m_hDC(dc), m_bShown(record.IsShowButtonRightLabel())
    {
        if (!m_bShown)
            return;
        record.GetButtonText(m_strText.ReleaseAndGetAddress());
        m_hFont = KeptUiFont();
        m_oFont.Select(dc, m_hFont);
    }

    bool LacksFont() const { return m_bShown && !m_hFont; }

    std::optional<int> Width() const
    {
        if (!m_bShown)
            return std::nullopt;
        NSize size;
        GetTextExtentPointW(m_hDC, m_strText.c_str(), lstrlenW(m_strText.c_str()), &size);
        return size.cx;
    }

    void Draw(RECT rect) const
    {
        if (m_bShown)
            DrawTextW(m_hDC, m_strText.c_str(), -1, &rect, kLabelFormat);
    }

private:
    HDC m_hDC;
    bool m_bShown;
    NAllocString m_strText;
    HFONT m_hFont = nullptr;
    NSelectObjectGuard m_oFont;
};

} // namespace

int DropDownWidth(int& cached)
{
    if (cached == kDropDownNotMeasured) {
        const NClientDC screen(nullptr);
        const NSelectObjectGuard font(screen, HostFontAt(HostFont::ToolBarArrow));
        cached = 0;
        GetCharWidthW(screen, kArrowGlyph, kArrowGlyph, &cached);
    }
    return cached;
}

bool CreateToolBar(NWnd& toolBar, unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return toolBar.NWnd::Create(TOOLBARCLASSNAMEW, L"", style, rect, parent, id);
}

bool IsToolBarSkinned()
{
    return Skin() && Skin()->IsToolBarSkinned();
}

bool HasGlassSkin()
{
    NIMenuSkin* const menuSkin = KeptInterface<NIMenuSkin>();
    return menuSkin && menuSkin->IsGlass();
}

unsigned ButtonColorState(unsigned itemState)
{
    const unsigned state = ButtonSkinState(itemState);
    if (state == SkinState::Hot || state == SkinState::Pressed)
        return ToolBarState::Hot;
    return state == SkinState::Disabled ? ToolBarState::Disabled : ToolBarState::Normal;
}

COLORREF DefaultLabelColor(unsigned state)
{
    return NColorManager::GetSysColor(kNormalLabelColor + static_cast<int>(state - ToolBarState::Normal));
}

int ButtonImages::Width() const
{
    if (m_pList) {
        int width = 0;
        int height = 0;
        m_pList->GetImageSize(&width, &height);
        return width;
    }
    IMAGEINFO first{};
    return m_hList && ImageList_GetImageInfo(m_hList, 0, &first) ? NRect(first.rcImage).Width() : 0;
}

void ButtonImages::Draw(int index, HDC dc, POINT position) const
{
    if (index < 0)
        return;
    if (m_pList)
        m_pList->Draw(index, dc, position.x, position.y);
    else if (m_hList)
        ImageList_Draw(m_hList, index, dc, position.x, position.y, ILD_TRANSPARENT);
}

ToolBarPainter::ToolBarPainter(HWND toolBar, LPARAM notification, bool autoHideDropDown,
                               const NToolBarImageLists* ownLists)
    : m_hToolBar(toolBar), m_pDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(notification)),
      m_bAutoHideDropDown(autoHideDropDown), m_pOwnLists(ownLists)
{}

bool ToolBarPainter::Paint(LRESULT* result, const ArrowWidth& arrowWidth) const
{
    if (!IsFromToolBar() || m_pDraw->nmcd.hdr.code != NM_CUSTOMDRAW)
        return false;

    switch (Stage()) {
    case CDDS_PREPAINT:
        return Answer(result, CDRF_NOTIFYITEMDRAW);
    case CDDS_ITEMPREPAINT:
        if (!IsToolBarSkinned())
            return Answer(result, CDRF_NOTIFYPOSTPAINT);
        return DrawSkinned(result, arrowWidth, {DefaultLabelColor(ButtonColorState(ItemState())), std::nullopt});
    case CDDS_ITEMPOSTPAINT:
        if (!IsToolBarSkinned())
            DrawImage();
        return false;
    default:
        return false;
    }
}

bool ToolBarPainter::DrawSkinned(LRESULT* result, const ArrowWidth& arrowWidth, const LabelColors& colors) const
{
    const unsigned state = ButtonSkinState(ItemState());
    const int offset = ContentOffset(state);
    if (HasBackground(state))
        Skin()->DrawToolBarButton(DC(), &m_pDraw->nmcd.rc, state);
    if (!Record())
        return Answer(result, CDRF_SKIPDEFAULT);

    const TextStyleGuard style(DC());
    SetTextColor(DC(), colors.text);
    if (colors.background)
        SetBkColor(DC(), *colors.background);
    DrawSkinnedArrow(state, offset, arrowWidth);

    const ImageListKind kind = ButtonImageList(ItemState());
    const bool hostObjects = m_pOwnLists && UsesHostObjects();
    if (m_pOwnLists && !hostObjects && !m_pOwnLists->handles[kind])
        return false;
    const ButtonImages images = m_pOwnLists ? OwnImages(kind, hostObjects) : ControlImages();
    return DrawSkinnedContent(images, offset) && Answer(result, CDRF_SKIPDEFAULT);
}

void ToolBarPainter::DrawSkinnedArrow(unsigned state, int offset, const ArrowWidth& arrowWidth) const
{
    const DropDown dropDown = ShownDropDown();
    if (dropDown == DropDown::None)
        return;
    if (dropDown == DropDown::Split && HasBackground(state))
        Skin()->DrawToolBarSplit(DC(), &m_pDraw->nmcd.rc, state == SkinState::Pressed);
    const NRect arrow = ArrowRect(Rect(), offset);
    Skin()->DrawToolBarArrow(DC(), &arrow, arrowWidth());
}

bool ToolBarPainter::DrawSkinnedContent(const ButtonImages& images, int offset) const
{
    const Label label(DC(), *Record());
    if (label.LacksFont())
        return false;

    const ButtonLayout layout = LayOutSkinnedButton(Rect(), Content(images.Width(), label.Width()), offset);
    SetBkMode(DC(), m_pDraw->nStringBkMode);
    label.Draw(layout.label);

    const unsigned index = Record()->GetButtonImageIndex();
    const bool callback = index == NIToolBarButtonData::kCallbackImage;
    images.Draw(callback ? AskParentForImage(layout.image) : static_cast<int>(index), DC(), layout.image);
    return true;
}

bool ToolBarPainter::DrawImage() const
{
    if (HasCallbackImage()) {
        DrawCallbackImage();
        return true;
    }
    if (!m_pOwnLists || !Record())
        return true;

    const ButtonImages images = OwnImages(ButtonImageList(ItemState()), UsesHostObjects());
    const std::optional<NPoint> position = OverlayPosition(images.Width());
    if (position)
        images.Draw(static_cast<int>(Record()->GetButtonImageIndex()), DC(), *position);
    return position.has_value();
}

void ToolBarPainter::DrawCallbackImage() const
{
    NRect button;
    Send(m_hToolBar, TB_GETRECT, m_pDraw->nmcd.dwItemSpec, static_cast<RECT*>(&button));
    const NPoint position = CallbackImagePosition(button, ItemState());
    // The parent may replace the control's lists while it answers.
    const int index = AskParentForImage(position);
    ControlImages().Draw(index, DC(), position);
}

bool ToolBarPainter::DrawGlassParts(bool clearImage, bool arrow) const
{
    const int side = OwnImages(kNormalList, UsesHostObjects()).Width();
    const std::optional<NPoint> position = OverlayPosition(side);
    if (!position)
        return false;

    // Black is what glass shows through.
    if (clearImage) {
        const NRect square = NRect::At(*position, {side, side});
        FillRect(DC(), &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    if (arrow && HasGlassSkin() && Themes().IsLoaded() && ShownDropDown() != DropDown::None) {
        const NRect rect = ArrowRect(Rect(), PressedOffset());
        KeptInterface<NIMenuSkin>()->DrawGlassArrow(DC(), &rect, !(ItemState() & CDIS_DISABLED));
    }
    return true;
}

std::optional<NPoint> ToolBarPainter::OverlayPosition(int imageWidth) const
{
    const Label label(DC(), *Record());
    if (label.LacksFont())
        return std::nullopt;
    return OverlayImagePosition(Rect(), Content(imageWidth, label.Width()), NRect(m_pDraw->rcText).Width(),
                                PressedOffset(), IsVistaOrLater() && Themes().IsClientThemed());
}

bool ToolBarPainter::HasCallbackImage() const
{
    TBBUTTONINFOW button{};
    button.cbSize = sizeof button;
    button.dwMask = TBIF_IMAGE;
    Send(m_hToolBar, TB_GETBUTTONINFOW, m_pDraw->nmcd.dwItemSpec, &button);
    return button.iImage == NIToolBarButtonData::kCallbackImage;
}

bool ToolBarPainter::UsesHostObjects() const
{
    const auto extended = NfxQueryInterface<NIToolBarButtonDataEx>(Record());
    return extended && extended->GetButtonImageType() == ButtonImageType::HostObject;
}

DropDown ToolBarPainter::ShownDropDown() const
{
    NIClient* const client = NfxGetClient();
    const bool hidden = m_bAutoHideDropDown && !(client && client->IsDropDownShown());
    if (hidden || !Record()->IsDropDown())
        return DropDown::None;
    return Record()->GetCommandID() == NIToolBarButtonData::kNoCommand ? DropDown::Whole : DropDown::Split;
}

ButtonContent ToolBarPainter::Content(int imageWidth, std::optional<int> labelWidth) const
{
    return {.dropDown = ShownDropDown(),
            .imageWidth = imageWidth,
            .hasImage = Record()->GetButtonImageIndex() != NIToolBarButtonData::kNoImage,
            .labelWidth = labelWidth,
            .themed = Themes().IsLoaded()};
}

ButtonImages ToolBarPainter::ControlImages() const
{
    const auto list = Send<HIMAGELIST>(m_hToolBar, kImageListMessages[ButtonImageList(ItemState())]);
    return ButtonImages(list ? list : Send<HIMAGELIST>(m_hToolBar, TB_GETIMAGELIST));
}

ButtonImages ToolBarPainter::OwnImages(ImageListKind kind, bool hostObjects) const
{
    return hostObjects ? ButtonImages(m_pOwnLists->objects[kind]) : ButtonImages(m_pOwnLists->handles[kind]);
}

int ToolBarPainter::AskParentForImage(POINT position) const
{
    RECT square = CallbackImageRect(position);
    const WPARAM button = m_pOwnLists ? reinterpret_cast<WPARAM>(m_pDraw) : m_pDraw->nmcd.dwItemSpec;
    return Send<int>(GetParent(m_hToolBar), kToolBarQueryImage, button, &square);
}

} // namespace norvane
