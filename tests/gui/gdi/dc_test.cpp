/*
 * Checks what the GDI wrappers own, convert and draw, using small bitmaps whose pixels are read
 * back as rows of letters. The tests follow handles through copying, attaching and selecting to
 * see that an object is deleted once and that the replaced one returns to its device context.
 * Others cover drag frames, embossing, old metafiles, the buffered device context and the pixel
 * store, including failures to create it. The last test runs the classes together and counts the
 * GDI objects left over.
 */
#include <norvane/gui/gdi/gdi.h>
#include <norvane/gui/gdi/memory_dc.h>
#include <norvane/gui/gdi/window_dc.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/tiers.h"

#include <gmock/gmock.h>

#include <map>

using namespace support;
using testing::ElementsAre;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Windows gives the type 0 for a handle that no longer names an object, which makes deletion
// visible.
bool IsAlive(HGDIOBJ handle)
{
    return GetObjectType(handle) != 0;
}

HBRUSH StockBrush(int index)
{
    return static_cast<HBRUSH>(GetStockObject(index));
}

/// A picture with a wrapper around its device context.
struct Canvas {
    explicit Canvas(SIZE size) : picture(size), dc(picture.GetHdc()) {}
    // The picture owns the device context and the wrapper only borrows it. The order of the
    // members matters too, as dc is made from the picture.
    ~Canvas() { dc.Detach(); }

    /// One letter for each pixel; white is a dot.
    std::vector<std::string> Rows() const
    {
        const std::map<COLORREF, char> letters = {
            {kWhite, '.'}, {kBlack, '#'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}};
        std::vector<std::string> rows(picture.GetHeight());
        for (int y = 0; y < picture.GetHeight(); ++y) {
            // A colour outside the table becomes a question mark, so a blended or wrong colour
            // fails the comparison.
            for (int x = 0; x < picture.GetWidth(); ++x)
                rows[y] += letters.contains(picture.GetPixel(x, y)) ? letters.at(picture.GetPixel(x, y)) : '?';
        }
        return rows;
    }

    Picture picture;
    NDCT<1> dc;
};

TEST(DeviceContext, DeletesOnlyWhatItOwnsAndOnlyOnce)
{
    const HDC first = CreateCompatibleDC(nullptr);
    const HDC second = CreateCompatibleDC(nullptr);
    {
        NDCT<1> dc(first);
        // Attaching the handle that is already held must not delete it.
        dc.Attach(first);
        {
            // Copies made by construction or assignment only borrow the handle. Neither Destroy on
            // one of them nor their end may delete it.
            NDCT<1> copy(dc), assigned;
            assigned = dc;
            EXPECT_TRUE(copy == first && assigned == first);
            copy.Destroy();
        }
        dc = second;
        EXPECT_TRUE(IsAlive(first));

        // Plain assignment let go of the first handle without deleting it. Attach does delete the
        // one it replaces, and it makes the wrapper the owner of the first again.
        dc.Attach(first);
        EXPECT_FALSE(IsAlive(second));
    }
    EXPECT_FALSE(IsAlive(first));
}

