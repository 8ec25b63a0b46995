/*
 * Supplies fonts, pens, pictures and dialog texts through GDI. GdiResources creates its two fonts
 * and two pens once, lends them out by handle and deletes them when it is destroyed. ImageRenderer
 * makes a canvas for each device context, and both classes share one glyph list that neither owns.
 */
#include "host/gdi_resources.h"

#include <norvane/base/holders.h>
#include <norvane/core/string_table.h>

#include <string>

namespace standin {
namespace {

HFONT MakeFont(const wchar_t* face, int height, BYTE charSet)
{
    LOGFONTW font{};
    // A negative height asks for that character height, a positive one for the height of the whole
    // cell.
    font.lfHeight = height;
    font.lfCharSet = charSet;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

void Relabel(HWND window, const wchar_t* stringFile, const std::wstring& key)
{
    // This text is how a failed lookup shows itself; the window then keeps the label it has.
    if (const NString text = NfxLoadString(stringFile, key.c_str()); text != L"StringTable not found")
        SetWindowTextW(window, text.c_str());
}

class Canvas : public NSingleBase<NIImageCanvas> {
public:
    Canvas(HDC dc, DrawLog& log) : m_hDC(dc), m_oLog(log) {}

    void DrawImage(NIImage* image, int x, int y, int width, int height) override
    {
        const NRect rect = NRect::At({x, y}, {width, height});
        m_oLog.Add({__func__, rect});
        // A null image or one of another class is logged but not drawn.
        if (const auto* const own = dynamic_cast<Image*>(image))
            own->Draw(m_hDC, rect);
    }

private:
    HDC m_hDC;
    DrawLog& m_oLog;
};

} // namespace

GdiResources::GdiResources(Offers& offers, ImageList& glyphs)
    : Service(offers), m_oGlyphs(glyphs), m_hUiFont(MakeFont(L"MS Shell Dlg", -12, DEFAULT_CHARSET)),
      m_hArrowFont(MakeFont(L"Marlett", 13, SYMBOL_CHARSET)),
      m_hLightPen(CreatePen(PS_SOLID, 0, GetSysColor(COLOR_3DHILIGHT))),
      m_hDarkPen(CreatePen(PS_SOLID, 0, GetSysColor(COLOR_3DSHADOW)))
{}

GdiResources::~GdiResources()
{
    for (const HGDIOBJ object : std::initializer_list<HGDIOBJ>{m_hUiFont, m_hArrowFont, m_hLightPen, m_hDarkPen})
        DeleteObject(object);
}

// The handle isn't kept here, so the destructor doesn't cover it.
HICON GdiResources::LoadIconFile(const wchar_t* path)
{
    return static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, kGlyphSize, kGlyphSize, LR_LOADFROMFILE));
}

HBITMAP GdiResources::LoadBitmapFile(const wchar_t* path)
{
    return static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

void GdiResources::SetUpDialog(HWND dialog, const wchar_t* stringFile, const wchar_t* name)
{
    ++openDialogs;
    const std::wstring prefix = std::wstring(name) + L'.';
    Relabel(dialog, stringFile, prefix + L"Caption");
    // Visits direct children only. For the name "Options", the control with id 7 takes the text
    // "Options.7".
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_hUiFont), FALSE);
        Relabel(control, stringFile, prefix + std::to_wstring(GetDlgCtrlID(control)));
    }
}

NIImageCanvas* ImageRenderer::CreateCanvas(HDC dc)
{
    return NfxCreate<Canvas>(dc, m_oLog);
}

NIImageListEx* ImageRenderer::GetButtonGlyphs()
{
    // The list is an Embedded object, so a caller's last Release() doesn't destroy it.
    return NComPtr<NIImageListEx>::Share(&m_oGlyphs).Detach();
}

} // namespace standin
