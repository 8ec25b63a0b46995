#pragma once

#include <norvane/base/ref_counted.h>

struct NIImage;

/// The bits of NIStatusBarItemData4::GetPaneStyle().
namespace PaneStyle {
enum : unsigned {
    Text = 1,
    /// The image or icon stands at the left, and the text is indented, even when there is neither.
    Icon = 2,
    /// OnPaneDraw() draws everything; the other bits are ignored.
    OwnerDraw = 4,
    CenterIcon = 8,
};
}

/// A plug-in's pane in the status bar. The status bar draws it; its width, clicks and menu are the host's business.
struct NIStatusBarItemData4 : IDispatch {
    static constexpr GUID kIid = NfxGuid("7C25C739-1B8C-4F97-9A2B-D023102298D8");
    /// These name the same interface. A pane that does not answer kImageIid is not asked for its image.
    static constexpr GUID kSecondIid = NfxGuid("7EB75843-7065-4EE1-A5B2-E82D793FD346");
    static constexpr GUID kImageIid = NfxGuid("1EFBDFDF-C196-427D-A30A-FBFB7B2353C8");
    static constexpr GUID kFourthIid = NfxGuid("39CBCF3C-1595-4225-97EB-92776FCF64BA");

    virtual unsigned GetPaneStyle() = 0;
    virtual unsigned GetPaneWidth() = 0;
    /// Stays the pane's; may be null.
    virtual HICON GetPaneIconHandle() = 0;
    /// Null, or a copy for the caller to free with NfxFree().
    virtual void GetPaneText(wchar_t** out) = 0;
    virtual void OnPaneDraw(HDC dc, RECT* rect) = 0;

    /// A left click and a right click. True when the pane has handled it.
    virtual bool OnPaneAction() = 0;
    virtual bool OnPaneMenu() = 0;
    /// The same, with the pane's place on the screen.
    virtual bool OnPaneActionWithWindowRect(unsigned left, unsigned top, unsigned right, unsigned bottom) = 0;
    virtual bool OnPaneMenuWithWindowRect(unsigned left, unsigned top, unsigned right, unsigned bottom) = 0;

    /// With a reference for the caller, or null. NStatusBarEx prefers it to the icon.
    virtual NIImage* GetPaneImage() = 0;
    virtual bool IsEnableAction() = 0;
    virtual HBITMAP GetPaneIcon(bool enabled) = 0;
};

struct NIToolTip : IDispatch {
    static constexpr GUID kIid = NfxGuid("8E3CF9C2-92D0-455F-AFFA-D8A1575912AE");

    /// Null, or a copy for the caller to free with NfxFree().
    virtual void GetToolTipText(wchar_t** out) = 0;
};

/// What follows the pane interface in an NStatusBarItemData.
class NToolTipObject : public NIToolTip, public NObject {};

/// The base of a plug-in's pane: 80 pixels for a text that it does not have yet, and no answer to a click.
class NORVANE_API NStatusBarItemData
    : public NRefCounted<NIStatusBarItemData4, NToolTipObject, NIStatusBarItemData4::kSecondIid,
                         NIStatusBarItemData4::kImageIid, NIStatusBarItemData4::kFourthIid> {
public:
    /// Answers NIToolTip too.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;

    unsigned GetPaneStyle() override;
    unsigned GetPaneWidth() override;
    void GetPaneText(wchar_t** out) override;
    void OnPaneDraw(HDC dc, RECT* rect) override;

    bool OnPaneAction() override;
    bool OnPaneMenu() override;
    /// These call OnPaneAction() and OnPaneMenu().
    bool OnPaneActionWithWindowRect(unsigned left, unsigned top, unsigned right, unsigned bottom) override;
    bool OnPaneMenuWithWindowRect(unsigned left, unsigned top, unsigned right, unsigned bottom) override;

    bool IsEnableAction() override;
    HBITMAP GetPaneIcon(bool enabled) override;

protected:
    NStatusBarItemData();
};