TEST(DeviceContext, ConvertsSizes)
{
    NDCT<1> dc;
    dc.CreateCompatibleDC();
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // One logical unit becomes 200 / 100 = 2 pixels across and 4 down, so 40 by 40 pixels are 20
    // by 10 units. The negative extent turns the axis over, but sizes stay positive.
    dc.SetViewportExt(200, -400);

    NSize size(40, 40);
    EXPECT_TRUE(dc.DPtoLP(&size) && size == NSize(20, 10));
    EXPECT_TRUE(dc.LPtoDP(&size) && size == NSize(40, 40));

    // As many units as there are pixels to the inch cover 2 inches across and 4 down, at 2540
    // hundredths of a millimetre each.
    size = {dpi, dpi};
    dc.LPtoHIMETRIC(&size);
    EXPECT_EQ(size, NSize(2 * 2540, 4 * 2540));
    dc.HIMETRICtoLP(&size);
    EXPECT_EQ(size, NSize(dpi, dpi));

    dc.SetMapMode(MM_LOMETRIC);
    // In this mode a unit is a tenth of a millimetre, so 1000 units are 10000 hundredths; the
    // tolerance leaves room for rounding. The mapping mode must be the same after the conversion.
    size = {1000, 1000};
    dc.LPtoHIMETRIC(&size);
    EXPECT_NEAR(size.cx, 10'000, 30);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);

    EXPECT_FALSE(NDCT<1>().DPtoLP(&size));
}

TEST(DeviceContext, FillsAndFramesRectangles)
{
    Canvas canvas({6, 5});
    canvas.dc.SetBkColor(kBlack);
    // Red runs along the top and left, blue along the right and bottom, and the top right and
    // bottom left corners are blue.
    canvas.dc.Draw3dRect(1, 1, 4, 3, kRed, kBlue);
    canvas.dc.FillSolidRect(2, 2, 1, 1, kGreen);
    const NRect corner(5, 4, 6, 5);
    canvas.dc.PatBlt(&corner, BLACKNESS);

    EXPECT_THAT(canvas.Rows(), ElementsAre("......", ".RRRB.", ".RG.B.", ".BBBB.", ".....#"));
    // Filling with other colours must not change the background colour that was set at the start.
    EXPECT_EQ(canvas.dc.GetBkColor(), kBlack);
}

TEST(DeviceContext, MovesADragFrameWithoutLeavingATrace)
{
    const NRect first(0, 0, 4, 4), second(1, 0, 5, 4), none;
    const NGdiObjectHolder otherWhite(CreateSolidBrush(kWhite));
    // The frame is moved once with no brush named for the old frame and once with another white
    // one. The second handle differs from the stock brush although it paints the same, and both
    // ways must end in the same picture.
    for (const HBRUSH lastBrush : {HBRUSH(), otherWhite.GetBrush()}) {
        Canvas canvas({6, 4});
        canvas.dc.DrawDragRect(&first, {1, 1}, nullptr, {}, StockBrush(WHITE_BRUSH));
        canvas.dc.DrawDragRect(&second, {1, 1}, &first, {1, 1}, StockBrush(WHITE_BRUSH), lastBrush);
        EXPECT_THAT(canvas.Rows(), ElementsAre(".####.", ".#..#.", ".#..#.", ".####."));

        // The clipping used for drawing has to be taken off again, and 0 means that there is none.
        NRgnT<1> clip;
        EXPECT_EQ(canvas.dc.GetClipRgn(clip), 0);
        EXPECT_EQ(clip.GetHandle(), nullptr);
    }

    Canvas canvas({4, 2});
    // Without a brush the frame is drawn in a checked pattern. At 3 thick it covers the whole
    // visible part of the rectangle.
    canvas.dc.DrawDragRect(&first, {3, 3}, nullptr, {});
    EXPECT_THAT(canvas.Rows(), ElementsAre(".#.#", "#.#."));
    // Drawing inverts the pixels, so an empty new frame together with the old one wipes the old
    // one out.
    canvas.dc.DrawDragRect(&none, {}, &first, {3, 3});
    EXPECT_THAT(canvas.Rows(), ElementsAre("....", "...."));
}

TEST(DeviceContext, EmbossesTheBlackAndDarkGreyOfAPicture)
{
    Picture source({5, 2}, RGB(192, 192, 192));
    source.SetPixel(1, 0, kBlack);
    source.SetPixel(3, 0, RGB(128, 128, 128));
    const NGdiObjectHolder red(CreateSolidBrush(kRed)), green(CreateSolidBrush(kGreen)), blue(CreateSolidBrush(kBlue));

    Canvas canvas({6, 3});
    EXPECT_TRUE(
        canvas.dc.DitherBlt(1, 1, 4, 2, source, nullptr, 1, 0, green.GetBrush(), blue.GetBrush(), red.GetBrush()));
    // From x 1 the upper source row reads black, light, dark, light. Black and dark grey take the
    // last brush, red, and their copy one pixel right and down takes the middle one, blue, so red
    // at (1, 1) gives blue at (2, 2). The rest takes the first, green.
    EXPECT_THAT(canvas.Rows(), ElementsAre("......", ".RGRG.", ".GBGB."));
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), StockBrush(WHITE_BRUSH));
}

TEST(DeviceContext, TakesMinusOneAsTheWholeText)
{
    Canvas whole({80, 24}), counted({80, 24}), shadowed({80, 24});
    whole.dc.TextOutW(0, 0, L"Brisvel");
    // The first 7 characters are the same word, so both pictures must match.
    counted.dc.TextOutW(0, 0, L"Brisvel and more", 7);
    EXPECT_EQ(whole.Rows(), counted.Rows());

    NSize extent;
    ASSERT_TRUE(whole.dc.GetTextExtent(L"Brisvel", -1, &extent));
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(NSize(whole.dc.TabbedTextOutW(0, 0, L"Brisvel")), extent);
    EXPECT_TRUE(whole.dc.GetTextExtent(nullptr, -1, &extent) && extent.cx == 0);

    NRect area = shadowed.picture.Rect();
    EXPECT_GT(shadowed.dc.DrawShadowText(L"Brisvel", -1, &area, 0, kRed, kBlue, 1, 1), 0);
    EXPECT_FALSE(shadowed.picture.DifferenceFrom(Picture({80, 24})).IsEmpty());

    NString face;
    ASSERT_TRUE(whole.dc.GetTextFaceW(face));
    // The length from Windows counts the terminator, the string's own length does not.
    EXPECT_EQ(face.GetLength() + 1, unsigned(whole.dc.GetTextFaceLen()));
}

