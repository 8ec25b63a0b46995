#pragma once

#include <norvane/gui/menus/owner_draw_item.h>

namespace norvane {

struct MenuPaintOptions {
    HWND owner;
    bool accelerators;
    bool colorDisabledIcons;
};

/// An item without a record is painted as a separator.
void PaintMenuItem(const DRAWITEMSTRUCT& item, const NOwnerDrawItem* record, const MenuPaintOptions& options);

} // namespace norvane
