#pragma once

#include <norvane/base/geometry.h>
#include <norvane/gui/gdi/dc.h>

/// A back buffer for one rectangle of `target`: it is drawn on in the target's coordinates, and copies itself there
/// when it ends. It does not start with the target's pixels.
class NORVANE_API NMemoryDC : public NDCT<1> {
public:
    NMemoryDC(HDC target, RECT rect);
    NMemoryDC(const NMemoryDC&) = delete;
    NMemoryDC& operator=(const NMemoryDC&) = delete;
    ~NMemoryDC() override;

private:
    HDC m_hTarget;
    NRect m_rcCovered;
    NGdiObjectHolder m_oBitmap;
};
