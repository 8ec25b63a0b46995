#include <norvane/gui/gdi/gdi_holders.h>

#include <utility>

NSelectObjectGuard::NSelectObjectGuard(HDC dc, HGDIOBJ object)
{
    Select(dc, object);
}

NSelectObjectGuard::~NSelectObjectGuard()
{
    Deselect();
}

HGDIOBJ NSelectObjectGuard::Select(HDC dc, HGDIOBJ object)
{
    Deselect();
    m_hObject = object;
    m_hDC = dc;
    m_hPrevious = object ? SelectObject(dc, object) : nullptr;
    m_bSelected = m_hPrevious != nullptr;
    return m_hPrevious;
}

void NSelectObjectGuard::Deselect()
{
    if (std::exchange(m_bSelected, false))
        SelectObject(m_hDC, m_hPrevious);
}

NGdiObjectHolder::NGdiObjectHolder(HGDIOBJ adopted)
{
    Reset(adopted);
}

NGdiObjectHolder::~NGdiObjectHolder()
{
    Reset(nullptr);
}

bool NGdiObjectHolder::Reset(HGDIOBJ adopted)
{
    // Windows does not delete an object while it is selected.
    Deselect();
    if (const HGDIOBJ held = std::exchange(m_hObject, adopted))
        DeleteObject(held);
    return adopted != nullptr;
}

bool NGdiObjectHolder::CreateSolidBrush(COLORREF color)
{
    return Reset(::CreateSolidBrush(color));
}

bool NGdiObjectHolder::CreatePen(COLORREF color)
{
    return Reset(::CreatePen(PS_SOLID, 0, color));
}

bool NGdiObjectHolder::CreateBitmap(int width, int height)
{
    return Reset(::CreateBitmap(width, height, 1, 1, nullptr));
}

bool NGdiObjectHolder::CreateCompatibleBitmap(HDC dc, int width, int height)
{
    return Reset(::CreateCompatibleBitmap(dc, width, height));
}

HGDIOBJ NGdiObjectHolder::Select(HDC dc)
{
    return NSelectObjectGuard::Select(dc, m_hObject);
}

bool NFontHolder::Create(const LOGFONTW& font)
{
    return Reset(CreateFontIndirectW(&font));
}

NRgnT<1>::NRgnT(const RECT& rect) : m_hRegion(CreateRectRgnIndirect(&rect)) {}

NRgnT<1>::~NRgnT()
{
    Delete();
}

bool NRgnT<1>::CreateRectRgn(const RECT& rect)
{
    Delete();
    m_hRegion = CreateRectRgnIndirect(&rect);
    return m_hRegion != nullptr;
}

bool NRgnT<1>::Delete()
{
    Deselect();
    if (m_hRegion && !DeleteObject(m_hRegion))
        return false;
    m_hRegion = nullptr;
    return true;
}

bool NRgnT<1>::Select(HDC dc)
{
    Deselect();
    m_hDC = dc;
    m_bSelected = SelectClipRgn(dc, m_hRegion) != ERROR;
    return m_bSelected;
}

bool NRgnT<1>::Deselect()
{
    return !std::exchange(m_bSelected, false) || SelectClipRgn(m_hDC, nullptr) != ERROR;
}

NDCHolder::~NDCHolder() = default;

bool NDCHolder::SetViewportOrg(int x, int y, POINT* previous)
{
    return SetViewportOrgEx(m_hDC, x, y, previous);
}

bool NDCHolder::SetViewportExt(int width, int height, SIZE* previous)
{
    return SetViewportExtEx(m_hDC, width, height, previous);
}

bool NDCHolder::SetWindowOrg(int x, int y, POINT* previous)
{
    return SetWindowOrgEx(m_hDC, x, y, previous);
}

bool NDCHolder::SetWindowExt(int width, int height, SIZE* previous)
{
    return SetWindowExtEx(m_hDC, width, height, previous);
}
