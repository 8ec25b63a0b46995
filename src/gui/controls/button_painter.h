#pragma once

#include <norvane/base/geometry.h>
#include <norvane/gui/controls/button_state.h>
#include <norvane/host/gdi_resources.h>
#include <norvane/host/skin.h>

// What the buttons draw. Which tier draws is for ButtonBody to decide.

namespace norvane {

/// The themes of a button's window, in the order in which it opens them.
namespace ButtonTheme {
enum : int { Button, ToolBar };
}

void DrawSkinnedFace(NISkinService& skin, const DRAWITEMSTRUCT& item, NButtonState& state, bool hot);
void DrawThemedFace(const DRAWITEMSTRUCT& item, const NButtonState& state, bool hot);
void DrawClassicFace(const DRAWITEMSTRUCT& item, const NButtonState& state);

/// For a flat button that is hot or pressed.
void DrawThemedFlatFace(const DRAWITEMSTRUCT& item, bool pressed);

/// `images` serves the kind ImageListEx. With a title, the glyph's room is taken from `text`.
void DrawButtonGlyph(HDC dc, const NButtonGlyph& glyph, NIImageListEx* images, const NRect& item, bool pressed,
                     RECT* text);

/// Centres the title in `area`.
void DrawButtonTitle(const DRAWITEMSTRUCT& item, const wchar_t* title, const NRect& area, bool themed, bool disabled);

void DrawButtonFocus(const DRAWITEMSTRUCT& item);

} // namespace norvane
