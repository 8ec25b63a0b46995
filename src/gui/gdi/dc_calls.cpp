// The members of NDCT<1> that only pass a call on to Windows.

#include <norvane/gui/gdi/dc.h>

#include <norvane/base/geometry.h>

#include "gui/gdi/paint_tools.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr int kCornersOfRect = 2;

} // namespace

HWND NDCT<1>::GetWindowFromDC(HDC dc)
{
    return WindowFromDC(dc);
}

HWND NDCT<1>::GetWindowHandle() const
{
    return WindowFromDC(m_hDC);
}

HPEN NDCT<1>::GetCurrentPen() const
{
    return static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN));
}

HBRUSH NDCT<1>::GetCurrentBrush() const
{
    return static_cast<HBRUSH>(GetCurrentObject(m_hDC, OBJ_BRUSH));
}

HPALETTE NDCT<1>::GetCurrentPalette() const
{
    return static_cast<HPALETTE>(GetCurrentObject(m_hDC, OBJ_PAL));
}

HFONT NDCT<1>::GetCurrentFont() const
{
    return static_cast<HFONT>(GetCurrentObject(m_hDC, OBJ_FONT));
}

HBITMAP NDCT<1>::GetCurrentBitmap() const
{
    return static_cast<HBITMAP>(GetCurrentObject(m_hDC, OBJ_BITMAP));
}

HPEN NDCT<1>::SelectPenDC(HPEN pen)
{
    return static_cast<HPEN>(SelectObject(m_hDC, pen));
}

HBRUSH NDCT<1>::SelectBrushDC(HBRUSH brush)
{
    return static_cast<HBRUSH>(SelectObject(m_hDC, brush));
}

HFONT NDCT<1>::SelectFontDC(HFONT font)
{
    return static_cast<HFONT>(SelectObject(m_hDC, font));
}

HBITMAP NDCT<1>::SelectBitmapDC(HBITMAP bitmap)
{
    return static_cast<HBITMAP>(SelectObject(m_hDC, bitmap));
}

int NDCT<1>::SelectRgnDC(HRGN region)
{
    return HandleToLong(SelectObject(m_hDC, region));
}

HPEN NDCT<1>::SelectStockPen(int index)
{
    return SelectPenDC(static_cast<HPEN>(GetStockObject(index)));
}

HBRUSH NDCT<1>::SelectStockBrush(int index)
{
    return SelectBrushDC(static_cast<HBRUSH>(GetStockObject(index)));
}

HFONT NDCT<1>::SelectStockFont(int index)
{
    return SelectFontDC(static_cast<HFONT>(GetStockObject(index)));
}

HPALETTE NDCT<1>::SelectStockPalette(int index, bool forceBackground)
{
    return SelectPalette(static_cast<HPALETTE>(GetStockObject(index)), forceBackground);
}

HPALETTE NDCT<1>::SelectPalette(HPALETTE palette, bool forceBackground)
{
    return ::SelectPalette(m_hDC, palette, forceBackground);
}

UINT NDCT<1>::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

bool NDCT<1>::UpdateColors()
{
    return ::UpdateColors(m_hDC);
}

COLORREF NDCT<1>::GetNearestColor(COLORREF color) const
{
    return ::GetNearestColor(m_hDC, color);
}

bool NDCT<1>::ColorCorrectPalette(HPALETTE palette, DWORD first, DWORD count)
{
    return ::ColorCorrectPalette(m_hDC, palette, first, count);
}

int NDCT<1>::EnumObjects(int type, GOBJENUMPROC callback, LPARAM data)
{
    return ::EnumObjects(m_hDC, type, callback, data);
}

int NDCT<1>::SaveDC()
{
    return ::SaveDC(m_hDC);
}

bool NDCT<1>::RestoreDC(int saved)
{
    return ::RestoreDC(m_hDC, saved);
}

int NDCT<1>::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

