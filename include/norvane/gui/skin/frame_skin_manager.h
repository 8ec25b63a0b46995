#pragma once

#include <norvane/gui/controls/tool_tip.h>
#include <norvane/gui/skin/sys_button.h>
#include <norvane/host/frame_skin.h>

#include <array>
#include <memory>

/// Gives the host's main window the caption, borders, caption buttons and outline of the host's NIFrameSkin.
///
/// The window is not subclassed: its procedure offers every message to WindowProc() first. While the host has no frame
/// skin, or has switched it off, the window is left to Windows. Belongs to the thread of that window.
///
/// A copy serves the same window, but has a tooltip and timers of its own.
class NORVANE_API NFrameSkinManager : public NObject {
public:
    /// Runs the host's default handling of a message and answers whether it did. `result` may be null.
    ///
    /// For WM_NCACTIVATE, `*result` says whether the frame is to look active. DefWindowProc() always answers TRUE
    /// there, so a host that wants an inactive look stores `wParam` instead.
    using DefaultProc = bool (*)(void* context, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    /// The ids of the tooltip's timers on the main window, and their periods in milliseconds.
    static UINT s_uToolTip_InitAutoPopTimerId;
    static UINT s_uToolTip_InitShowDelayTimerId;
    static DWORD s_dwToolTip_MonitoringTime;
    static DWORD s_dwToolTip_AutoPopTime;
    static DWORD s_dwToolTip_ShowDelayTime;

    NFrameSkinManager();
    NFrameSkinManager(const NFrameSkinManager& other);
    NFrameSkinManager& operator=(const NFrameSkinManager& other);
    ~NFrameSkinManager() override;

    virtual void Initialize();
    virtual void Finalize();

    /// True when the message is dealt with and `*result` is its answer; false when the host is to go on with it.
    /// The first window to come here is the main window, unless OnWindowCreate() has named one.
    virtual bool WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DefaultProc defaultProc,
                            void* context, LRESULT* result);

    virtual void OnWindowCreate(HWND window);
    virtual void OnWindowDestroy();

    /// The host calls this after it has changed its skin, or switched it on or off.
    virtual void OnSkinChanged();
    virtual bool IsFrameSkinEnabled();

    /// On entering, a skinned window is spread over its monitor. On leaving, the host puts it back where it was.
    virtual bool OnClientFullScreenStateChanged(bool fullScreen);
    virtual bool IsWindowActive();

protected:
    /// Applies the skin, or removes it.
    virtual void OnChangeFrameSkinManager(bool enable);

    virtual void OnNcPaint(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context);
    /// Only the first rectangle of `params` is used, so it may point to a plain RECT.
    virtual bool OnNcCalcSize(bool calculateValidRects, NCCALCSIZE_PARAMS* params);
    virtual void OnSize(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context);
    virtual void OnWindowPosChanging(WINDOWPOS* position);
    virtual void OnActivate(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context);
    virtual bool OnNcActivate(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context);
    virtual void OnMouseMove(UINT keys, NPoint clientPoint);
    virtual void OnNcMouseMove(UINT hit, NPoint screenPoint);
    /// An HT code or a SysButtonType. HTNOWHERE leaves the decision to the host.
    virtual UINT OnNcHitTest(NPoint screenPoint);
    virtual void OnNcRButtonUp(UINT hit, NPoint screenPoint);
    virtual void OnNcLButtonDown(UINT hit, NPoint screenPoint);
    virtual void OnNcLButtonUp(UINT hit, NPoint screenPoint);
    virtual void OnLButtonDown(UINT keys, NPoint clientPoint);
    virtual void OnLButtonUp(UINT keys, NPoint clientPoint);
    virtual void OnLButtonDblClk(UINT keys, NPoint clientPoint);
    virtual void OnRButtonUp(UINT keys, NPoint clientPoint);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual bool OnNcCreate(CREATESTRUCTW* creation);
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSettingChange(UINT action, const wchar_t* section);
    virtual bool OnInitMenuPopup(WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context);

    /// False when the style is that already. `flags` other than 0 go to SetWindowPos().
    virtual bool ModifyStyle(UINT remove, UINT add, UINT flags);

    /// The thickness of the four borders.
    virtual NRect GetFrameRect();
    /// In window coordinates.
    virtual NRect GetCaptionRect();
    /// Places the caption buttons and repaints the frame.
    virtual void UpdateCaption();

