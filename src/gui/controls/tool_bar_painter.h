#pragma once

#include <norvane/gui/controls/tool_bar_ex.h>
#include <norvane/plugin/tool_bar_button_data.h>

#include "gui/controls/tool_bar_layout.h"

#include <functional>

// The body of the four toolbars.

namespace norvane {

inline constexpr int kDropDownNotMeasured = -1;

/// `cached`, which is measured first if it is kDropDownNotMeasured.
int DropDownWidth(int& cached);

bool CreateToolBar(NWnd& toolBar, unsigned style, RECT* rect, HWND parent, unsigned id);

/// False also without a skin.
bool IsToolBarSkinned();

/// Whether the host has a menu skin that draws on glass.
bool HasGlassSkin();

/// The ToolBarState whose colours a button takes.
unsigned ButtonColorState(unsigned itemState);

/// The colour manager's text colour for a ToolBarState.
COLORREF DefaultLabelColor(unsigned state);

/// The list that one button draws from: a handle, an object of the host, or neither.
class ButtonImages {
public:
    explicit ButtonImages(HIMAGELIST handle) : m_hList(handle) {}
    explicit ButtonImages(NComPtr<NIImageListEx> object) : m_pList(std::move(object)) {}

    /// 0 without a list.
    int Width() const;
    /// Nothing for a negative index.
    void Draw(int index, HDC dc, POINT position) const;

private:
    HIMAGELIST m_hList = nullptr;
    NComPtr<NIImageListEx> m_pList;
};

struct LabelColors {
    COLORREF text;
    std::optional<COLORREF> background;
};

/// Answers one custom-draw notification. The operations that take a `result` answer whether they have written it.
class ToolBarPainter {
public:
    /// Asked only when the skin draws an arrow.
    using ArrowWidth = std::function<int()>;

    /// `ownLists` is null for an NToolBar, which has only the control's.
    ToolBarPainter(HWND toolBar, LPARAM notification, bool autoHideDropDown, const NToolBarImageLists* ownLists);

    /// Nothing else may be called unless this holds.
    bool IsFromToolBar() const { return m_pDraw && m_pDraw->nmcd.hdr.hwndFrom == m_hToolBar; }
    DWORD Stage() const { return m_pDraw->nmcd.dwDrawStage; }
    unsigned ItemState() const { return m_pDraw->nmcd.uItemState; }

    /// Every stage, as NToolBar and NToolBarEx handle it.
    bool Paint(LRESULT* result, const ArrowWidth& arrowWidth) const;

    /// The whole button, before the control would draw it.
    bool DrawSkinned(LRESULT* result, const ArrowWidth& arrowWidth, const LabelColors& colors) const;

    /// The image alone. False when its place is not known because the label cannot be measured.
    bool DrawImage() const;

    /// Whether the button has a record, and an image that is not the parent's to choose.
    bool ShowsOwnImage() const { return Record() && !HasCallbackImage(); }

    /// What a button that ShowsOwnImage() gets on glass. False as for DrawImage().
    bool DrawGlassParts(bool clearImage, bool arrow) const;

private:
    HDC DC() const { return m_pDraw->nmcd.hdc; }
    NRect Rect() const { return m_pDraw->nmcd.rc; }
    NIToolBarButtonData* Record() const { return reinterpret_cast<NIToolBarButtonData*>(m_pDraw->nmcd.lItemlParam); }

    bool HasCallbackImage() const;
    bool UsesHostObjects() const;
    DropDown ShownDropDown() const;
    ButtonContent Content(int imageWidth, std::optional<int> labelWidth) const;

    ButtonImages ControlImages() const;
    ButtonImages OwnImages(ImageListKind kind, bool hostObjects) const;
    int AskParentForImage(POINT position) const;

    void DrawSkinnedArrow(unsigned state, int offset, const ArrowWidth& arrowWidth) const;
    bool DrawSkinnedContent(const ButtonImages& images, int offset) const;
    void DrawCallbackImage() const;
    std::optional<NPoint> OverlayPosition(int imageWidth) const;

    HWND m_hToolBar;
    NMTBCUSTOMDRAW* m_pDraw;
    bool m_bAutoHideDropDown;
    const NToolBarImageLists* m_pOwnLists;
};

/// Writes the answer to a notification, and says that it has.
inline bool Answer(LRESULT* result, LRESULT answer)
{
    if (result)
        *result = answer;
    return true;
}

} // namespace norvane