UINT NDCT<1>::SetBoundsRect(const RECT* bounds, UINT flags)
{
    return ::SetBoundsRect(m_hDC, bounds, flags);
}

UINT NDCT<1>::GetBoundsRect(RECT* bounds, UINT flags) const
{
    return ::GetBoundsRect(m_hDC, bounds, flags);
}

bool NDCT<1>::ResetDCW(const DEVMODEW* mode)
{
    return ::ResetDCW(m_hDC, mode) != nullptr;
}

bool NDCT<1>::GetBrushOrg(POINT* origin) const
{
    return GetBrushOrgEx(m_hDC, origin);
}

bool NDCT<1>::SetBrushOrg(int x, int y, POINT* previous)
{
    return SetBrushOrgEx(m_hDC, x, y, previous);
}

bool NDCT<1>::SetBrushOrg(POINT origin, POINT* previous)
{
    return SetBrushOrg(origin.x, origin.y, previous);
}

COLORREF NDCT<1>::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

COLORREF NDCT<1>::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}

int NDCT<1>::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

int NDCT<1>::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int NDCT<1>::GetPolyFillMode() const
{
    return ::GetPolyFillMode(m_hDC);
}

int NDCT<1>::SetPolyFillMode(int mode)
{
    return ::SetPolyFillMode(m_hDC, mode);
}

int NDCT<1>::GetROP2() const
{
    return ::GetROP2(m_hDC);
}

int NDCT<1>::SetROP2(int mode)
{
    return ::SetROP2(m_hDC, mode);
}

int NDCT<1>::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hDC);
}

int NDCT<1>::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}

COLORREF NDCT<1>::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

COLORREF NDCT<1>::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

bool NDCT<1>::GetColorAdjustment(COLORADJUSTMENT* adjustment) const
{
    return ::GetColorAdjustment(m_hDC, adjustment);
}

bool NDCT<1>::SetColorAdjustment(const COLORADJUSTMENT* adjustment)
{
    return ::SetColorAdjustment(m_hDC, adjustment);
}

COLORREF NDCT<1>::GetDCPenColor() const
{
    return ::GetDCPenColor(m_hDC);
}

COLORREF NDCT<1>::SetDCPenColor(COLORREF color)
{
    return ::SetDCPenColor(m_hDC, color);
}

COLORREF NDCT<1>::GetDCBrushColor() const
{
    return ::GetDCBrushColor(m_hDC);
}

COLORREF NDCT<1>::SetDCBrushColor(COLORREF color)
{
    return ::SetDCBrushColor(m_hDC, color);
}

int NDCT<1>::GetMapMode() const
{
    return ::GetMapMode(m_hDC);
}

int NDCT<1>::SetMapMode(int mode)
{
    return ::SetMapMode(m_hDC, mode);
}

bool NDCT<1>::GetViewportOrg(POINT* origin) const
{
    return GetViewportOrgEx(m_hDC, origin);
}

bool NDCT<1>::SetViewportOrg(int x, int y, POINT* previous)
{
    return SetViewportOrgEx(m_hDC, x, y, previous);
}

bool NDCT<1>::SetViewportOrg(POINT origin, POINT* previous)
{
    return SetViewportOrg(origin.x, origin.y, previous);
}

bool NDCT<1>::OffsetViewportOrg(int dx, int dy, POINT* previous)
{
    return OffsetViewportOrgEx(m_hDC, dx, dy, previous);
}

bool NDCT<1>::GetViewportExt(SIZE* extent) const
{
    return GetViewportExtEx(m_hDC, extent);
}

bool NDCT<1>::SetViewportExt(int width, int height, SIZE* previous)
{
    return SetViewportExtEx(m_hDC, width, height, previous);
}

bool NDCT<1>::SetViewportExt(SIZE extent, SIZE* previous)
{
    return SetViewportExt(extent.cx, extent.cy, previous);
}

bool NDCT<1>::ScaleViewportExt(int xTimes, int xOver, int yTimes, int yOver, SIZE* previous)
{
    return ScaleViewportExtEx(m_hDC, xTimes, xOver, yTimes, yOver, previous);
}

