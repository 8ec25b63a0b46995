#pragma once

#include <norvane/gui/gdi/gdi_holders.h>
#include <norvane/text/string.h>

template <int Owning>
class NDCT;

/// Owns a device context. Unless a comment says more, a member is the function of Windows with (nearly) its name, and
/// fails as that does when there is no handle.
template <>
class NORVANE_API NDCT<1> : public NHeapObject {
public:
    NDCT(HDC adopted = nullptr);
    /// A copy has the same handle without owning it, so it must not be used after the original has gone.
    NDCT(const NDCT& other);
    NDCT& operator=(const NDCT& other);
    virtual ~NDCT();

    /// Adopts `dc`, and does NOT delete the handle that was held.
    NDCT& operator=(HDC dc);
    /// Adopts `dc`, and deletes the handle that was held unless it is the same.
    void Attach(HDC dc);
    /// Hands the handle to the caller.
    HDC Detach();
    /// Keeps the handle when Windows refuses to delete it.
    void Destroy();

    /// These two delete the handle that was held. IsNull() tells whether they failed.
    NDCT& Create(const wchar_t* driver, const wchar_t* device, const wchar_t* output, const DEVMODEW* mode);
    NDCT& CreateCompatibleDC(HDC dc = nullptr);

    HDC GetHandle() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    bool IsNull() const { return !m_hDC; }
    bool operator!() const { return !m_hDC; }
    bool operator==(HDC dc) const { return m_hDC == dc; }
    bool operator!=(HDC dc) const { return m_hDC != dc; }

    /// Draws the dark parts of a picture embossed, as on a disabled button. The picture is `bitmap` or, without one,
    /// what `source` holds. `source` and `background` may be null.
    bool DitherBlt(int x, int y, int width, int height, HDC source, HBITMAP bitmap, int xSource, int ySource,
                   HBRUSH background, HBRUSH effect3d, HBRUSH disabledImage);

