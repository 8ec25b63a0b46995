/*
 * Compares calls on the device context wrapper with the plain Windows calls they stand for. Each
 * pair of calls runs on two fresh targets, and the results must be equal. Where Windows records a
 * call with its arguments, the bytes of an enhanced metafile are compared; otherwise both calls
 * draw on a bitmap and the pixels are compared. Both tests also demand that the plain call leaves
 * some mark, since two calls without effect would be equal as well.
 */
#include <norvane/gui/gdi/dc.h>

#include "support/host_test.h"
#include "support/tiers.h"

#include <functional>
#include <vector>

using namespace support;

namespace {

// No two of the numbers are alike, so arguments that change places show.
constexpr RECT kRect{2, 3, 31, 20};
// The source rectangle is 12 - 1 = 11 wide and 17 - 4 = 13 high, the numbers that the stretching
// calls expect.
constexpr RECT kFrom{1, 4, 12, 17};
constexpr POINT kStart{5, 7};
constexpr POINT kEnd{27, 9};
constexpr SIZE kSize{14, 19};
// Three corners are enough for PlgBlt, which works out the fourth.
constexpr POINT kCorners[] = {{6, 8}, {46, 10}, {15, 42}};
constexpr COLORREF kColor = RGB(10, 100, 200);

using Call = std::function<void(NDCT<1>&)>;

/// The calls that reach Windows with all their arguments, as an enhanced metafile holds them.
std::vector<BYTE> Recording(const Call& call)
{
    NDCT<1> dc(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
    // In the default mapping mode Windows ignores changes to the extents, and the calls that set
    // or scale them could not be compared.
    dc.SetMapMode(MM_ANISOTROPIC);
    call(dc);
    // Closing the metafile uses up the device context, so the wrapper has to let go of the handle
    // first or it would delete it again.
    const HENHMETAFILE metafile = CloseEnhMetaFile(dc.Detach());
    // The first call only asks for the size, and the second fills the buffer.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, bytes.size(), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// One comparison: the text to show on failure, the call through the wrapper and the same call to
// Windows.
struct Twins {
    const char* text;
    Call member;
    Call function;
};

// Makes both functions from two expressions and keeps the first as text. The second expression may
// use the name dc, which is the parameter of the generated lambda. Locals are captured by
// reference, so they must outlive the table.
#define TWINS(member, function)                                                                                        \
    Twins                                                                                                              \
    {                                                                                                                  \
#member, [&](NDCT <1> & dc) { dc.member; }, [&](NDCT <1> & dc) { function; }                                   \
    }

TEST(DeviceContextCalls, PassPointsSizesAndRectanglesOnInTheOrderThatWindowsWants)
{
    const Picture source({40, 40}, kColor);
    const auto brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    const NRgnT<1> region(kRect);
    // The wrapper takes rectangles by their edges where the blitting functions want sizes: 31 - 2
    // = 29 wide and 20 - 3 = 17 high. The shapes and clipping calls take the four edges as they
    // are.
    const Twins cases[] = {
        TWINS(SetViewportOrg(kStart), SetViewportOrgEx(dc, 5, 7, nullptr)),
        TWINS(OffsetViewportOrg(5, 7), OffsetViewportOrgEx(dc, 5, 7, nullptr)),
        TWINS(SetViewportExt(kSize), SetViewportExtEx(dc, 14, 19, nullptr)),
        TWINS(ScaleViewportExt(8, 2, 9, 3), ScaleViewportExtEx(dc, 8, 2, 9, 3, nullptr)),
        TWINS(SetWindowOrg(kStart), SetWindowOrgEx(dc, 5, 7, nullptr)),
        TWINS(OffsetWindowOrg(5, 7), OffsetWindowOrgEx(dc, 5, 7, nullptr)),
        TWINS(SetWindowExt(kSize), SetWindowExtEx(dc, 14, 19, nullptr)),
        TWINS(ScaleWindowExt(8, 2, 9, 3), ScaleWindowExtEx(dc, 8, 2, 9, 3, nullptr)),
        TWINS(FrameRgn(region, brush, 5, 7), FrameRgn(dc, region, brush, 5, 7)),
        TWINS(SelectClipRgn(region, RGN_AND), ExtSelectClipRgn(dc, region, RGN_AND)),
        TWINS(ExcludeClipRect(&kRect), ExcludeClipRect(dc, 2, 3, 31, 20)),
        TWINS(IntersectClipRect(&kRect), IntersectClipRect(dc, 2, 3, 31, 20)),
        TWINS(OffsetClipRgn(kSize), OffsetClipRgn(dc, 14, 19)),
        TWINS(MoveTo(kStart), MoveToEx(dc, 5, 7, nullptr)),
        TWINS(LineTo(kStart), LineTo(dc, 5, 7)),
        TWINS(Arc(&kRect, kStart, kEnd), Arc(dc, 2, 3, 31, 20, 5, 7, 27, 9)),
        TWINS(ArcTo(&kRect, kStart, kEnd), ArcTo(dc, 2, 3, 31, 20, 5, 7, 27, 9)),
        TWINS(AngleArc(5, 7, 9, 30, 100), AngleArc(dc, 5, 7, 9, 30, 100)),
        TWINS(Chord(&kRect, kStart, kEnd), Chord(dc, 2, 3, 31, 20, 5, 7, 27, 9)),
        TWINS(Pie(&kRect, kStart, kEnd), Pie(dc, 2, 3, 31, 20, 5, 7, 27, 9)),
        TWINS(Ellipse(&kRect), Ellipse(dc, 2, 3, 31, 20)),
        TWINS(Rectangle(&kRect), Rectangle(dc, 2, 3, 31, 20)),
        TWINS(RoundRect(&kRect, kStart), RoundRect(dc, 2, 3, 31, 20, 5, 7)),
        TWINS(FillRect(&kRect, COLOR_HIGHLIGHT), FillRect(dc, &kRect, GetSysColorBrush(COLOR_HIGHLIGHT))),
        TWINS(PatBlt(&kRect, PATINVERT), PatBlt(dc, 2, 3, 29, 17, PATINVERT)),
        TWINS(BitBlt(&kRect, source, kStart, SRCAND), BitBlt(dc, 2, 3, 29, 17, source, 5, 7, SRCAND)),
        TWINS(StretchBlt(&kRect, source, &kFrom, SRCAND), StretchBlt(dc, 2, 3, 29, 17, source, 1, 4, 11, 13, SRCAND)),
        TWINS(SetPixel(kStart, kColor), SetPixel(dc, 5, 7, kColor)),
        TWINS(SetPixelV(kStart, kColor), SetPixelV(dc, 5, 7, kColor)),
        TWINS(ExtTextOutW(5, 7, ETO_CLIPPED, &kRect, L"ab"),
              ExtTextOutW(dc, 5, 7, ETO_CLIPPED, &kRect, L"ab", 2, nullptr)),
    };
    // This recording still holds the change of the mapping mode, so a difference from it is due to
    // the call itself.
    const std::vector<BYTE> nothing = Recording([](NDCT<1>&) {});
    for (const auto& [text, member, function] : cases) {
        const std::vector<BYTE> expected = Recording(function);
        // The bytes of the plain call must differ from the empty recording. A call that never
        // reaches the metafile would otherwise pass whatever its arguments were.
        EXPECT_TRUE(expected != nothing && Recording(member) == expected) << text;
    }
}

/// For the calls that Windows makes out of others, which a recording does not hold in a repeatable form.
Picture Drawing(const Call& call)
{
    const Picture picture({64, 64});
    NDCT<1> dc(picture.GetHdc());
    call(dc);
    // The picture owns the device context, so the wrapper must give it up before it is destroyed.
    dc.Detach();
    return picture;
}

TEST(DeviceContextCalls, DrawPicturesAndStatesAsWindowsDoes)
{
    const Picture source = Drawing([](NDCT<1>& dc) { DrawIcon(dc, 0, 0, LoadIconW(nullptr, IDI_ERROR)); });
    const HICON icon = LoadIconW(nullptr, IDI_QUESTION);
    // The pattern is more than long enough: 64 by 64 pixels at one bit take 8 * 64 = 512 bytes,
    // and this holds 2048.
    const std::vector<WORD> stripes(32 * 32, 0x3C71);
    const NGdiObjectHolder maskHolder(CreateBitmap(64, 64, 1, 1, stripes.data()));
    const auto mask = static_cast<HBITMAP>(maskHolder.GetHandle());
    // Copies the source where the mask bit is set and paints black where it is clear, so a shifted
    // mask changes the picture.
    constexpr DWORD kMasked = MAKEROP4(SRCCOPY, BLACKNESS);
    // Spells out the plain call with the common position and size. What varies is the data, its
    // length and the flag for its kind. A length of 0 lets Windows count a text up to its
    // terminator; with 2, "&il" is cut to "&i".
    const auto state = [](HDC dc, const void* data, WPARAM length, UINT flags) {
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(data), length, 5, 7, 14, 19, flags);
    };
    const Twins cases[] = {
        TWINS(DrawIcon(kStart, icon), DrawIcon(dc, 5, 7, icon)),
        TWINS(DrawIconEx(kStart, icon, kSize), DrawIconEx(dc, 5, 7, icon, 14, 19, 0, nullptr, DI_NORMAL)),
        TWINS(DrawStateW(kStart, kSize, icon, DSS_NORMAL), state(dc, icon, 0, DST_ICON)),
        TWINS(DrawStateW(kStart, kSize, mask, DSS_NORMAL), state(dc, mask, 0, DST_BITMAP)),
        TWINS(DrawStateW(kStart, kSize, L"&il", DSS_NORMAL, true, 2), state(dc, L"&il", 2, DST_PREFIXTEXT)),
        TWINS(DrawStateW(kStart, kSize, L"&il", DSS_NORMAL, false), state(dc, L"&il", 0, DST_TEXT)),
        TWINS(MaskBlt(&kRect, source, kStart, mask, kEnd, kMasked),
              MaskBlt(dc, 2, 3, 29, 17, source, 5, 7, mask, 27, 9, kMasked)),
        TWINS(PlgBlt(kCorners, source, &kFrom, mask, kStart), PlgBlt(dc, kCorners, source, 1, 4, 11, 13, mask, 5, 7)),
    };
    const Picture nothing = Drawing([](NDCT<1>&) {});
    for (const auto& [text, member, function] : cases) {
        const Picture expected = Drawing(function);
        // An empty difference would mean that the plain call drew nothing, and the comparison
        // below would then prove nothing.
        EXPECT_NE(expected.DifferenceFrom(nothing), NRect()) << text;
        EXPECT_EQ(Drawing(member).DifferenceFrom(expected), NRect()) << text;
    }
}

} // namespace