bool NDCT<1>::GetWindowOrg(POINT* origin) const
{
    return GetWindowOrgEx(m_hDC, origin);
}

bool NDCT<1>::SetWindowOrg(int x, int y, POINT* previous)
{
    return SetWindowOrgEx(m_hDC, x, y, previous);
}

bool NDCT<1>::SetWindowOrg(POINT origin, POINT* previous)
{
    return SetWindowOrg(origin.x, origin.y, previous);
}

bool NDCT<1>::OffsetWindowOrg(int dx, int dy, POINT* previous)
{
    return OffsetWindowOrgEx(m_hDC, dx, dy, previous);
}

bool NDCT<1>::GetWindowExt(SIZE* extent) const
{
    return GetWindowExtEx(m_hDC, extent);
}

bool NDCT<1>::SetWindowExt(int width, int height, SIZE* previous)
{
    return SetWindowExtEx(m_hDC, width, height, previous);
}

bool NDCT<1>::SetWindowExt(SIZE extent, SIZE* previous)
{
    return SetWindowExt(extent.cx, extent.cy, previous);
}

bool NDCT<1>::ScaleWindowExt(int xTimes, int xOver, int yTimes, int yOver, SIZE* previous)
{
    return ScaleWindowExtEx(m_hDC, xTimes, xOver, yTimes, yOver, previous);
}

bool NDCT<1>::DPtoLP(POINT* points, int count) const
{
    return ::DPtoLP(m_hDC, points, count);
}

bool NDCT<1>::DPtoLP(RECT* rect) const
{
    return rect && DPtoLP(reinterpret_cast<POINT*>(rect), kCornersOfRect);
}

bool NDCT<1>::LPtoDP(POINT* points, int count) const
{
    return ::LPtoDP(m_hDC, points, count);
}

bool NDCT<1>::LPtoDP(RECT* rect) const
{
    return rect && LPtoDP(reinterpret_cast<POINT*>(rect), kCornersOfRect);
}

bool NDCT<1>::FillRgn(HRGN region, HBRUSH brush)
{
    return ::FillRgn(m_hDC, region, brush);
}

bool NDCT<1>::FrameRgn(HRGN region, HBRUSH brush, int width, int height)
{
    return ::FrameRgn(m_hDC, region, brush, width, height);
}

bool NDCT<1>::InvertRgn(HRGN region)
{
    return ::InvertRgn(m_hDC, region);
}

bool NDCT<1>::PaintRgn(HRGN region)
{
    return ::PaintRgn(m_hDC, region);
}

int NDCT<1>::GetClipBox(RECT* box) const
{
    return ::GetClipBox(m_hDC, box);
}

bool NDCT<1>::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y) > 0;
}

bool NDCT<1>::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

bool NDCT<1>::RectVisible(const RECT* rect) const
{
    return ::RectVisible(m_hDC, rect) > 0;
}

bool NDCT<1>::RectVisible(int left, int top, int right, int bottom) const
{
    const RECT rect{left, top, right, bottom};
    return RectVisible(&rect);
}

int NDCT<1>::SelectClipRgn(HRGN region)
{
    return ::SelectClipRgn(m_hDC, region);
}

int NDCT<1>::SelectClipRgn(HRGN region, int mode)
{
    return ExtSelectClipRgn(m_hDC, region, mode);
}

int NDCT<1>::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}

