#pragma once

#include <norvane/base/holders.h>
#include <norvane/gui/controls/tool_bar.h>
#include <norvane/host/gdi_resources.h>

/// The normal, hot and disabled lists of an NToolBarEx, for each ButtonImageType.
struct NToolBarImageLists {
    HIMAGELIST handles[3] = {};
    NComPtr<NIImageListEx> objects[3];
};

/// An NToolBar with image lists of its own, from which it draws the buttons' images also when there is no skin. No
/// list stands in for another: set all three. While one mouse button is held on a button, the other does not click.
class NORVANE_API NToolBarEx : public NWnd {
public:
    NToolBarEx();
    /// A copy holds references of its own to the host's lists.
    NToolBarEx(const NToolBarEx& other);
    NToolBarEx& operator=(const NToolBarEx& other);
    ~NToolBarEx() override;

    virtual bool CustomDraw(unsigned id, LPARAM notification, LRESULT* result);
    virtual int GetDropDownWidth();
    virtual void UpdateSysColor();
    using NWnd::Create;
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);
    virtual bool IsAutoHideDropDown() const;
    virtual void AutoHideDropDown(bool hide);

    /// These lists stay the caller's, and must live while they are set.
    virtual void SetHImageList(HIMAGELIST list);
    virtual void SetHHotImageList(HIMAGELIST list);
    virtual void SetHDisabledImageList(HIMAGELIST list);

    /// For the buttons of ButtonImageType::HostObject. The toolbar takes a reference of its own.
    virtual void SetImageListEx(NIImageListEx* list);
    virtual void SetHotImageListEx(NIImageListEx* list);
    virtual void SetDisabledImageListEx(NIImageListEx* list);

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nDropDownWidth = -1;
    bool m_bAutoHideDropDown = false;
    NToolBarImageLists m_oImageLists;
};
