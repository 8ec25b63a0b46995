#pragma once

#include <norvane/host/frame_skin.h>

#include "host/offers.h"
#include "host/painting.h"

namespace standin {

/// A light, flat frame with rounded top corners. After a change to a field, call the manager's OnSkinChanged().
class FrameSkin : public Service<NIFrameSkin> {
public:
    static constexpr int kBorder = 4;
    static constexpr int kCaptionHeight = 34;
    static constexpr int kCorner = 8;

    FrameSkin(Offers& offers, DrawLog& log) : Service(offers), m_oLog(log) {}

    bool enabled = true;
    bool rounded = true;
    bool menuGradation = true;
    int titleAlignment = SkinAlignment::Left;
    int buttonAlignment = SkinAlignment::Right;
    int iconAlignment = SkinAlignment::Left;
    NRect titleMargins{36, kBorder, 0, 0};

    bool IsEnabled() override { return enabled; }

    int GetTitleAlignment() override { return titleAlignment; }
    void GetTitleMargins(RECT* out) override { *out = titleMargins; }
    void DrawCaptionBackground(HDC dc, const RECT* rect, BOOL active) override;

    int GetCaptionButtonAlignment() override { return buttonAlignment; }
    void GetCaptionButtonRect(RECT* out, UINT command) override;
    /// Logged as "DrawCloseButton", "DrawMaximizeButton", "DrawMinimizeButton" or "DrawRestoreButton".
    void DrawCaptionButton(HDC dc, const RECT* rect, UINT command, DWORD state) override;

    int GetIconAlignment() override { return iconAlignment; }
    void GetIconRect(RECT* out) override;

    void GetFramePartRect(RECT* out, int part) override;
    /// Logged with the part as the state.
    void DrawFramePart(HDC dc, const RECT* rect, int part, BOOL active) override;
    void CreateWindowRegion(HRGN* out, const RECT* rect) override;

    bool IsMenuGradation() override { return menuGradation; }

private:
    DrawLog& m_oLog;
};

/// The default processing that a main window hands to NFrameSkinManager::WindowProc(), with itself as the context.
bool FrameDefaultProc(void* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

} // namespace standin
