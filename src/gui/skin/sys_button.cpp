#include <norvane/gui/skin/sys_button.h>

#include "gui/skin/frame_geometry.h"
#include "gui/skin/frame_window.h"

using namespace norvane;

NSysButton::NSysButton(UINT type) : m_nType(type) {}

NSysButton::~NSysButton() = default;

void NSysButton::LoadMetrics()
{
    const UINT command = CaptionButtonCommand(m_nType, WS_OVERLAPPED);
    if (!command)
        return;

    NRect rect;
    if (NIFrameSkin* const skin = FrameSkin())
        skin->GetCaptionButtonRect(&rect, command);
    m_sizeButton = rect.Size();
    m_ptOffset = rect.TopLeft();
}

void NSysButton::Update() {}

UINT NSysButton::GetType()
{
    return m_nType;
}

NPoint NSysButton::GetOffset()
{
    return m_ptOffset;
}

NRect NSysButton::GetRect()
{
    return m_rcButton;
}

void NSysButton::SetRect(NRect rect)
{
    m_rcButton = rect;
}

NSize NSysButton::GetSize()
{
    return m_sizeButton;
}

void NSysButton::SetToolTipText(const wchar_t* text, const wchar_t* alternateText)
{
    m_strToolTip = text;
    m_strAlternateToolTip = alternateText;
}

NString NSysButton::GetToolTipText(bool alternate)
{
    return alternate ? m_strAlternateToolTip : m_strToolTip;
}
