#pragma once

#include <norvane/gui/controls/tool_bar_ex2.h>

#include <map>

/// The states for which an NToolBarEx3 keeps colours and a font.
namespace ToolBarState {
enum : unsigned {
    /// Also checked.
    Normal = 1,
    Disabled = 2,
    /// Also pressed.
    Hot = 3,
};
}

/// An NToolBarEx2 whose owner chooses the colours of skinned labels.
class NORVANE_API NToolBarEx3 : public NToolBarEx2 {
public:
    NToolBarEx3();
    NToolBarEx3(const NToolBarEx3& other);
    NToolBarEx3& operator=(const NToolBarEx3& other);
    ~NToolBarEx3() override;

    bool CustomDraw(unsigned id, LPARAM notification, LRESULT* result) override;

    /// Answers the previous value, or null. The keys 1 to 9 hold the text colours, background colours and fonts.
    virtual void* SetProperty(unsigned key, void* value);
    /// Leaves `value` alone when there is no such key.
    virtual bool GetProperty(unsigned key, void** value);
    /// Answers the value, or null.
    virtual void* RemoveProperty(unsigned key);

    // For anything but a ToolBarState the setters do nothing, and the getters answer false and write nothing.

    virtual void SetTextColor(unsigned state, COLORREF color);
    /// The colour manager's colour stands in for one that was not set.
    virtual bool GetTextColor(unsigned state, COLORREF* color);
    virtual void SetBackgroundColor(unsigned state, COLORREF color);
    /// False, with 0 written, when none was set.
    virtual bool GetBackgroundColor(unsigned state, COLORREF* color);
    using NWnd::GetFont;
    using NWnd::SetFont;
    /// The font stays the caller's, and is only kept: labels are drawn in the host's.
    virtual void SetFont(unsigned state, HFONT font);
    /// False, with null written, when none was set.
    virtual bool GetFont(unsigned state, HFONT* font);

private:
    std::map<unsigned, void*> m_mapProperties;
};