TEST(DeviceContext, PlaysAnOldMetafileAsWindowsDoes)
{
    const NGdiObjectHolder red(CreateSolidBrush(kRed));
    NFontHolder font;
    LOGFONTW description{};
    description.lfHeight = -9;
    font.Create(description);

    const HDC recorder = CreateMetaFileW(nullptr);
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, 10, 20, nullptr);
    SetViewportExtEx(recorder, 10, 60, nullptr);
    ScaleViewportExtEx(recorder, 4, 2, 1, 3, nullptr);
    SetWindowOrgEx(recorder, -3, -1, nullptr);
    // The origin and the brush change between saving and restoring, so the player has to save and
    // restore its state as well for the text to land in the right place.
    SaveDC(recorder);
    SetViewportOrgEx(recorder, 2, 5, nullptr);
    OffsetViewportOrgEx(recorder, 1, 7, nullptr);
    SelectObject(recorder, red.GetHandle());
    PatBlt(recorder, 0, 0, 4, 3, PATCOPY);
    RestoreDC(recorder, -1);
    SelectObject(recorder, font.GetHandle());
    SetTextColor(recorder, kBlue);
    SetBkColor(recorder, kGreen);
    TextOutW(recorder, 8, 0, L"A", 1);
    const HMETAFILE metafile = CloseMetaFile(recorder);

    Canvas ours({48, 24}), theirs({48, 24});
    EXPECT_TRUE(ours.dc.PlayMetaFile(metafile));
    PlayMetaFile(theirs.dc, metafile);
    DeleteMetaFile(metafile);
    // The viewport extents scale to 10 * 4 / 2 = 20 and 60 * 1 / 3 = 20, against a window of 10 by
    // 20, so a unit is 2 pixels across and 1 down. The origin is (2 + 1, 5 + 7) = (3, 12). The
    // corner (0, 0) thus falls on (0 + 3) * 2 + 3 = 9 and (0 + 1) * 1 + 12 = 13.
    EXPECT_EQ(ours.picture.GetPixel(9, 13), kRed);
    EXPECT_EQ(ours.Rows(), theirs.Rows());
}

TEST(GdiHolders, PutBackWhatTheyReplaced)
{
    Canvas first({4, 1}), second({4, 1});
    const HPEN original = first.dc.GetCurrentPen();
    HGDIOBJ pen = nullptr;
    {
        NGdiObjectHolder holder;
        holder.CreatePen(kRed);
        pen = holder.GetHandle();
        EXPECT_EQ(holder.Select(first.dc), original);
        // Selecting into a second device context first puts the original pen back into the earlier
        // one.
        holder.Select(second.dc);
        EXPECT_EQ(first.dc.GetCurrentPen(), original);
        {
            // The guard borrows the pen: at its end it restores the previous one and leaves this
            // one alive.
            const NSelectObjectGuard guard(first.dc, pen);
            EXPECT_EQ(first.dc.GetCurrentPen(), pen);
        }
        EXPECT_EQ(first.dc.GetCurrentPen(), original);
        EXPECT_TRUE(IsAlive(pen));

        NRgnT<1> clip({1, 0, 2, 1});
        EXPECT_TRUE(clip.Select(first.dc));
        first.dc.FillSolidRect(0, 0, 4, 1, kRed);
    }
    EXPECT_EQ(second.dc.GetCurrentPen(), original);
    // The holder must take the pen out of the second device context before deleting it, as Windows
    // does not reliably delete an object that is still selected.
    EXPECT_FALSE(IsAlive(pen));
    // This pixel lay outside the clipping region. It turns blue because the region was taken off
    // when its wrapper went out of scope.
    first.dc.FillSolidRect(3, 0, 1, 1, kBlue);
    EXPECT_THAT(first.Rows(), ElementsAre(".R.B"));
}

TEST(MemoryDC, DrawsInTheTargetsCoordinatesAndCopiesBackInTheEnd)
{
    Canvas canvas({5, 3});
    {
        // The buffer covers the part from (2, 1) to (4, 3) and takes the target's coordinates, so
        // what falls outside that part is dropped. The target changes only when the buffer is
        // destroyed.
        NMemoryDC buffer(canvas.dc, {2, 1, 4, 3});
        buffer.FillSolidRect(0, 0, 5, 3, kRed);
        buffer.SetPixel(3, 2, kBlue);
        EXPECT_EQ(canvas.picture.GetPixel(2, 1), kWhite);
    }
    EXPECT_THAT(canvas.Rows(), ElementsAre(".....", "..RR.", "..RB."));
}

