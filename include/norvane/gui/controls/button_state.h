#pragma once

#include <norvane/base/object.h>

#include <commctrl.h>

/// How a button is to be drawn. A drawing step may clear the focus flags for the steps after it.
class NORVANE_API NButtonState : public NObject {
public:
    NButtonState();
    /// From the ODS_ flags of a DRAWITEMSTRUCT.
    explicit NButtonState(UINT itemState);

    bool m_bPressed = false;
    bool m_bFocused = false;
    bool m_bDisabled = false;
    bool m_bShowFocusRect = true;
};

/// The picture of a button. It owns none of its handles.
struct NButtonGlyph {
    enum Kind { ImageList, Icon, ImageListEx, None };

    Kind kind = None;
    HIMAGELIST imageList = nullptr;
    int index = -1;
    HICON icon = nullptr;
};

/// What a button knows about the cursor. That goes with its window, so it is not copied.
struct NButtonHover {
    NButtonHover() = default;
    NButtonHover(const NButtonHover&) {}
    NButtonHover& operator=(const NButtonHover&) { return *this; }

    bool polling = false;
    bool hot = false;
};

namespace norvane {
template <class Button>
class ButtonBody;
}