    virtual void DrawNcCaption(HDC dc, NRect caption, UINT style);
    /// The caption's background, the top border and the top corners.
    virtual void DrawCaption(HDC dc, NRect caption);
    virtual void DrawTitleText(HDC dc, NRect title);
    /// The side and bottom borders of `rect`, the window below its caption.
    virtual void DrawNcFrame(HDC dc, NRect rect);
    /// Answers whether the window now has the skin's outline.
    virtual bool OnSetWindowRegion(NSize windowSize);

    virtual void OnTrackCaptionButtons(NPoint screenPoint);
    virtual void StopCaptionButtonsTracking();
    virtual void RedrawCaptionButton(NSysButton* button);

    virtual void SetFullScreen(bool on);
    /// Reads which screen edges have an auto-hide taskbar, and whether windows snap.
    virtual void OnSettingChangeImpl();

    virtual void CreateSystemButton();
    /// Also ends the tracking of the buttons and their tooltip.
    virtual void DestroySystemButton();
    virtual NSysButton* GetSysButton(UINT type);
    virtual bool IsSystemMenuEnabled(UINT command);

    virtual void WorkToolTip(NPoint clientPoint);
    virtual bool MyReleaseCapture();
    virtual bool OnTimer(UINT id);
    virtual void TimerTooltipCallback(bool show);
    /// A null point stands for the cursor.
    virtual NSysButton* GetSysButtonByCursor(const POINT* clientPoint);

    void HideToolTip();

private:
    enum class SizeState { NeverSized, Sized, Sizing };

    /// All three buttons or none.
    struct ButtonList {
        NSysButton* begin() { return buttons.data(); }
        NSysButton* end() { return buttons.data() + count; }

        std::array<NSysButton, 3> buttons;
        size_t count = 0;
    };

    /// Stays with its manager when that is copied or assigned to.
    struct ToolTip {
        ToolTip() = default;
        ToolTip(const ToolTip&) {}
        ToolTip& operator=(const ToolTip&) { return *this; }

        NToolTipCtrl control;
        NSysButton* target = nullptr;
        bool targetMaximized = false;
        UINT showTimer = 0;
        UINT autoPopTimer = 0;
        /// The tooltip of `lastButton` has had its time, and is not shown again until the cursor has left.
        bool popped = false;
        NSysButton* lastButton = nullptr;
    };

    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, DefaultProc defaultProc, void* context, LRESULT& result);
    void DispatchMouse(UINT message, UINT wParam, NPoint point);
    void OnWindowPosChanged(WINDOWPOS* position);

    void ApplySkin(NSize windowSize, UINT style);
    void RemoveSkin(NSize windowSize, UINT style);
    void ShowSystemCaption(bool show);
    bool LoadTitleTextHeight();

    const std::array<NRect, FramePart::Count>& Parts();
    int ButtonAlignment();
    void PlaceButtons();
    NPoint ToCaptionPoint(NPoint clientPoint);
    NRect CaptionArea();
    NRect ButtonHitRect(NSysButton& button);
    NSysButton* ButtonAt(NPoint captionPoint);
    void PressHotButton();

    void DrawCaptionContents(HDC dc, const NRect& caption, UINT style);
    void DrawWindowIcon(NIFrameSkin& skin, HDC dc, const NRect& caption, NRect& title);
    void DrawButtons(NIFrameSkin& skin, HDC dc, const NRect& caption, UINT style, NRect& title);

    bool CreateToolTip(const NString& text);

    HWND m_hWnd = nullptr;
    bool m_bHasRegion = false;
    bool m_bActive = true;
    bool m_bApplied = false;
    bool m_bFullScreen = false;
    SizeState m_eSizeState = SizeState::NeverSized;
    /// Set while the manager changes the style or the region, so that the messages this causes do not start it again.
    bool m_bChangingFrame = false;
    UINT m_nHotButton = SysButtonType::None;
    UINT m_nPressedButton = SysButtonType::None;
    UINT m_nAutoHideEdges = 0;
    /// Unless it is empty, painting is confined to this.
    NRect m_rcRepaint;
    /// Where the icon was last drawn; vertically from the caption's bottom.
    NRect m_rcIcon;
    UINT m_nCaptionHit = HTNOWHERE;
    int m_nButtonAlignment = SkinAlignment::None;
    NRect m_rcThickness;
    std::array<NRect, FramePart::Count> m_rcParts;
    UINT m_nTitlePoints = 0;
    ButtonList m_oButtons;
    std::shared_ptr<HICON__> m_pSmallIcon;
    bool m_bSnapping = false;
    ToolTip m_oToolTip;
};

/// The manager that NfxInit() made; null before it and after NfxTerminate().
NORVANE_API NFrameSkinManager* NfxGetFrameSkinManager();
