#pragma once

#include <norvane/base/memory.h>

/// A device context over 32-bit pixels that can be reached directly.
class NORVANE_API NMemDC : public NHeapObject {
public:
    NMemDC();
    /// A copy has pixels of its own, with the same picture.
    NMemDC(const NMemDC& other);
    NMemDC& operator=(const NMemDC& other);
    ~NMemDC();

    /// Destroys the old pixels; the new ones are black. After a failure the object is not created.
    bool Create(int width, int height);
    void Destroy();
    bool IsCreated() const { return m_bCreated; }

    // Null or 0 unless the object is created.
    HDC GetHdc() const { return m_hDC; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    /// Values of the form 0xAARRGGBB, the bottom row first.
    unsigned* GetBitsPtr() const;

    /// `y` counts from the top. CLR_INVALID outside the picture.
    COLORREF GetPixel(int x, int y) const;
    /// Sets alpha to 0. Does nothing outside the picture.
    void SetPixel(int x, int y, COLORREF color);

private:
    unsigned* PixelAt(int x, int y) const;

    bool m_bCreated = false;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hPreviousBitmap = nullptr;
    HBITMAP m_hBitmap = nullptr;
    unsigned* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
