#pragma once

#include <norvane/base/geometry.h>

namespace norvane {
class CustomDialogBody;
}

/// A modal dialog in the manner of a message box, assembled from an icon, texts, links and up to three buttons. Add
/// everything before DoModal(). Points are in client coordinates, and fonts stay the caller's. For the main thread.
///
/// A copy has the same content and is not open. The destructor is not virtual.
class NORVANE_API NCustomDialog : public NHeapObject {
public:
    /// `height` is the outer one, in pixels. The width follows the widest line of text.
    NCustomDialog(HWND parent, const wchar_t* caption, unsigned height);
    NCustomDialog(const NCustomDialog& other);
    NCustomDialog& operator=(const NCustomDialog& other);
    ~NCustomDialog();

    /// The index of the button that was pressed, or -1 when the dialog was cancelled or could not be made. Windows
    /// also answers 0 when the parent is no window; WasButtonPressed() tells that from the first button.
    int DoModal();

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void OnInitDialog();
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    virtual void OnPaint(HDC dc);
    virtual void OnDestroy();
    /// Gets the commands that do not end the dialog.
    virtual bool OnCommand(unsigned wParam, long lParam);
    virtual void OnMouseMove(int flags, int x, int y);
    virtual void OnLButtonDown(int flags, int x, int y);

    /// The buttons have the ids 1104, 1105 and 1106.
    HWND GetDlgItem(int id);

    /// Whether one of the buttons ended the last DoModal().
    bool WasButtonPressed() const;

public:
    /// `imageIndex` chooses among the host's button glyphs. Only the first three buttons are shown.
    virtual void AddButtonInfo(unsigned width, const wchar_t* caption, unsigned imageIndex);
    virtual void SetButtonFocus(unsigned index);
    /// MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK; anything else changes nothing.
    virtual void SetIcon(unsigned type);

    /// A line feed starts a new line. Without a font, the text has the host's.
    virtual void AddText(const NPoint& point, const wchar_t* text);
    virtual void AddTextEx(const NPoint& point, const wchar_t* text, bool useColor, unsigned long color, HFONT font);
    /// An underlined text that opens `address` when clicked. Given a font, it is a plain text and does not react.
    virtual void AddLink(const NPoint& point, const wchar_t* text, const wchar_t* address, bool useColor,
                         unsigned long color, HFONT font);

private:
    friend class norvane::CustomDialogBody;

    norvane::CustomDialogBody* m_pBody;
};
