/*
 * Runs a skinned status bar that can show images as well as icons, both in the main part and in
 * the panes. Messages and painting pass through StatusBarBody, which calls DrawPane for each part
 * that is wide enough. The bar owns its icon: ReplaceIcon destroys the old one, and the destructor
 * goes the same way. SetIcon drops the image, and SetImage replaces the icon unless the new image
 * is null.
 */
#include <norvane/gui/controls/status_bar_ex.h>

#include <norvane/core/release_assert.h>
#include <norvane/gui/gdi/gdi_holders.h>

#include "base/module.h"
#include "base/unique_handle.h"
#include "gui/controls/status_bar_body.h"
#include "host/host_access.h"

using namespace norvane;

namespace {

// A part narrower than this is skipped altogether, frame included.
constexpr int kNarrowestPart = 8;

/// By these numbers a crash report tells which argument was null.
constexpr int kNullDCLine = 175;
constexpr int kNullRectLine = 176;

void AssertArgument(const void* argument, int line)
{
    if (argument)
        return;
    char module[MAX_PATH] = "";
    // The buffer starts as zeros and the call gets one character less, so the name ends in a zero
    // even when it is cut.
    GetModuleFileNameA(LibraryInstance(), module, MAX_PATH - 1);
    NReleaseAssert::ReleaseAssert(false, module, "NStatusBarEx::DrawPane", line);
}

NIImageRenderer* Renderer()
{
    return KeptInterface<NIImageRenderer, NIGdiResources>();
}

bool DrawImage(HDC dc, NIImage* image, POINT position, SIZE size)
{
    const NComPtr<NIImageCanvas> canvas(Renderer() ? Renderer()->CreateCanvas(dc) : nullptr);
    if (!canvas)
        return false;
    canvas->DrawImage(image, position.x, position.y, size.cx, size.cy);
    return true;
}

/// The pane's image, or its icon when it has none.
void DrawPanePicture(HDC dc, const NRect& rect, NIStatusBarItemData4& pane, bool centered)
{
    const NPoint position = PaneIconPosition(rect, centered);
    // A pane from 100 to 115 leaves 15 pixels for a picture 16 wide and shows none, rather than
    // one that runs over its right edge.
    if (rect.right - position.x < kPaneIconSize)
        return;

    constexpr SIZE kSize{kPaneIconSize, kPaneIconSize};
    const auto source = NfxQueryInterface<NIStatusBarItemData4>(&pane, NIStatusBarItemData4::kImageIid);
    // Without a renderer the image is not even asked for, and the pane's icon is drawn.
    if (const NComPtr<NIImage> image(source && Renderer() ? source->GetPaneImage() : nullptr); image)
        DrawImage(dc, image.Get(), position, kSize);
    else
        DrawPaneIcon(dc, pane.GetPaneIconHandle(), position, kSize);
}

} // namespace

NStatusBarEx::NStatusBarEx()
{
    StatusBarBody(*this).CreateBackBuffer();
}

NStatusBarEx::NStatusBarEx(const NStatusBarEx& other) : NStatusBarEx()
{
    *this = other;
}

NStatusBarEx& NStatusBarEx::operator=(const NStatusBarEx& other)
{
    if (this == &other)
        return *this;
    NWnd::operator=(other);
    m_nNotifyMessage = other.m_nNotifyMessage;
    m_nProgressBarState = other.m_nProgressBarState;
    // Each bar destroys its own icon, so a shared handle would be destroyed twice. The image is
    // reference counted and can be shared.
    ReplaceIcon(other.m_hIcon ? CopyIcon(other.m_hIcon) : nullptr);
    m_pImage = other.m_pImage;
    return *this;
}

NStatusBarEx::~NStatusBarEx()
{
    if (m_hIcon)
        ReplaceIcon(nullptr);
}

bool NStatusBarEx::DrawItem(DRAWITEMSTRUCT* item)
{
    return StatusBarBody(*this).DrawItem(item);
}

void NStatusBarEx::UpdateSysColor() {}

