#include "host/screenshot.h"

#include <norvane/base/guid.h>

#include <objidl.h>

#include <gdiplus.h>

namespace standin {

bool SaveScreenshot(const NRect& area, const std::filesystem::path& file)
{
    constexpr GUID kPngEncoder = NfxGuid("557CF406-1A04-11D3-9A73-0000F81EF32E");

    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, area.Width(), area.Height());
    SelectObject(memory, picture);
    BitBlt(memory, 0, 0, area.Width(), area.Height(), screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    ULONG_PTR gdiplus = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
    const bool saved = Gdiplus::Bitmap(picture, nullptr).Save(file.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    Gdiplus::GdiplusShutdown(gdiplus);
    DeleteObject(picture);
    return saved;
}

bool SaveScreenshot(HWND window, const std::filesystem::path& file)
{
    NRect area;
    return GetWindowRect(window, &area) && SaveScreenshot(area, file);
}

} // namespace standin
