#pragma once

#include <norvane/gui/controls/combo_edit.h>
#include <norvane/gui/controls/combo_list_box.h>
#include <norvane/gui/controls/tool_tip.h>

/// The events that NComboBox::SetNotifyMessage() gives a message to. Unless noted, the message is sent to the notify
/// window with parameters of 0.
namespace ComboSlot {
enum : unsigned {
    /// Enter in the edit. Posted.
    Enter,
    /// An item of the drop-down has been copied into the edit.
    Chosen,
    IconPressed,
    IconDragged,
    TextUpdated,
    IconDoubleClicked,
    /// Down without Alt. For this and the other two keys, an answer other than 0 keeps the key from the edit.
    KeyDown,
    /// These two always go to the parent.
    EditFocused,
    EditUnfocused,
    /// An item of the drop-down is about to be copied into the edit.
    Choosing,
    KeyUp,
    /// With the parameters of its WM_KEYDOWN.
    OtherKey,
    Count,
};
}

/// The low word of wParam in a combo box's WM_COMMAND. The control id is in the high word.
namespace ComboCommand {
enum : unsigned {
    Chosen = 1,
    /// The drop-down was closed without a choice, or the combo box's own window lost the focus. It loses it to the edit
    /// on a choice too, so this can precede Chosen.
    Closed = 3,
};
}

/// Whether the icon reports ComboSlot::IconPressed or ComboSlot::IconDragged.
namespace ComboIconMode {
enum : unsigned { Press = 1, Drag = 16 };
}

/// Sets a combo box's tooltip: wParam is the tool, 1 being the icon, and lParam the text's id in NStringIdManager.
inline constexpr UINT kComboSetToolTipMessage = WM_APP + 1;

/// An editable combo box with an icon. Its keys and its drop-down need the host's loop to call
/// NGuiManager::PreTranslateMessage(). At most one drop-down in the process is open at a time.
///
/// An object serves for one window, and destroys that window if it goes first.
class NORVANE_API NComboBox : public NWnd {
public:
    NComboBox();
    /// These copy the settings. Windows, with their texts, items and tooltips, stay with the object that has them.
    NComboBox(const NComboBox& other);
    NComboBox& operator=(const NComboBox& other);
    ~NComboBox() override;

    /// Always false: a combo box cannot take over an existing window.
    bool Install(HWND window) override;
    bool Uninstall() override;
    bool DestroyWindow() override;

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;

    virtual void OnDestroy();
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSize(int type, int cx, int cy);
    virtual void OnPaint(HDC dc);
    virtual void OnLButtonDown(unsigned flags, POINT point);
    virtual void OnLButtonDblclk(unsigned flags, POINT point);
    virtual void OnLButtonUp(unsigned flags, POINT point);
    virtual void OnMouseMove(unsigned flags, POINT point);
    virtual void OnCancelMode();
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual bool OnCommand(unsigned wParam, long lParam);
    virtual void OnDropDown();
    virtual void DrawDropDown(HDC dc, RECT* rect, bool pressed, bool unused);
    virtual void GetDropRect(RECT* rect);

public:
    using NWnd::Create;
    /// `style` is the edit's. The edit takes its place beside the icon when the combo box is first resized.
    virtual bool Create(unsigned style, RECT* rect, HWND parent, unsigned id);

    /// The caller keeps the icon alive.
    bool SetIcon(HICON icon);
    /// These hold from the next layout and painting.
    void SetIconWidth(unsigned width);
    void SetIconHeight(unsigned height);
    /// A ComboIconMode.
    void SetIconClickMode(unsigned mode);

    int GetEditText(wchar_t* buffer, int size);
    NString GetEditText();
    bool SetEditText(const wchar_t* text);
    /// Stored, but not shown.
    void SetIdleText(const wchar_t* text);
    /// False is list mode: the edit is disabled, and a click anywhere opens the drop-down.
    void SetEditMode(bool editable);

    unsigned GetCount();
    /// Inserts an item; an index of -1 appends. In list mode, an only item becomes the selection.
    bool SetItem(unsigned index, const wchar_t* text);
    bool DeleteItem(unsigned index);
    /// -1 when there is none.
    unsigned GetCurSel();
    /// Shows the item in the edit, without a notification. Answers `index`, or -1 with nothing changed when there is no
    /// such item.
    unsigned SetCurSel(unsigned index);

    /// The height of the drop-down. Setting it answers the previous one.
    int GetComboHeight() const;
    int SetComboHeight(int height);

    /// A `message` of 0 silences the ComboSlot.
    void SetNotifyMessage(unsigned slot, unsigned message);
    /// Null means the parent.
    void SetNotifyWnd(HWND window);

    HWND GetEditHwnd();
    HWND GetListBoxHwnd();

    /// The combo box whose drop-down is open, and that drop-down; or null.
    static NComboBox* m_pActiveComboBox;
    static NComboListBox* m_pActiveDropDown;
    /// Always null; plug-ins link against it.
    static WNDPROC m_fnParentWndProc;

protected:
    void CreateDropWnd();
    void PlaceDropWnd();
    bool IsDropped();
    /// Opens the drop-down, or closes it when it is open.
    void ShowDropWnd();
    void Drop(bool show);
    /// Sends no notification.
    static void HideActiveDropDown();
    /// Whether the cursor is over the open drop-down or its combo box.
    static bool IsMsgOK(HWND window, UINT message, LPARAM lParam);
    /// Finishes a visit to the drop-down with a ComboCommand.
    void SendListMessage(unsigned code);

private:
    friend class NComboEdit;
    friend class NComboListBox;

    static constexpr unsigned kToolTextCount = 3;

    void DestroyParts();
    HWND NotifyTarget();
    LRESULT Notify(unsigned slot, WPARAM wParam = 0, LPARAM lParam = 0);
    void OnEditFocusChange(unsigned slot);
    NString ItemText(unsigned index);
    void CopyChoiceIntoEdit();

    static bool PreTranslateForDropDown(const MSG& message);
    bool PreTranslateEditKey(WPARAM key, LPARAM keyData);

    void PressDropButton(POINT point);
    bool IsOnIcon(POINT point) const;
    void ReleaseIcon();
    void EndPress();
    void OnHoverTick();

    void SetToolTip(unsigned tool, const wchar_t* text);
    void TrackToolTip(WPARAM flags, LPARAM position);

    bool m_bHoverTimer = false;
    bool m_bHover = false;
    bool m_bDropHot = false;
    int m_nDropWidth = 16;
    bool m_bPressed = false;
    int m_nListHeight = 350;
    NComboListBox* m_pList = nullptr;
    NComboEdit* m_pEdit = nullptr;
    HICON m_hIcon = nullptr;
    unsigned m_nNotifyMessages[ComboSlot::Count] = {};
    unsigned m_nIconWidth = 16;
    unsigned m_nIconHeight = 16;
    unsigned m_nIconClickMode = ComboIconMode::Press;
    bool m_bIconPressed = false;
    unsigned m_nDragSteps = 0;
    bool m_bEditMode = true;
    HWND m_hNotifyWnd = nullptr;
    NToolTipCtrl m_oToolTip;
    NString m_strToolTexts[kToolTextCount];
};