bool NStatusBarEx::Install(HWND window)
{
    return StatusBarBody(*this).Install(window);
}

LRESULT NStatusBarEx::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return StatusBarBody(*this).WndProc(window, message, wParam, lParam);
}

bool NStatusBarEx::OnEraseBkgnd(HDC)
{
    return false;
}

void NStatusBarEx::OnSize(int, int width, int height)
{
    GrowBackBuffer(m_oBackBuffer, {width, height});
}

void NStatusBarEx::OnPaint(HDC dc)
{
    StatusBarBody(*this).Paint(dc, kNarrowestPart);
}

void NStatusBarEx::OnLButtonDown(unsigned, POINT point)
{
    // An image 24 wide makes a zone that ends at x = 44. It counts only while the bar has no icon.
    StatusBarBody(*this).ReportLeftClick(point, m_pImage ? m_pImage->GetWidth() + kIconZoneWidth : 0);
}

void NStatusBarEx::OnRButtonDown(unsigned, POINT point)
{
    StatusBarBody(*this).ReportRightClick(point);
}

bool NStatusBarEx::UseSkin() const
{
    return IsStatusBarSkinned();
}

void NStatusBarEx::DrawPane(HDC dc, RECT* rect, int part)
{
    AssertArgument(dc, kNullDCLine);
    AssertArgument(rect, kNullRectLine);
    // A debugger can go on after the assertion.
    if (!dc || !rect)
        return;

    if (part == kMainPart) {
        // When the canvas cannot be had this is false, and DrawMainPart falls back to the icon.
        const bool imageDrawn = m_pImage && DrawImage(dc, m_pImage.Get(), MainIconPosition(*rect),
                                                      {m_pImage->GetWidth(), m_pImage->GetHeight()});
        return DrawMainPart(m_hWnd, dc, *rect, m_hIcon, imageDrawn);
    }

    const NComPtr<NIStatusBarItemData4> pane = PaneOfPart(part);
    if (!pane)
        return;
    const unsigned style = pane->GetPaneStyle();
    if (style & PaneStyle::OwnerDraw) {
        // The clip keeps the pane's own painting inside its rectangle.
        NRgnT<1> clip;
        clip.CreateRectRgn(*rect);
        clip.Select(dc);
        return pane->OnPaneDraw(dc, rect);
    }

    if (style & PaneStyle::Icon)
        DrawPanePicture(dc, *rect, *pane.Get(), style & PaneStyle::CenterIcon);
    DrawPaneText(dc, *rect, *pane.Get(), style, kPaneTextFormat);
}

bool NStatusBarEx::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    return StatusBarBody(*this).Create(style, rect, parent, id);
}

void NStatusBarEx::SetNotifyMessage(unsigned message)
{
    m_nNotifyMessage = message;
}

void NStatusBarEx::SetProgressBarState(NStatusBarState state)
{
    m_nProgressBarState = state;
}

// The bar takes the icon over and destroys it later, so the caller must not.
void NStatusBarEx::SetIcon(HICON icon)
{
    StatusBarBody(*this).SetIcon(icon);
    m_pImage.Reset();
}

void NStatusBarEx::SetImage(NIImage* image)
{
    // Held first: the caller may pass the very image that only this bar keeps alive.
    const NComPtr<NIImage> wanted = NComPtr<NIImage>::Share(image);
    m_pImage.Reset();
    // A null image only drops the one held; an icon stays.
    if (!wanted)
        return;

    // Without a skin the system control does the painting and takes only an icon, so the image is
    // turned into one. The choice is made once, at this call.
    if (UseSkin())
        m_pImage = wanted;
    ReplaceIcon(m_pImage ? nullptr : wanted->ToIcon());
}

// Takes ownership of `adopted`, which may be null to leave the bar without an icon.
void NStatusBarEx::ReplaceIcon(HICON adopted)
{
    // The old icon lasts until the control has let go of it.
    const UniqueIcon old(m_hIcon);
    StatusBarBody(*this).SetIcon(adopted);
}