int NDCT<1>::ExcludeClipRect(const RECT* rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int NDCT<1>::ExcludeUpdateRgn(HWND window)
{
    return ::ExcludeUpdateRgn(m_hDC, window);
}

int NDCT<1>::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int NDCT<1>::IntersectClipRect(const RECT* rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int NDCT<1>::OffsetClipRgn(int dx, int dy)
{
    return ::OffsetClipRgn(m_hDC, dx, dy);
}

int NDCT<1>::OffsetClipRgn(SIZE offset)
{
    return OffsetClipRgn(offset.cx, offset.cy);
}

bool NDCT<1>::GetCurrentPosition(POINT* position) const
{
    return GetCurrentPositionEx(m_hDC, position);
}

bool NDCT<1>::MoveTo(int x, int y, POINT* previous)
{
    return MoveToEx(m_hDC, x, y, previous);
}

bool NDCT<1>::MoveTo(POINT point, POINT* previous)
{
    return MoveTo(point.x, point.y, previous);
}

bool NDCT<1>::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

bool NDCT<1>::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

bool NDCT<1>::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::Arc(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool NDCT<1>::Arc(const RECT* rect, POINT start, POINT end)
{
    return rect && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

bool NDCT<1>::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::ArcTo(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool NDCT<1>::ArcTo(const RECT* rect, POINT start, POINT end)
{
    return rect && ArcTo(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

bool NDCT<1>::AngleArc(int x, int y, int radius, float startAngle, float sweepAngle)
{
    return ::AngleArc(m_hDC, x, y, radius, startAngle, sweepAngle);
}

int NDCT<1>::GetArcDirection() const
{
    return ::GetArcDirection(m_hDC);
}

int NDCT<1>::SetArcDirection(int direction)
{
    return ::SetArcDirection(m_hDC, direction);
}

bool NDCT<1>::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}

bool NDCT<1>::PolylineTo(const POINT* points, int count)
{
    return ::PolylineTo(m_hDC, points, count);
}

bool NDCT<1>::PolyPolyline(const POINT* points, const DWORD* pointCounts, int count)
{
    return ::PolyPolyline(m_hDC, points, pointCounts, count);
}

bool NDCT<1>::PolyDraw(const POINT* points, const BYTE* types, int count)
{
    return ::PolyDraw(m_hDC, points, types, count);
}

bool NDCT<1>::PolyBezier(const POINT* points, int count)
{
    return ::PolyBezier(m_hDC, points, count);
}

bool NDCT<1>::PolyBezierTo(const POINT* points, int count)
{
    return ::PolyBezierTo(m_hDC, points, count);
}

bool NDCT<1>::FillRect(const RECT* rect, HBRUSH brush)
{
    return ::FillRect(m_hDC, rect, brush);
}

bool NDCT<1>::FillRect(const RECT* rect, int sysColor)
{
    return FillRect(rect, reinterpret_cast<HBRUSH>(sysColor + 1));
}

bool NDCT<1>::FrameRect(const RECT* rect, HBRUSH brush)
{
    return ::FrameRect(m_hDC, rect, brush);
}

bool NDCT<1>::InvertRect(const RECT* rect)
{
    return ::InvertRect(m_hDC, rect);
}

bool NDCT<1>::DrawFocusRect(const RECT* rect)
{
    return ::DrawFocusRect(m_hDC, rect);
}

bool NDCT<1>::DrawIcon(int x, int y, HICON icon)
{
    return ::DrawIcon(m_hDC, x, y, icon);
}

bool NDCT<1>::DrawIcon(POINT point, HICON icon)
{
    return DrawIcon(point.x, point.y, icon);
}

bool NDCT<1>::DrawIconEx(int x, int y, HICON icon, int width, int height, UINT step, HBRUSH background, UINT flags)
{
    return ::DrawIconEx(m_hDC, x, y, icon, width, height, step, background, flags);
}

bool NDCT<1>::DrawIconEx(POINT point, HICON icon, SIZE size, UINT step, HBRUSH background, UINT flags)
{
    return DrawIconEx(point.x, point.y, icon, size.cx, size.cy, step, background, flags);
}

bool NDCT<1>::DrawStateW(POINT point, SIZE size, DRAWSTATEPROC callback, LPARAM data, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, callback, data, 0, point.x, point.y, size.cx, size.cy, flags | DST_COMPLEX);
}

bool NDCT<1>::DrawStateW(POINT point, SIZE size, const wchar_t* text, UINT flags, bool prefixText, int length,
                         HBRUSH brush)
{
    return text && ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), length, point.x, point.y,
                                size.cx, size.cy, flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}

bool NDCT<1>::DrawStateW(POINT point, SIZE size, HICON icon, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, point.x, point.y, size.cx, size.cy,
                        flags | DST_ICON);
}

bool NDCT<1>::DrawStateW(POINT point, SIZE size, HBITMAP bitmap, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x, point.y, size.cx, size.cy,
                        flags | DST_BITMAP);
}

bool NDCT<1>::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::Chord(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool NDCT<1>::Chord(const RECT* rect, POINT start, POINT end)
{
    return rect && Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

bool NDCT<1>::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

bool NDCT<1>::Ellipse(const RECT* rect)
{
    return rect && Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}

bool NDCT<1>::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::Pie(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool NDCT<1>::Pie(const RECT* rect, POINT start, POINT end)
{
    return rect && Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

bool NDCT<1>::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}

bool NDCT<1>::PolyPolygon(const POINT* points, const int* pointCounts, int count)
{
    return ::PolyPolygon(m_hDC, points, pointCounts, count);
}

bool NDCT<1>::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

bool NDCT<1>::Rectangle(const RECT* rect)
{
    return rect && Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

bool NDCT<1>::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, cornerWidth, cornerHeight);
}

bool NDCT<1>::RoundRect(const RECT* rect, POINT corner)
{
    return rect && RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
}

bool NDCT<1>::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    return ::DrawEdge(m_hDC, rect, edge, flags);
}

bool NDCT<1>::DrawFrameControl(RECT* rect, UINT type, UINT state)
{
    return ::DrawFrameControl(m_hDC, rect, type, state);
}

bool NDCT<1>::PatBlt(int x, int y, int width, int height, DWORD operation)
{
    return ::PatBlt(m_hDC, x, y, width, height, operation);
}

bool NDCT<1>::PatBlt(const RECT* rect, DWORD operation)
{
    return rect && PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, operation);
}

bool NDCT<1>::BitBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD operation)
{
    return ::BitBlt(m_hDC, x, y, width, height, source, xSource, ySource, operation);
}

bool NDCT<1>::BitBlt(const RECT* rect, HDC source, POINT from, DWORD operation)
{
    return rect && BitBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, source, from.x,
                          from.y, operation);
}