    /// Inverts a frame of thickness `size` inside `rect`, and takes away the one at `lastRect`, if that is given. The
    /// brush defaults to the halftone, the last brush to the brush. Leaves no clip region behind.
    void DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize, HBRUSH brush = nullptr,
                      HBRUSH lastBrush = nullptr);

    /// A new checkerboard brush for the caller to delete, or null.
    static HBRUSH GetHalftoneBrush();

    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FillSolidRect(const RECT* rect, COLORREF color);

    /// An edge of one pixel just inside the rectangle.
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);

    /// 0 unless the program uses version 6 of the common controls.
    int DrawShadowText(const wchar_t* text, int length, RECT* rect, DWORD format, COLORREF textColor,
                       COLORREF shadowColor, int dx, int dy);

    // The window.
    static HWND GetWindowFromDC(HDC dc);
    HWND GetWindowHandle() const;

    // Current and stock objects. The selecting members answer the object that was replaced.
    HPEN GetCurrentPen() const;
    HBRUSH GetCurrentBrush() const;
    HPALETTE GetCurrentPalette() const;
    HFONT GetCurrentFont() const;
    HBITMAP GetCurrentBitmap() const;
    HPEN SelectPenDC(HPEN pen);
    HBRUSH SelectBrushDC(HBRUSH brush);
    HFONT SelectFontDC(HFONT font);
    HBITMAP SelectBitmapDC(HBITMAP bitmap);
    /// Answers the kind of the region, such as SIMPLEREGION.
    int SelectRgnDC(HRGN region);
    HPEN SelectStockPen(int index);
    HBRUSH SelectStockBrush(int index);
    HFONT SelectStockFont(int index);
    HPALETTE SelectStockPalette(int index, bool forceBackground);
    HPALETTE SelectPalette(HPALETTE palette, bool forceBackground);
    UINT RealizePalette();
    bool UpdateColors();
    COLORREF GetNearestColor(COLORREF color) const;
    bool ColorCorrectPalette(HPALETTE palette, DWORD first, DWORD count);
    int EnumObjects(int type, GOBJENUMPROC callback, LPARAM data);

    // State.
    int SaveDC();
    bool RestoreDC(int saved);
    int GetDeviceCaps(int index) const;
    UINT SetBoundsRect(const RECT* bounds, UINT flags);
    UINT GetBoundsRect(RECT* bounds, UINT flags) const;
    bool ResetDCW(const DEVMODEW* mode);
    bool GetBrushOrg(POINT* origin) const;
    bool SetBrushOrg(int x, int y, POINT* previous = nullptr);
    bool SetBrushOrg(POINT origin, POINT* previous = nullptr);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF color);
    int GetBkMode() const;
    int SetBkMode(int mode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int mode);
    int GetROP2() const;
    int SetROP2(int mode);
    int GetStretchBltMode() const;
    int SetStretchBltMode(int mode);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF color);
    bool GetColorAdjustment(COLORADJUSTMENT* adjustment) const;
    bool SetColorAdjustment(const COLORADJUSTMENT* adjustment);
    COLORREF GetDCPenColor() const;
    COLORREF SetDCPenColor(COLORREF color);
    COLORREF GetDCBrushColor() const;
    COLORREF SetDCBrushColor(COLORREF color);

    // Mapping.
    int GetMapMode() const;
    int SetMapMode(int mode);
    bool GetViewportOrg(POINT* origin) const;
    bool SetViewportOrg(int x, int y, POINT* previous = nullptr);
    bool SetViewportOrg(POINT origin, POINT* previous = nullptr);
    bool OffsetViewportOrg(int dx, int dy, POINT* previous = nullptr);
    bool GetViewportExt(SIZE* extent) const;
    bool SetViewportExt(int width, int height, SIZE* previous = nullptr);
    bool SetViewportExt(SIZE extent, SIZE* previous = nullptr);
    bool ScaleViewportExt(int xTimes, int xOver, int yTimes, int yOver, SIZE* previous = nullptr);
    bool GetWindowOrg(POINT* origin) const;
    bool SetWindowOrg(int x, int y, POINT* previous = nullptr);
    bool SetWindowOrg(POINT origin, POINT* previous = nullptr);
    bool OffsetWindowOrg(int dx, int dy, POINT* previous = nullptr);
    bool GetWindowExt(SIZE* extent) const;
    bool SetWindowExt(int width, int height, SIZE* previous = nullptr);
    bool SetWindowExt(SIZE extent, SIZE* previous = nullptr);
    bool ScaleWindowExt(int xTimes, int xOver, int yTimes, int yOver, SIZE* previous = nullptr);
    bool DPtoLP(POINT* points, int count = 1) const;
    bool DPtoLP(RECT* rect) const;
    bool LPtoDP(POINT* points, int count = 1) const;
    bool LPtoDP(RECT* rect) const;
    /// A size keeps its signs, whichever way the axes run.
    bool DPtoLP(SIZE* size) const;
    bool LPtoDP(SIZE* size) const;
    void DPtoHIMETRIC(SIZE* size);
    void HIMETRICtoDP(SIZE* size);
    void LPtoHIMETRIC(SIZE* size);
    void HIMETRICtoLP(SIZE* size);

    // Regions and clipping.
    bool FillRgn(HRGN region, HBRUSH brush);
    bool FrameRgn(HRGN region, HBRUSH brush, int width, int height);
    bool InvertRgn(HRGN region);
    bool PaintRgn(HRGN region);
    int GetClipBox(RECT* box) const;
    /// 1 with a copy of the clip region; else 0 (there is none) or -1, and `region` is left empty.
    int GetClipRgn(NRgnT<1>& region) const;
    bool PtVisible(int x, int y) const;
    bool PtVisible(POINT point) const;
    bool RectVisible(const RECT* rect) const;
    bool RectVisible(int left, int top, int right, int bottom) const;
    int SelectClipRgn(HRGN region);
    int SelectClipRgn(HRGN region, int mode);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rect);
    int ExcludeUpdateRgn(HWND window);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect);
    int OffsetClipRgn(int dx, int dy);
    int OffsetClipRgn(SIZE offset);

    // Lines and curves.
    bool GetCurrentPosition(POINT* position) const;
    bool MoveTo(int x, int y, POINT* previous = nullptr);
    bool MoveTo(POINT point, POINT* previous = nullptr);
    bool LineTo(int x, int y);
    bool LineTo(POINT point);
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Arc(const RECT* rect, POINT start, POINT end);
    bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool ArcTo(const RECT* rect, POINT start, POINT end);
    bool AngleArc(int x, int y, int radius, float startAngle, float sweepAngle);
    int GetArcDirection() const;
    int SetArcDirection(int direction);
    bool Polyline(const POINT* points, int count);
    bool PolylineTo(const POINT* points, int count);
    bool PolyPolyline(const POINT* points, const DWORD* pointCounts, int count);
    bool PolyDraw(const POINT* points, const BYTE* types, int count);
    bool PolyBezier(const POINT* points, int count);
    bool PolyBezierTo(const POINT* points, int count);

    // Shapes.
    bool FillRect(const RECT* rect, HBRUSH brush);
    /// `sysColor` is an index such as COLOR_BTNFACE.
    bool FillRect(const RECT* rect, int sysColor);
    bool FrameRect(const RECT* rect, HBRUSH brush);
    bool InvertRect(const RECT* rect);
    bool DrawFocusRect(const RECT* rect);
    bool DrawIcon(int x, int y, HICON icon);
    bool DrawIcon(POINT point, HICON icon);
    bool DrawIconEx(int x, int y, HICON icon, int width, int height, UINT step = 0, HBRUSH background = nullptr,
                    UINT flags = DI_NORMAL);
    bool DrawIconEx(POINT point, HICON icon, SIZE size, UINT step = 0, HBRUSH background = nullptr,
                    UINT flags = DI_NORMAL);
    bool DrawStateW(POINT point, SIZE size, DRAWSTATEPROC callback, LPARAM data, UINT flags, HBRUSH brush = nullptr);
    /// A `length` of 0 means the whole text.
    bool DrawStateW(POINT point, SIZE size, const wchar_t* text, UINT flags, bool prefixText = true, int length = 0,
                    HBRUSH brush = nullptr);
    bool DrawStateW(POINT point, SIZE size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    bool DrawStateW(POINT point, SIZE size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Chord(const RECT* rect, POINT start, POINT end);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const RECT* rect);
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(const RECT* rect, POINT start, POINT end);
    bool Polygon(const POINT* points, int count);
    bool PolyPolygon(const POINT* points, const int* pointCounts, int count);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const RECT* rect);
    bool RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    bool RoundRect(const RECT* rect, POINT corner);
    bool DrawEdge(RECT* rect, UINT edge, UINT flags);
    bool DrawFrameControl(RECT* rect, UINT type, UINT state);

    // Bitmaps.
    bool PatBlt(int x, int y, int width, int height, DWORD operation);
    bool PatBlt(const RECT* rect, DWORD operation);
    bool BitBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD operation);
    bool BitBlt(const RECT* rect, HDC source, POINT from, DWORD operation);
    bool StretchBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD operation);
    bool StretchBlt(const RECT* rect, HDC source, const RECT* from, DWORD operation);
    bool MaskBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, HBITMAP mask, int xMask,
                 int yMask, DWORD operation);
    bool MaskBlt(const RECT* rect, HDC source, POINT from, HBITMAP mask, POINT maskFrom, DWORD operation);
    bool PlgBlt(const POINT* corners, HDC source, int xSource, int ySource, int width, int height, HBITMAP mask,
                int xMask, int yMask);
    bool PlgBlt(const POINT* corners, HDC source, const RECT* from, HBITMAP mask, POINT maskFrom);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color);
    bool SetPixelV(int x, int y, COLORREF color);
    bool SetPixelV(POINT point, COLORREF color);
    bool FloodFill(int x, int y, COLORREF color);
    bool ExtFloodFill(int x, int y, COLORREF color, UINT type);
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT firstLine,
                          UINT lineCount, const void* bits, const BITMAPINFO* info, UINT colorUse);
    int StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                      const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD operation);
    UINT GetDIBColorTable(UINT first, UINT count, RGBQUAD* colors) const;
    UINT SetDIBColorTable(UINT first, UINT count, const RGBQUAD* colors);
    bool ScrollDC(int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* updateRect);

    // Text. A `length` of -1 means the whole text.
    bool TextOutW(int x, int y, const wchar_t* text, int length = -1);
    bool ExtTextOutW(int x, int y, UINT options, const RECT* rect, const wchar_t* text, int length = -1,
                     const int* advances = nullptr);
    SIZE TabbedTextOutW(int x, int y, const wchar_t* text, int length = -1, int tabCount = 0, const int* tabs = nullptr,
                        int tabOrigin = 0);
    bool GetTextExtent(const wchar_t* text, int length, SIZE* size) const;
    DWORD GetTabbedTextExtentW(const wchar_t* text, int length = -1, int tabCount = 0, const int* tabs = nullptr) const;
    int DrawTextW(const wchar_t* text, int length, RECT* rect, UINT format);
    /// Never changes the string, so DT_MODIFYSTRING is ignored.
    int DrawTextW(const NString& text, RECT* rect, UINT format);
    int DrawTextExW(wchar_t* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* parameters = nullptr);
    bool GetTextExtentExPointW(const wchar_t* text, int length, int maxExtent, int* fitCount, int* extents,
                               SIZE* size) const;
    bool GrayStringW(HBRUSH brush, GRAYSTRINGPROC callback, LPARAM data, int count, int x, int y, int width,
                     int height);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT flags);
    int GetTextFaceW(wchar_t* buffer, int size) const;
    bool GetTextFaceW(NString& face) const;
    /// With the terminator.
    int GetTextFaceLen() const;
    bool GetTextMetricsW(TEXTMETRICW* metrics) const;
    bool SetTextJustification(int extra, int breakCount);
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int extra);
    bool GetCharWidthW(UINT first, UINT last, int* widths) const;
    bool GetCharWidthW(UINT first, UINT last, float* widths) const;
    bool GetCharWidth32W(UINT first, UINT last, int* widths) const;
    bool GetCharABCWidthsW(UINT first, UINT last, ABC* widths) const;
    bool GetCharABCWidthsW(UINT first, UINT last, ABCFLOAT* widths) const;
    DWORD SetMapperFlags(DWORD flags);
    bool GetAspectRatioFilter(SIZE* ratio) const;
    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) const;
    DWORD GetKerningPairsW(DWORD count, KERNINGPAIR* pairs) const;
    UINT GetOutlineTextMetricsW(UINT size, OUTLINETEXTMETRICW* metrics) const;
    DWORD GetGlyphOutlineW(UINT character, UINT format, GLYPHMETRICS* metrics, DWORD size, void* buffer,
                           const MAT2* transform) const;
    DWORD GetFontUnicodeRanges(GLYPHSET* ranges) const;
    DWORD GetGlyphIndicesW(const wchar_t* text, int length, WORD* glyphs, DWORD flags) const;
    bool GetTextExtentPointI(WORD* glyphs, int count, SIZE* size) const;
    bool GetTextExtentExPointI(WORD* glyphs, int count, int maxExtent, int* fitCount, int* extents, SIZE* size) const;
    bool GetCharWidthI(UINT first, UINT count, WORD* glyphs, int* widths) const;
    bool GetCharABCWidthsI(UINT first, UINT count, WORD* glyphs, ABC* widths) const;

    // Printing.
    int Escape(int escape, int inputSize, const char* input, void* output);
    int Escape(int escape, int inputSize, const char* input, int outputSize, char* output);
    int DrawEscape(int escape, int inputSize, const char* input);
    int StartDocW(const DOCINFOW* document);
    int StartDocW(const wchar_t* name);
    int StartPage();
    int EndPage();
    int SetAbortProc(ABORTPROC callback);
    int AbortDoc();
    int EndDoc();

    // Metafiles.
    bool PlayMetaFile(HENHMETAFILE metafile, const RECT* bounds);
    bool PlayMetaFile(HMETAFILE metafile);
    bool AddMetaFileComment(UINT size, const BYTE* comment);
    /// Plays one record; `data` is the address of the wrapper to play it on.
    static int CALLBACK EnumMetaFileProc(HDC dc, HANDLETABLE* handles, METARECORD* record, int handleCount,
                                         LPARAM data);

    // Paths.
    bool AbortPath();
    bool BeginPath();
    bool CloseFigure();
    bool EndPath();
    bool FillPath();
    bool FlattenPath();
    bool StrokeAndFillPath();
    bool StrokePath();
    bool WidenPath();
    bool GetMiterLimit(float* limit) const;
    bool SetMiterLimit(float limit, float* previous = nullptr);
    int GetPath(POINT* points, BYTE* types, int count) const;
    bool SelectClipPath(int mode);

protected:
    /// Holds a handle that is not this class's to delete.
    void Borrow(HDC dc);
    void InnerDestroy();

    HDC m_hDC = nullptr;

private:
    bool m_bOwned = true;
};
