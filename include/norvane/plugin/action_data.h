#pragma once

#include <norvane/plugin/cmd_ui.h>

/// Something that a plug-in can do, for the host to offer in menus, on buttons and under keys. Texts are handed out as
/// copies for the caller to free with NfxFree().
struct NIActionData2 : IDispatch {
    static constexpr GUID kIid = NfxGuid("FB7F4E46-4871-4E69-8DC1-8D3E8CB0D1BD");
    /// Names the same interface.
    static constexpr GUID kSecondIid = NfxGuid("04DBE292-CF85-425F-83D4-637E94A2516B");

    /// False when the action could not be carried out.
    virtual bool Execute() = 0;
    virtual void OnUpdateUI(NICmdUI* state) = 0;
    /// The number that NfxGetStringIdManager() has given the action's name.
    virtual unsigned GetActionId() = 0;
    /// The text of its menu item.
    virtual void GetLabel(wchar_t** out) = 0;

    virtual void GetActionParam(wchar_t** out) = 0;
    virtual void SetActionParam(const wchar_t* parameter) = 0;
    virtual void GetActionName(wchar_t** out) = 0;

    virtual bool InitializePlugin() = 0;
    virtual bool FinalizePlugin() = 0;

    /// One line for the status bar.
    virtual void GetDescription(wchar_t** out) = 0;
    /// The heading under which the host lists the action.
    virtual void GetCategory(wchar_t** out) = 0;
    /// A virtual key in the low byte and HOTKEYF_ flags in the high byte; 0 for none.
    virtual WORD GetDefaultShortcut() = 0;
    /// Stays the action's; may be null.
    virtual HICON GetIcon() = 0;
};

/// The base of a plug-in's action.
class NORVANE_API NActionData : public NDualBase<NIActionData2, NIActionData2::kSecondIid> {
public:
    /// Leaves the state as it is.
    void OnUpdateUI(NICmdUI* state) override;

    void GetActionParam(wchar_t** out) override;
    void SetActionParam(const wchar_t* parameter) override;
    /// The text behind GetActionId(); empty when there is none.
    void GetActionName(wchar_t** out) override;

    /// Both succeed.
    bool InitializePlugin() override;
    bool FinalizePlugin() override;

protected:
    NActionData();

    NString m_strParameter;
};