bool NDCT<1>::StretchBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, int sourceWidth,
                         int sourceHeight, DWORD operation)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, operation);
}

bool NDCT<1>::StretchBlt(const RECT* rect, HDC source, const RECT* from, DWORD operation)
{
    return rect && from &&
           StretchBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, source, from->left,
                      from->top, from->right - from->left, from->bottom - from->top, operation);
}

bool NDCT<1>::MaskBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, HBITMAP mask,
                      int xMask, int yMask, DWORD operation)
{
    return ::MaskBlt(m_hDC, x, y, width, height, source, xSource, ySource, mask, xMask, yMask, operation);
}

bool NDCT<1>::MaskBlt(const RECT* rect, HDC source, POINT from, HBITMAP mask, POINT maskFrom, DWORD operation)
{
    return rect && MaskBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, source, from.x,
                           from.y, mask, maskFrom.x, maskFrom.y, operation);
}

bool NDCT<1>::PlgBlt(const POINT* corners, HDC source, int xSource, int ySource, int width, int height, HBITMAP mask,
                     int xMask, int yMask)
{
    return ::PlgBlt(m_hDC, corners, source, xSource, ySource, width, height, mask, xMask, yMask);
}

bool NDCT<1>::PlgBlt(const POINT* corners, HDC source, const RECT* from, HBITMAP mask, POINT maskFrom)
{
    return from && PlgBlt(corners, source, from->left, from->top, from->right - from->left, from->bottom - from->top,
                          mask, maskFrom.x, maskFrom.y);
}

