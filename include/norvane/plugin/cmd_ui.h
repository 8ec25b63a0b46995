#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/text/string.h>

/// How the menu item or button of an action looks. The action fills it in when the host asks.
struct NICmdUI : IDispatch {
    static constexpr GUID kIid = NfxGuid("4A02969F-C7BA-43C9-A4D5-75636C9885B8");

    /// Answers the previous value, as SetCheck() does.
    virtual bool Enable(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    virtual int SetCheck(int check) = 0;
    virtual int GetCheck() = 0;
    virtual void SetText(const wchar_t* text) = 0;
    /// A copy for the caller to free with NfxFree().
    virtual void GetText(wchar_t** out) = 0;
};

/// The host's side of NICmdUI: it calls InitModifiedFlag(), hands the object to an action's OnUpdateUI(), and reads
/// the values if IsModified(). As a local variable or a member it needs one AddRef() that is never given back.
class NORVANE_API NCmdUI : public NDualBase<NICmdUI> {
public:
    NCmdUI();

    bool Enable(bool enabled) override;
    bool IsEnabled() override;
    int SetCheck(int check) override;
    int GetCheck() override;
    void SetText(const wchar_t* text) override;
    void GetText(wchar_t** out) override;

    /// Makes the state enabled, unchecked and unmodified. The text stays.
    void InitModifiedFlag();
    /// Whether a value has changed, or any text was set.
    bool IsModified() const;

private:
    bool m_bEnabled = true;
    NString m_strText;
    int m_nCheck = 0;
    bool m_bModified = false;
};
