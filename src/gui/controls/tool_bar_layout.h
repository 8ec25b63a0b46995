#pragma once

#include <norvane/base/geometry.h>

#include <optional>

// Where the parts of a toolbar button go. `itemState` is the CDIS_ bits of a custom-draw notification.

namespace norvane {

/// The one SkinState in which a button is drawn.
unsigned ButtonSkinState(unsigned itemState);

/// Chosen apart from the SkinState: a pressed or checked button under the pointer takes the hot list.
enum ImageListKind { kNormalList, kHotList, kDisabledList };
ImageListKind ButtonImageList(unsigned itemState);

enum class DropDown { None, Whole, Split };

struct ButtonContent {
    /// None also while the toolbar hides its arrows.
    DropDown dropDown = DropDown::None;
    /// Also taken for the height.
    int imageWidth = 0;
    bool hasImage = false;
    /// Nothing without a label.
    std::optional<int> labelWidth;
    /// The classic look has wider arrows.
    bool themed = false;
};

struct ButtonLayout {
    NPoint image;
    NRect label;
};

/// Centres image and label in what the arrow leaves. `offset` moves the image alone, down and right.
ButtonLayout LayOutSkinnedButton(const NRect& button, const ButtonContent& content, int offset);

/// Where the image goes on a button that the control has drawn, with `labelRoom` pixels for the label.
NPoint OverlayImagePosition(const NRect& button, const ButtonContent& content, int labelRoom, int offset,
                            bool vistaThemed);

/// The square that the parent is shown when it is asked for an image.
NRect CallbackImageRect(POINT position);

/// Where a callback image goes on a button that the control has drawn.
NPoint CallbackImagePosition(const NRect& button, unsigned itemState);

/// The arrow follows contents that move down, but not those that move up.
NRect ArrowRect(const NRect& button, int offset);

} // namespace norvane
