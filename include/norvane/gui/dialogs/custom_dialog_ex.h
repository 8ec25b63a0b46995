#pragma once

#include <norvane/base/geometry.h>

struct NIImage;

namespace norvane {
class CustomDialogBody;
}

/// NCustomDialog with a chosen width, a button row that can keep to the right, and images. It opens centred over its
/// owner, and any command but IDCANCEL counts as a press of the button that has the focus. What is not described here
/// is as in NCustomDialog.
class NORVANE_API NCustomDialogEx : public NHeapObject {
public:
    struct NImageInfo {
        /// Holds a reference.
        NIImage* image;
        int x;
        int y;
    };

    NCustomDialogEx(HWND parent, const wchar_t* caption, unsigned height);
    NCustomDialogEx(const NCustomDialogEx& other);
    NCustomDialogEx& operator=(const NCustomDialogEx& other);

    int DoModal();

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void OnInitDialog();
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    virtual void OnPaint(HDC dc);
    virtual void OnDestroy();
    /// Gets the commands that come while no button has the focus.
    virtual bool OnCommand(unsigned wParam, long lParam);
    virtual void OnMouseMove(int flags, int x, int y);
    virtual void OnLButtonDown(int flags, int x, int y);

    HWND GetDlgItem(int id);

    static void ReleaseImage(const NImageInfo& item);

public:
    virtual ~NCustomDialogEx();

    virtual void AddButtonInfo(unsigned width, const wchar_t* caption, unsigned imageIndex);
    virtual void SetButtonFocus(unsigned index);
    virtual void SetIcon(unsigned type);
    virtual void AddText(const NPoint& point, const wchar_t* text);
    virtual void AddTextEx(const NPoint& point, const wchar_t* text, bool useColor, unsigned long color, HFONT font);
    virtual void AddLink(const NPoint& point, const wchar_t* text, const wchar_t* address, bool useColor,
                         unsigned long color, HFONT font);

    /// The outer width in pixels; with 0 it follows the texts.
    virtual void SetWidth(unsigned width);
    virtual void SetButtonsRightAlign();
    /// The dialog holds a reference to the image for as long as it lives.
    virtual void AddImageInfo(const NPoint& point, NIImage* image);

private:
    friend class norvane::CustomDialogBody;

    norvane::CustomDialogBody* m_pBody;
};
