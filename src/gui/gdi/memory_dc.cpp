#include <norvane/gui/gdi/memory_dc.h>

NMemoryDC::NMemoryDC(HDC target, RECT rect) : NDCT(::CreateCompatibleDC(target)), m_hTarget(target), m_rcCovered(rect)
{
    m_oBitmap.CreateCompatibleBitmap(target, m_rcCovered.Width(), m_rcCovered.Height());
    m_oBitmap.Select(m_hDC);
    SetViewportOrg(-rect.left, -rect.top);
}

NMemoryDC::~NMemoryDC()
{
    const NRect& rect = m_rcCovered;
    ::BitBlt(m_hTarget, rect.left, rect.top, rect.Width(), rect.Height(), m_hDC, rect.left, rect.top, SRCCOPY);
}
