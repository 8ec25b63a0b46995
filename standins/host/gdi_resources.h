#pragma once

#include "host/images.h"
#include "host/offers.h"

namespace standin {

class GdiResources : public Service<NIGdiResources> {
public:
    GdiResources(Offers& offers, ImageList& glyphs);
    GdiResources(const GdiResources&) = delete;
    ~GdiResources() override;

    const HFONT* GetFont(int) override { return &m_hArrowFont; }
    const HFONT* GetUiFont() override { return &m_hUiFont; }
    HPEN GetPen(int index) override { return index == HostPen::Light ? m_hLightPen : m_hDarkPen; }
    HIMAGELIST GetButtonGlyphs() override { return m_oGlyphs.Handle(); }

    HICON LoadIconFile(const wchar_t* path) override;
    HBITMAP LoadBitmapFile(const wchar_t* path) override;

    /// The keys of the texts are `name`, a dot, and "Caption" or the id of a control.
    void SetUpDialog(HWND dialog, const wchar_t* stringFile, const wchar_t* name) override;
    void CleanUpDialog(HWND) override { --openDialogs; }

    /// Set up and not yet cleaned up.
    int openDialogs = 0;

private:
    ImageList& m_oGlyphs;
    HFONT m_hUiFont;
    HFONT m_hArrowFont;
    HPEN m_hLightPen;
    HPEN m_hDarkPen;
};

/// Draws the stand-in's own Image objects, and logs "DrawImage".
class ImageRenderer : public Service<NIImageRenderer> {
public:
    ImageRenderer(Offers& offers, ImageList& glyphs, DrawLog& log) : Service(offers), m_oGlyphs(glyphs), m_oLog(log) {}

    NIImageCanvas* CreateCanvas(HDC dc) override;
    NIImageListEx* GetButtonGlyphs() override;

private:
    ImageList& m_oGlyphs;
    DrawLog& m_oLog;
};

} // namespace standin
