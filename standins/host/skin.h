#pragma once

#include <norvane/host/skin.h>

#include "host/offers.h"
#include "host/painting.h"

#include <map>
#include <string>

namespace standin {

/// A light, flat skin for the controls.
class Skin : public Service<NISkinService> {
public:
    Skin(Offers& offers, DrawLog& log) : Service(offers), m_oLog(log) {}

    /// Off, every control falls to its next tier.
    bool enabled = true;
    bool wantsFocusRect = false;
    bool comboButtonHotOnHover = true;
    bool firstPaneFrameless = true;
    bool movesPressedContent = true;
    bool movesHotContent = false;

    bool IsButtonSkinned() override { return enabled; }
    void DrawButton(HDC dc, const RECT* rect, unsigned state) override;
    bool WantsFocusRect() override { return wantsFocusRect; }
    bool IsFlatButtonSkinned() override { return enabled; }
    void DrawFlatButton(HDC dc, const RECT* rect, unsigned state) override;

    bool IsEditSkinned() override { return enabled; }
    void DrawEditFrame(HDC dc, const RECT* rect, unsigned state) override;

    bool IsComboBoxSkinned() override { return enabled; }
    void DrawComboFrame(HDC dc, const RECT* rect, unsigned state) override;
    void DrawComboButton(HDC dc, const RECT* rect, unsigned state) override;
    bool IsComboButtonHotOnHover() override { return comboButtonHotOnHover; }

    bool IsProgressBarSkinned() override { return enabled; }
    void DrawProgressBackground(HDC dc, const RECT* rect) override;
    void DrawProgressBar(HDC dc, const RECT* rect, int percent) override;

    bool IsSplitterSkinned() override { return enabled; }
    void DrawSplitter(HDC dc, const RECT* rect) override;

    bool IsStatusBarSkinned() override { return enabled; }
    void DrawStatusBarBackground(HDC dc, const RECT* rect) override;
    void DrawStatusBarPane(HDC dc, const RECT* rect) override;
    bool IsFirstPaneFrameless() override { return firstPaneFrameless; }

    bool IsToolBarSkinned() override { return enabled; }
    void DrawToolBarButton(HDC dc, const RECT* rect, unsigned state) override;
    void DrawToolBarSplit(HDC dc, const RECT* rect, bool pressed) override;
    void DrawToolBarArrow(HDC dc, const RECT* rect, int arrowWidth) override;
    bool MovesPressedContent() override { return movesPressedContent; }
    bool MovesHotContent() override { return movesHotContent; }

    bool IsMenuBarSkinned() override { return enabled; }
    void DrawMenuBarItem(HDC dc, const RECT* rect, unsigned state) override;

private:
    DrawLog& m_oLog;
};

class SkinEx : public Service<NISkinServiceEx> {
public:
    SkinEx(Offers& offers, DrawLog& log) : Service(offers), m_oLog(log) {}

    std::wstring menuFontName = L"MS Shell Dlg";
    short menuFontHeight = -12;

    /// Logged as "DrawSplitterEx".
    void DrawSplitter(HDC dc, const RECT* rect, bool vertical) override;
    void GetMenuFontName(wchar_t** out) override { *out = NfxThreadSafeFunction::DupString(menuFontName.c_str()); }
    short GetMenuFontHeight() override { return menuFontHeight; }
    BYTE GetMenuFontCharSet() override { return DEFAULT_CHARSET; }

private:
    DrawLog& m_oLog;
};

class ButtonSkin : public Service<NIButtonSkin> {
public:
    using Service::Service;

    bool showsGlyphBesideText = true;

    bool ShowsGlyphBesideText() override { return showsGlyphBesideText; }
};

class SkinColors : public Service<NISkinColors> {
public:
    using Service::Service;

    std::map<int, COLORREF> colors = {
        {SkinColor::MenuBarText, Palette::Text},          {SkinColor::MenuBarHighlight, Palette::Pressed},
        {SkinColor::MenuBarHighlightText, Palette::Text}, {SkinColor::StatusBarText, Palette::Text},
        {SkinColor::ActiveCaptionText, Palette::Text},    {SkinColor::InactiveCaptionText, Palette::DimText},
    };

    COLORREF GetColor(int index) override { return colors[index]; }
};

} // namespace standin
