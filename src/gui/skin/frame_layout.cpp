#include <norvane/gui/skin/frame_skin_manager.h>

#include "base/unique_handle.h"
#include "gui/skin/frame_geometry.h"
#include "gui/skin/frame_window.h"
#include "gui/window/window_tools.h"

using namespace norvane;

const FrameParts& NFrameSkinManager::Parts()
{
    NIFrameSkin* const skin = FrameSkin();
    for (int part = 0; skin && part < FramePart::Count; ++part) {
        if (m_rcParts[part].IsNull())
            skin->GetFramePartRect(&m_rcParts[part], part);
    }
    return m_rcParts;
}

NRect NFrameSkinManager::GetFrameRect()
{
    if (m_rcThickness.IsNull() && FrameSkin()) {
        m_rcParts = WithEdgesInsideBothCorners(Parts());
        m_rcThickness = FrameThickness(m_rcParts);
    }
    return m_rcThickness;
}

NRect NFrameSkinManager::GetCaptionRect()
{
    return {0, 0, WindowRectOf(m_hWnd).Width(), CaptionHeight(Parts()[FramePart::TopLeft])};
}

NPoint NFrameSkinManager::ToCaptionPoint(NPoint clientPoint)
{
    return NPoint(clientPoint.x + GetFrameRect().left, clientPoint.y + GetCaptionRect().Height());
}

NRect NFrameSkinManager::CaptionArea()
{
    const NRect thickness = GetFrameRect();
    const NRect caption = GetCaptionRect();
    return NRect(caption.left + thickness.left, caption.top + thickness.top, caption.right - thickness.right,
                 caption.bottom);
}

bool NFrameSkinManager::OnNcCalcSize(bool, NCCALCSIZE_PARAMS* params)
{
    if (m_bFullScreen)
        return true;
    if (!params)
        return false;

    RECT& rect = params->rgrc[0];
    const NRect thickness = GetFrameRect();
    const int captionHeight = GetCaptionRect().Height();
    if (IsZoomed(m_hWnd)) {
        rect.top += captionHeight - thickness.top;
        return true;
    }
    const NSize sizingBorder(GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME));
    rect = ClientRectBeforeSizingBorder(rect, thickness, captionHeight, sizingBorder);
    return false;
}

UINT NFrameSkinManager::OnNcHitTest(NPoint screenPoint)
{
    m_nCaptionHit = HTNOWHERE;
    // In full screen the client area reaches the window's edges, and there is no frame to take hold of.
    if (m_bFullScreen)
        return HTNOWHERE;

    const NPoint point = ToCaptionPoint(ToClient(m_hWnd, screenPoint));
    if (NSysButton* const button = ButtonAt(point))
        return button->GetType();

    const bool maximized = IsZoomed(m_hWnd);
    const int captionBottom = GetCaptionRect().bottom;
    if (CaptionArea().Contains(point)) {
        m_nCaptionHit = m_rcIcon.Moved(0, captionBottom).Contains(point) ? HTSYSMENU : HTCAPTION;
        // Without snapping, dragging the caption would move the window and leave it maximized.
        return m_nCaptionHit == HTCAPTION && maximized && !m_bSnapping ? HTCLIENT : m_nCaptionHit;
    }
    return maximized ? HTNOWHERE : HitTestBorder(screenPoint, WindowRectOf(m_hWnd), GetFrameRect(), captionBottom);
}

void NFrameSkinManager::OnGetMinMaxInfo(MINMAXINFO* info)
{
    NIFrameSkin* const skin = FrameSkin();
    if (!skin || !info)
        return;

    NRect minimizeButton;
    skin->GetCaptionButtonRect(&minimizeButton, SC_MINIMIZE);
    const NSize minimum = MinimumWindowSize(Parts(), minimizeButton);
    info->ptMinTrackSize = {minimum.cx, minimum.cy};

    const MonitorAreas monitor = NearestMonitor(m_hWnd);
    const NRect maximized = MaximizedRect(monitor.origin, monitor.work, m_nAutoHideEdges);
    info->ptMaxPosition = maximized.TopLeft();
    info->ptMaxSize = {maximized.Width(), maximized.Height()};
}

bool NFrameSkinManager::OnSetWindowRegion(NSize windowSize)
{
    if (m_bFullScreen || IsZoomed(m_hWnd)) {
        SetWindowRgn(m_hWnd, nullptr, TRUE);
        return false;
    }

    const NRect window = NRect::At(NPoint(), windowSize);
    HRGN created = nullptr;
    if (NIFrameSkin* const skin = FrameSkin())
        skin->CreateWindowRegion(&created, &window);
    UniqueHandle<HRGN, DeleteObject> region(created);
    if (!region) {
        // The outline of an earlier skin would go on cutting the window to its old size.
        if (std::exchange(m_bHasRegion, false))
            SetWindowRgn(m_hWnd, nullptr, TRUE);
        return false;
    }
    if (!SetWindowRgn(m_hWnd, region.get(), TRUE))
        return false;
    // It now belongs to the window.
    region.release();
    return true;
}
