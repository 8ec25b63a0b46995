#pragma once

#include <norvane/base/geometry.h>
#include <norvane/base/object.h>
#include <norvane/text/string.h>

/// The caption buttons. The numbers are also their hit-test codes, for which Windows has no behaviour of its own.
namespace SysButtonType {
enum : UINT { None = 0, Close = 19, Maximize = 26, Minimize = 27 };
}

/// The place, state and tooltip texts of one caption button of NFrameSkinManager. The host's skin draws it.
class NORVANE_API NSysButton : public NObject {
public:
    explicit NSysButton(UINT type = SysButtonType::None);
    ~NSysButton() override;

    /// Asks the host's frame skin for the size and the offset.
    virtual void LoadMetrics();
    /// Does nothing.
    virtual void Update();

    virtual UINT GetType();
    /// From the caption's left or right top corner, as the skin aligns its buttons.
    virtual NPoint GetOffset();
    /// In window coordinates.
    virtual NRect GetRect();
    virtual void SetRect(NRect rect);
    virtual NSize GetSize();

    /// The alternate text is for a maximized window.
    virtual void SetToolTipText(const wchar_t* text, const wchar_t* alternateText);
    virtual NString GetToolTipText(bool alternate);

    bool IsPressed() const { return m_bPressed; }
    bool IsHot() const { return m_bHot; }
    /// Only an enabled button becomes hot or pressed.
    bool IsEnabled() const { return m_bEnabled; }

    void SetPressed(bool pressed) { m_bPressed = pressed; }
    void SetHot(bool hot) { m_bHot = hot; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

private:
    UINT m_nType;
    NRect m_rcButton;
    NSize m_sizeButton;
    NPoint m_ptOffset;
    NString m_strToolTip;
    NString m_strAlternateToolTip;
    bool m_bPressed = false;
    bool m_bHot = false;
    bool m_bEnabled = true;
};