COLORREF NDCT<1>::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF NDCT<1>::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF NDCT<1>::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}

COLORREF NDCT<1>::SetPixel(POINT point, COLORREF color)
{
    return SetPixel(point.x, point.y, color);
}

bool NDCT<1>::SetPixelV(int x, int y, COLORREF color)
{
    return ::SetPixelV(m_hDC, x, y, color);
}

bool NDCT<1>::SetPixelV(POINT point, COLORREF color)
{
    return SetPixelV(point.x, point.y, color);
}

bool NDCT<1>::FloodFill(int x, int y, COLORREF color)
{
    return ::FloodFill(m_hDC, x, y, color);
}

bool NDCT<1>::ExtFloodFill(int x, int y, COLORREF color, UINT type)
{
    return ::ExtFloodFill(m_hDC, x, y, color, type);
}

int NDCT<1>::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT firstLine,
                               UINT lineCount, const void* bits, const BITMAPINFO* info, UINT colorUse)
{
    return ::SetDIBitsToDevice(m_hDC, x, y, width, height, xSource, ySource, firstLine, lineCount, bits, info,
                               colorUse);
}

int NDCT<1>::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                           int sourceHeight, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD operation)
{
    return ::StretchDIBits(m_hDC, x, y, width, height, xSource, ySource, sourceWidth, sourceHeight, bits, info,
                           colorUse, operation);
}

UINT NDCT<1>::GetDIBColorTable(UINT first, UINT count, RGBQUAD* colors) const
{
    return ::GetDIBColorTable(m_hDC, first, count, colors);
}

UINT NDCT<1>::SetDIBColorTable(UINT first, UINT count, const RGBQUAD* colors)
{
    return ::SetDIBColorTable(m_hDC, first, count, colors);
}

bool NDCT<1>::ScrollDC(int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* updateRect)
{
    return ::ScrollDC(m_hDC, dx, dy, scroll, clip, updateRegion, updateRect);
}

bool NDCT<1>::TextOutW(int x, int y, const wchar_t* text, int length)
{
    return ::TextOutW(m_hDC, x, y, text, LengthOf(text, length));
}

bool NDCT<1>::ExtTextOutW(int x, int y, UINT options, const RECT* rect, const wchar_t* text, int length,
                          const int* advances)
{
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, LengthOf(text, length), advances);
}

SIZE NDCT<1>::TabbedTextOutW(int x, int y, const wchar_t* text, int length, int tabCount, const int* tabs,
                             int tabOrigin)
{
    const NPoint extent =
        NPoint::FromLParam(::TabbedTextOutW(m_hDC, x, y, text, LengthOf(text, length), tabCount, tabs, tabOrigin));
    return {extent.x, extent.y};
}

bool NDCT<1>::GetTextExtent(const wchar_t* text, int length, SIZE* size) const
{
    return GetTextExtentPoint32W(m_hDC, View(text).data(), LengthOf(text, length), size);
}

DWORD NDCT<1>::GetTabbedTextExtentW(const wchar_t* text, int length, int tabCount, const int* tabs) const
{
    return ::GetTabbedTextExtentW(m_hDC, text, LengthOf(text, length), tabCount, tabs);
}

int NDCT<1>::DrawTextW(const wchar_t* text, int length, RECT* rect, UINT format)
{
    return text ? ::DrawTextW(m_hDC, text, length, rect, format) : 0;
}

int NDCT<1>::DrawTextW(const NString& text, RECT* rect, UINT format)
{
    return DrawTextW(text.c_str(), kWholeText, rect, format & ~DT_MODIFYSTRING);
}

int NDCT<1>::DrawTextExW(wchar_t* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* parameters)
{
    return text ? ::DrawTextExW(m_hDC, text, length, rect, format, parameters) : 0;
}

bool NDCT<1>::GetTextExtentExPointW(const wchar_t* text, int length, int maxExtent, int* fitCount, int* extents,
                                    SIZE* size) const
{
    return ::GetTextExtentExPointW(m_hDC, View(text).data(), LengthOf(text, length), maxExtent, fitCount, extents,
                                   size);
}