TEST(MemDC, StoresTheBottomRowFirstAndStaysInsideItsPixels)
{
    NMemDC pixels;
    // Writing before there are any pixels must do no harm.
    pixels.SetPixel(0, 0, kRed);
    ASSERT_TRUE(pixels.Create(2, 2));
    pixels.SetPixel(0, 0, kBlue);
    for (const POINT outside : {POINT{-1, 0}, {2, 1}, {0, -1}, {0, 2}}) {
        pixels.SetPixel(outside.x, outside.y, kWhite);
        EXPECT_EQ(pixels.GetPixel(outside.x, outside.y), CLR_INVALID);
    }
    // The index is (height - 1 - y) * width + x, so the top left pixel is number (2 - 1 - 0) * 2 +
    // 0 = 2. Blue sits in the lowest byte here, unlike in a COLORREF.
    EXPECT_THAT(std::vector(pixels.GetBitsPtr(), pixels.GetBitsPtr() + 4), ElementsAre(0, 0, 0x000000FF, 0));

    // Number 1 is the lower right pixel. Its highest byte must not show in the colour that is
    // read, and the copy must keep its pixels after the original is destroyed.
    pixels.GetBitsPtr()[1] = 0x80112233;
    const NMemDC copy(pixels);
    pixels.Destroy();
    EXPECT_EQ(copy.GetPixel(1, 1), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(GetPixel(copy.GetHdc(), 0, 0), kBlue);
}

// Takes the place of the system function, so its parameters and calling convention must match. It
// fails without setting the pointer to the pixels.
HBITMAP WINAPI NoSection(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD)
{
    return nullptr;
}

TEST(MemDC, IsNotCreatedAfterAFailure)
{
    // A zero, a negative and an overflowing size: 0x10000 * 0x10000 is 2 to the power of 32 and
    // does not fit into 32 bits. The picture already has pixels, and a failed Create must not
    // leave them or the device context behind.
    for (const SIZE size : {SIZE{0, 4}, {4, -4}, {0x10000, 0x10000}}) {
        Picture pixels({2, 2});
        EXPECT_FALSE(pixels.Create(size.cx, size.cy));
        EXPECT_FALSE(pixels.IsCreated() || pixels.GetHdc() || pixels.GetBitsPtr());
    }

    Canvas canvas({2, 2});
    // The canvas is made before the hook is in place, so it is not affected by the failure.
    const ImportHook hook("CreateDIBSection", NoSection);
    const auto fail = [&] {
        EXPECT_FALSE(NMemDC().Create(2, 2));
        EXPECT_FALSE(canvas.dc.DitherBlt(0, 0, 2, 2, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr));
    };
    EXPECT_EQ(GdiObjectsLeakedBy(fail, 10), 0);
}

TEST(Gdi, BlitsTransparentlyAtTheSizeOfTheSource)
{
    Picture source({3, 1}, kRed);
    source.SetPixel(1, 0, kGreen);
    Canvas canvas({5, 1});
    // Minus one for the target size takes over the 3 by 1 of the source. Green is the transparent
    // colour, so the pixel between the two red ones stays white.
    EXPECT_TRUE(NGdi::TransparentBlt(canvas.dc, 1, 0, -1, -1, source, 0, 0, 3, 1, kGreen));
    EXPECT_THAT(canvas.Rows(), ElementsAre(".R.R."));
}

TEST(DeviceContext, LeavesNoObjectBehind)
{
    const TestWindow window({100, 100, 200, 200}, WS_POPUP | WS_BORDER);
    const auto draw = [&] {
        const NRect rect(0, 0, 8, 8);
        NClientDC client(window);
        NWindowDC whole(window);
        EXPECT_EQ(whole.GetWindowHandle(), window);

        NMemoryDC buffer(client, rect);
        NGdiObjectHolder holder;
        holder.CreateSolidBrush(kRed);
        holder.Select(buffer);
        // The holder still has the brush selected into the buffer, so the brush has to be put back
        // and deleted before the bitmap takes its place.
        holder.CreateBitmap(8, 8);
        EXPECT_TRUE(buffer.DitherBlt(0, 0, 8, 8, nullptr, static_cast<HBITMAP>(holder.GetHandle()), 0, 0, nullptr,
                                     StockBrush(WHITE_BRUSH), StockBrush(GRAY_BRUSH)));
        buffer.DrawDragRect(&rect, {1, 1}, &rect, {2, 2});
        Picture({4, 4}).Create(8, 8);

        // Painting reports just the area that needs it, so the rectangle is marked first. The
        // temporary paint object lives to the end of the statement and then ends the painting.
        InvalidateRect(window, &rect, FALSE);
        EXPECT_EQ(NRect(NPaintDC(window).GetPaintStruct().rcPaint), rect);
    };
    EXPECT_EQ(GdiObjectsLeakedBy(draw, 50), 0);
}

} // namespace
