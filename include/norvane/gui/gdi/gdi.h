#pragma once

#include <norvane/base/memory.h>

class NORVANE_API NGdi : public NHeapObject {
public:
    /// Copies all pixels but those of the colour `transparent`. A `width` or `height` of -1 means that of the source.
    static bool TransparentBlt(HDC target, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                               int sourceWidth, int sourceHeight, COLORREF transparent);
};