bool NDCT<1>::GrayStringW(HBRUSH brush, GRAYSTRINGPROC callback, LPARAM data, int count, int x, int y, int width,
                          int height)
{
    return ::GrayStringW(m_hDC, brush, callback, data, count, x, y, width, height);
}

UINT NDCT<1>::GetTextAlign() const
{
    return ::GetTextAlign(m_hDC);
}

UINT NDCT<1>::SetTextAlign(UINT flags)
{
    return ::SetTextAlign(m_hDC, flags);
}

int NDCT<1>::GetTextFaceW(wchar_t* buffer, int size) const
{
    return ::GetTextFaceW(m_hDC, size, buffer);
}

int NDCT<1>::GetTextFaceLen() const
{
    return GetTextFaceW(nullptr, 0);
}

bool NDCT<1>::GetTextMetricsW(TEXTMETRICW* metrics) const
{
    return ::GetTextMetricsW(m_hDC, metrics);
}

bool NDCT<1>::SetTextJustification(int extra, int breakCount)
{
    return ::SetTextJustification(m_hDC, extra, breakCount);
}

int NDCT<1>::GetTextCharacterExtra() const
{
    return ::GetTextCharacterExtra(m_hDC);
}

int NDCT<1>::SetTextCharacterExtra(int extra)
{
    return ::SetTextCharacterExtra(m_hDC, extra);
}

bool NDCT<1>::GetCharWidthW(UINT first, UINT last, int* widths) const
{
    return ::GetCharWidthW(m_hDC, first, last, widths);
}

bool NDCT<1>::GetCharWidthW(UINT first, UINT last, float* widths) const
{
    return GetCharWidthFloatW(m_hDC, first, last, widths);
}

bool NDCT<1>::GetCharWidth32W(UINT first, UINT last, int* widths) const
{
    return ::GetCharWidth32W(m_hDC, first, last, widths);
}

bool NDCT<1>::GetCharABCWidthsW(UINT first, UINT last, ABC* widths) const
{
    return ::GetCharABCWidthsW(m_hDC, first, last, widths);
}

bool NDCT<1>::GetCharABCWidthsW(UINT first, UINT last, ABCFLOAT* widths) const
{
    return GetCharABCWidthsFloatW(m_hDC, first, last, widths);
}

DWORD NDCT<1>::SetMapperFlags(DWORD flags)
{
    return ::SetMapperFlags(m_hDC, flags);
}

bool NDCT<1>::GetAspectRatioFilter(SIZE* ratio) const
{
    return GetAspectRatioFilterEx(m_hDC, ratio);
}

DWORD NDCT<1>::GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) const
{
    return ::GetFontData(m_hDC, table, offset, buffer, size);
}

DWORD NDCT<1>::GetKerningPairsW(DWORD count, KERNINGPAIR* pairs) const
{
    return ::GetKerningPairsW(m_hDC, count, pairs);
}

UINT NDCT<1>::GetOutlineTextMetricsW(UINT size, OUTLINETEXTMETRICW* metrics) const
{
    return ::GetOutlineTextMetricsW(m_hDC, size, metrics);
}

DWORD NDCT<1>::GetGlyphOutlineW(UINT character, UINT format, GLYPHMETRICS* metrics, DWORD size, void* buffer,
                                const MAT2* transform) const
{
    return ::GetGlyphOutlineW(m_hDC, character, format, metrics, size, buffer, transform);
}

DWORD NDCT<1>::GetFontUnicodeRanges(GLYPHSET* ranges) const
{
    return ::GetFontUnicodeRanges(m_hDC, ranges);
}

DWORD NDCT<1>::GetGlyphIndicesW(const wchar_t* text, int length, WORD* glyphs, DWORD flags) const
{
    return ::GetGlyphIndicesW(m_hDC, text, LengthOf(text, length), glyphs, flags);
}

