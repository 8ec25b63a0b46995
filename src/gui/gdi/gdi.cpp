#include <norvane/gui/gdi/gdi.h>

bool NGdi::TransparentBlt(HDC target, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                          int sourceWidth, int sourceHeight, COLORREF transparent)
{
    constexpr int kAsSource = -1;
    return ::TransparentBlt(target, x, y, width == kAsSource ? sourceWidth : width,
                            height == kAsSource ? sourceHeight : height, source, xSource, ySource, sourceWidth,
                            sourceHeight, transparent);
}
