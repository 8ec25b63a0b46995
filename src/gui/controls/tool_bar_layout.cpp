#include "gui/controls/tool_bar_layout.h"

#include <norvane/host/skin.h>

#include <commctrl.h>

#include <algorithm>

namespace norvane {
namespace {

constexpr int kArrowWidth = 5;
constexpr int kSplitWidth = 4;
constexpr int kClassicExtraWidth = 2;
constexpr int kVistaSplitShift = 4;

constexpr int kLabelGap = 4;
constexpr int kLeastMargin = 3;
constexpr int kCutLabelInset = 6;

constexpr int kCallbackImageSize = 16;
constexpr int kCallbackImageInset = 3;

int ArrowAreaWidth(const ButtonContent& content)
{
    if (content.dropDown == DropDown::None)
        return 0;
    const int extra = content.themed ? 0 : kClassicExtraWidth;
    if (content.dropDown == DropDown::Whole)
        return kArrowWidth + extra;
    return kArrowWidth + kSplitWidth + 2 * extra + (content.labelWidth ? 1 : 0);
}

int ImagePartWidth(const ButtonContent& content)
{
    return content.hasImage ? content.imageWidth : 1;
}

/// Negative when the contents do not fit.
int Margin(const NRect& button, const ButtonContent& content)
{
    const int labelPart = content.labelWidth ? *content.labelWidth + 2 * kLabelGap : 0;
    return (button.Width() - ArrowAreaWidth(content) - ImagePartWidth(content) - labelPart) / 2;
}

int ImageTop(const NRect& button, const ButtonContent& content)
{
    return button.top + button.Height() / 2 - content.imageWidth / 2;
}

} // namespace

unsigned ButtonSkinState(unsigned itemState)
{
    if (itemState & CDIS_SELECTED)
        return SkinState::Pressed;
    if (itemState & CDIS_CHECKED)
        return SkinState::Checked;
    if (itemState & CDIS_DISABLED)
        return SkinState::Disabled;
    return itemState & CDIS_HOT ? SkinState::Hot : SkinState::Normal;
}

ImageListKind ButtonImageList(unsigned itemState)
{
    if (itemState & CDIS_DISABLED)
        return kDisabledList;
    return itemState & CDIS_HOT ? kHotList : kNormalList;
}

ButtonLayout LayOutSkinnedButton(const NRect& button, const ButtonContent& content, int offset)
{
    int margin = Margin(button, content);
    NRect label = button;
    if (content.labelWidth && margin < kLeastMargin) {
        margin = kLeastMargin;
        label.right -= kCutLabelInset;
    }
    label.left += margin + ImagePartWidth(content) + kLabelGap;
    return {NPoint(button.left + margin + offset, ImageTop(button, content) + offset), label};
}

NPoint OverlayImagePosition(const NRect& button, const ButtonContent& content, int labelRoom, int offset,
                            bool vistaThemed)
{
    ButtonContent shown = content;
    if (shown.labelWidth)
        shown.labelWidth = std::min(*shown.labelWidth, labelRoom - kLabelGap);
    const int shift = vistaThemed && content.dropDown == DropDown::Split ? kVistaSplitShift : 0;
    return NPoint(button.left + Margin(button, shown) - shift + offset - 1, ImageTop(button, content) + offset - 1);
}

NRect CallbackImageRect(POINT position)
{
    return NRect::At(position, {kCallbackImageSize, kCallbackImageSize});
}

NPoint CallbackImagePosition(const NRect& button, unsigned itemState)
{
    const int inset = kCallbackImageInset + (itemState & (CDIS_SELECTED | CDIS_CHECKED) ? 1 : 0);
    return button.Moved(inset, inset).TopLeft();
}

NRect ArrowRect(const NRect& button, int offset)
{
    return offset > 0 ? button.Moved(offset, offset) : button;
}

} // namespace norvane
