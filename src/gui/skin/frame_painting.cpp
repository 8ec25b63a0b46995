#include <norvane/gui/skin/frame_skin_manager.h>

#include <norvane/gui/gdi/memory_dc.h>
#include <norvane/gui/gdi/window_dc.h>

#include "base/shared_icon.h"
#include "gui/gdi/paint_tools.h"
#include "gui/gdi/system_fonts.h"
#include "gui/skin/frame_geometry.h"
#include "gui/skin/frame_window.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <algorithm>

using namespace norvane;

namespace {

constexpr WORD kHostIconId = 128;
constexpr UINT kDefaultTitlePoints = 9;
constexpr int kPointsPerInch = 72;
constexpr UINT kTitleFormat = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;

void Exclude(HDC dc, const NRect& rect)
{
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

/// Relative to the window's corner.
NRect ClientArea(HWND window)
{
    const NRect windowRect = WindowRectOf(window);
    return NRect::At(ToScreen(window, NPoint()), ClientRectOf(window).Size()).Moved(-windowRect.left, -windowRect.top);
}

HICON LoadHostIcon()
{
    return static_cast<HICON>(
        LoadImageW(HostInstance(), MAKEINTRESOURCEW(kHostIconId), IMAGE_ICON, kCaptionIconSize, kCaptionIconSize, 0));
}

} // namespace

void NFrameSkinManager::OnNcPaint(WPARAM, LPARAM, DefaultProc, void*)
{
    if (m_bFullScreen || !m_hWnd)
        return;
    const NWindowDC dc(m_hWnd);
    if (!dc)
        return;

    NRgnT<1> clip;
    if (!m_rcRepaint.IsEmpty() && clip.CreateRectRgn(m_rcRepaint))
        clip.Select(dc);
    Exclude(dc, ClientArea(m_hWnd));

    const bool maximized = IsZoomed(m_hWnd);
    NRect caption = GetCaptionRect();
    if (maximized)
        caption.bottom -= GetFrameRect().top;
    DrawNcCaption(dc, caption, WindowStyle(m_hWnd));

    if (!maximized) {
        const NSize window = WindowRectOf(m_hWnd).Size();
        Exclude(dc, caption);
        DrawNcFrame(dc, NRect(0, caption.bottom, window.cx, window.cy));
    }
    SelectClipRgn(dc, nullptr);
}

void NFrameSkinManager::DrawNcCaption(HDC dc, NRect caption, UINT style)
{
    const ScopeExit restore([dc, saved = SaveDC(dc)] { RestoreDC(dc, saved); });
    if (style & WS_MAXIMIZE) {
        // The picture is larger by the borders, which fall outside the window.
        const NRect thickness = GetFrameRect();
        IntersectClipRect(dc, caption.left, caption.top, caption.right, caption.bottom);
        OffsetViewportOrgEx(dc, caption.left - thickness.left, caption.top - thickness.top, nullptr);
        caption = NRect(0, 0, caption.Width() + thickness.left + thickness.right, caption.Height() + thickness.top);
    }

    const NMemoryDC buffer(dc, caption);
    BitBlt(buffer, caption.left, caption.top, caption.Width(), caption.Height(), dc, caption.left, caption.top,
           SRCCOPY);
    DrawCaption(buffer, caption);
    DrawCaptionContents(buffer, caption, style);
}

void NFrameSkinManager::DrawCaptionContents(HDC dc, const NRect& caption, UINT style)
{
    const NRect thickness = GetFrameRect();
    NRect title(caption.left + thickness.left, caption.top + thickness.top, caption.right - thickness.left,
                caption.bottom);

    if (NIFrameSkin* const skin = FrameSkin()) {
        DrawWindowIcon(*skin, dc, caption, title);
        DrawButtons(*skin, dc, caption, style, title);

        NRect margins;
        skin->GetTitleMargins(&margins);
        if (!margins.IsNull()) {
            title.left = margins.left;
            title.top = caption.Height() < margins.top ? 0 : margins.top;
        }
    }
    if (caption.left < caption.right)
        DrawTitleText(dc, title);
}

void NFrameSkinManager::DrawWindowIcon(NIFrameSkin& skin, HDC dc, const NRect& caption, NRect& title)
{
    const int alignment = skin.GetIconAlignment();
    if (alignment == SkinAlignment::None)
        return;
    if (!m_pSmallIcon)
        m_pSmallIcon = ShareIcon(LoadHostIcon());
    if (!m_pSmallIcon)
        return;

    NRect wanted;
    skin.GetIconRect(&wanted);
    NPoint place = PlaceCaptionIcon(wanted.TopLeft(), caption.Size());
    const auto drawAt = [&](int x) {
        DrawIconEx(dc, x, place.y, m_pSmallIcon.get(), kCaptionIconSize, kCaptionIconSize, 0, nullptr, DI_NORMAL);
    };
    if (alignment == SkinAlignment::Left) {
        drawAt(place.x);
        title.top = wanted.top;
        title.left += wanted.left + kCaptionIconSize;
    } else if (alignment == SkinAlignment::Right) {
        drawAt(caption.right + place.x);
        place.x += caption.Width();
    }

    const NSize smallIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    m_rcIcon = NRect::At(place, smallIcon).Moved(0, -caption.Height());
}

void NFrameSkinManager::DrawButtons(NIFrameSkin& skin, HDC dc, const NRect& caption, UINT style, NRect& title)
{
    const int alignment = ButtonAlignment();
    LONG limit = alignment == SkinAlignment::Right ? caption.right : 0;
    for (NSysButton& button : m_oButtons) {
        const UINT command = CaptionButtonCommand(button.GetType(), style);
        NRect rect;
        skin.GetCaptionButtonRect(&rect, command);
        if (alignment == SkinAlignment::Right) {
            rect = rect.Moved(caption.Width(), 0);
            limit = std::min(limit, button.GetRect().left);
        } else if (alignment == SkinAlignment::Left) {
            rect = rect.Moved(caption.left, 0);
            limit = std::max(limit, button.GetRect().right);
        } else {
            rect = NRect();
        }
        skin.DrawCaptionButton(dc, &rect, command, CaptionButtonState(m_bActive, button.IsHot(), button.IsPressed()));
    }

    if (alignment == SkinAlignment::Right)
        title.right = limit - 1;
    else if (alignment == SkinAlignment::Left)
        title.left = limit - 1;
}

void NFrameSkinManager::DrawCaption(HDC dc, NRect caption)
{
    NIFrameSkin* const skin = EnabledFrameSkin();
    if (!skin)
        return;

    const FrameParts parts = Parts();
    const int corner = parts[FramePart::TopRight].right;
    const NRect background(corner, parts[FramePart::Top].bottom, caption.Width() - corner, caption.Height());
    skin->DrawCaptionBackground(dc, &background, m_bActive);

    for (const int part : {FramePart::Top, FramePart::TopLeft, FramePart::TopRight}) {
        const NRect rect = PlaceFramePart(parts, part, caption.Size(), caption.Height());
        skin->DrawFramePart(dc, &rect, part, m_bActive);
    }
}

void NFrameSkinManager::DrawTitleText(HDC dc, NRect title)
{
    const NString text = WindowTextOf(m_hWnd);
    if (title.right <= title.left || text.IsEmpty())
        return;

    NIFrameSkin* const skin = FrameSkin();
    const int alignment = skin ? skin->GetTitleAlignment() : SkinAlignment::Left;
    if (alignment != SkinAlignment::Left && alignment != SkinAlignment::Center)
        return;

    if (m_nTitlePoints == 0)
        m_nTitlePoints = kDefaultTitlePoints;
    LOGFONTW description = SystemFont(&NONCLIENTMETRICSW::lfCaptionFont).value_or(CurrentFont(dc));
    description.lfHeight = -MulDiv(m_nTitlePoints, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    NFontHolder font;
    font.Create(description);
    font.Select(dc);

    const TextStyleGuard style(dc, m_bActive ? SkinColorOr(SkinColor::ActiveCaptionText, COLOR_CAPTIONTEXT)
                                             : SkinColorOr(SkinColor::InactiveCaptionText, COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, text.c_str(), kWholeText, &title,
              kTitleFormat | (alignment == SkinAlignment::Center ? DT_CENTER : DT_LEFT));
}

void NFrameSkinManager::DrawNcFrame(HDC dc, NRect rect)
{
    NIFrameSkin* const skin = EnabledFrameSkin();
    if (!skin)
        return;

    m_rcParts = WithEdgesInsideOneCorner(Parts());
    const int captionBottom = GetCaptionRect().bottom;
    const NSize window(rect.Width(), rect.Height() + captionBottom);
    for (const int part :
         {FramePart::Left, FramePart::Right, FramePart::Bottom, FramePart::BottomLeft, FramePart::BottomRight}) {
        const NRect place = PlaceFramePart(m_rcParts, part, window, captionBottom);
        skin->DrawFramePart(dc, &place, part, m_bActive);
    }
}