bool NDCT<1>::GetTextExtentPointI(WORD* glyphs, int count, SIZE* size) const
{
    return ::GetTextExtentPointI(m_hDC, glyphs, count, size);
}

bool NDCT<1>::GetTextExtentExPointI(WORD* glyphs, int count, int maxExtent, int* fitCount, int* extents,
                                    SIZE* size) const
{
    return ::GetTextExtentExPointI(m_hDC, glyphs, count, maxExtent, fitCount, extents, size);
}

bool NDCT<1>::GetCharWidthI(UINT first, UINT count, WORD* glyphs, int* widths) const
{
    return ::GetCharWidthI(m_hDC, first, count, glyphs, widths);
}

bool NDCT<1>::GetCharABCWidthsI(UINT first, UINT count, WORD* glyphs, ABC* widths) const
{
    return ::GetCharABCWidthsI(m_hDC, first, count, glyphs, widths);
}

int NDCT<1>::Escape(int escape, int inputSize, const char* input, void* output)
{
    return ::Escape(m_hDC, escape, inputSize, input, output);
}

int NDCT<1>::Escape(int escape, int inputSize, const char* input, int outputSize, char* output)
{
    return ExtEscape(m_hDC, escape, inputSize, input, outputSize, output);
}

int NDCT<1>::DrawEscape(int escape, int inputSize, const char* input)
{
    return ::DrawEscape(m_hDC, escape, inputSize, input);
}

int NDCT<1>::StartDocW(const DOCINFOW* document)
{
    return ::StartDocW(m_hDC, document);
}

int NDCT<1>::StartDocW(const wchar_t* name)
{
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name;
    return StartDocW(&document);
}

int NDCT<1>::StartPage()
{
    return ::StartPage(m_hDC);
}

int NDCT<1>::EndPage()
{
    return ::EndPage(m_hDC);
}

int NDCT<1>::SetAbortProc(ABORTPROC callback)
{
    return ::SetAbortProc(m_hDC, callback);
}

int NDCT<1>::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}

int NDCT<1>::EndDoc()
{
    return ::EndDoc(m_hDC);
}

bool NDCT<1>::PlayMetaFile(HENHMETAFILE metafile, const RECT* bounds)
{
    return PlayEnhMetaFile(m_hDC, metafile, bounds);
}

bool NDCT<1>::AddMetaFileComment(UINT size, const BYTE* comment)
{
    return GdiComment(m_hDC, size, comment);
}

bool NDCT<1>::AbortPath()
{
    return ::AbortPath(m_hDC);
}

bool NDCT<1>::BeginPath()
{
    return ::BeginPath(m_hDC);
}

bool NDCT<1>::CloseFigure()
{
    return ::CloseFigure(m_hDC);
}

bool NDCT<1>::EndPath()
{
    return ::EndPath(m_hDC);
}

bool NDCT<1>::FillPath()
{
    return ::FillPath(m_hDC);
}

bool NDCT<1>::FlattenPath()
{
    return ::FlattenPath(m_hDC);
}

bool NDCT<1>::StrokeAndFillPath()
{
    return ::StrokeAndFillPath(m_hDC);
}

bool NDCT<1>::StrokePath()
{
    return ::StrokePath(m_hDC);
}

bool NDCT<1>::WidenPath()
{
    return ::WidenPath(m_hDC);
}

bool NDCT<1>::GetMiterLimit(float* limit) const
{
    return ::GetMiterLimit(m_hDC, limit);
}

bool NDCT<1>::SetMiterLimit(float limit, float* previous)
{
    return ::SetMiterLimit(m_hDC, limit, previous);
}

int NDCT<1>::GetPath(POINT* points, BYTE* types, int count) const
{
    return ::GetPath(m_hDC, points, types, count);
}

bool NDCT<1>::SelectClipPath(int mode)
{
    return ::SelectClipPath(m_hDC, mode);
}
