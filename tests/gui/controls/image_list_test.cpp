#include <norvane/gui/controls/image_list.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/leftovers.h"

#include <gmock/gmock.h>

using namespace support;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

/// Loads every file as two images, red on the left and magenta on the right, or as one icon.
class Loader : public standin::GdiResources {
public:
    using GdiResources::GdiResources;

    HICON LoadIconFile(const wchar_t*) override { return CopyIcon(LoadIconW(nullptr, IDI_ERROR)); }

    HBITMAP LoadBitmapFile(const wchar_t* path) override
    {
        DWORD pixels[32 * 16];
        for (size_t i = 0; i < std::size(pixels); ++i)
            pixels[i] = i % 16 < 8 ? 0xFF0000 : 0xFF00FF;
        return wcsstr(path, L"missing") ? nullptr : CreateBitmap(32, 16, 1, 32, pixels);
    }
};

class ImageList : public HostTest {
protected:
    ImageList() { list.Create(16, 16); }
    ~ImageList() override { host.offers.Offer(NIGdiResources::kIid, &host.gdi); }

    COLORREF Drawn(const NImageList& from, int index, int x)
    {
        const HDC dc = GetDC(window);
        PatBlt(dc, 0, 0, 16, 16, WHITENESS);
        ImageList_Draw(from.GetSafeHandle(), index, dc, 0, 0, ILD_TRANSPARENT);
        ReleaseDC(window, dc);
        return PixelOf(window, {x, 8});
    }

    Loader loader{host.offers, host.glyphs};
    TestWindow window;
    NImageList list;
};

TEST_F(ImageList, AddsFilesByTheirExtension)
{
    const struct {
        const wchar_t* path;
        bool answer;
        unsigned added;
    } cases[] = {
        {L"a.png", true, 2},       {L"a.ico.bmp", true, 2}, {L"a.IcO", true, 1},
        {L"missing.bmp", true, 0}, {L"nodot", false, 0},    {nullptr, false, 0},
    };
    for (const auto& [path, answer, added] : cases) {
        const unsigned before = list.GetImageCount();
        EXPECT_EQ(list.Add(path), answer);
        EXPECT_EQ(list.GetImageCount() - before, added);
    }
    EXPECT_EQ(Drawn(list, 1, 4), kRed);
    EXPECT_EQ(Drawn(list, 1, 12), kBackground);
    EXPECT_EQ(GdiObjectsLeakedBy([&] { list.Add(L"a.ico"), list.Add(L"a.bmp"); }, 20), 0);

    EXPECT_FALSE(NImageList().Add(L"a.bmp"));
    host.offers.WithholdAll();
    list.Create(16, 16);
    list.Add(L"a.bmp");
    EXPECT_EQ(list.GetImageCount(), 0u);
}

TEST_F(ImageList, ACopyOutlivesItsOriginalAndAListCanBeAppendedToItself)
{
    list.Add(L"a.bmp");
    NImageList copy(list), assigned;
    assigned = copy;
    list.Destroy();
    EXPECT_TRUE(copy.Add(copy.GetSafeHandle()));
    EXPECT_TRUE(copy.Add(NImageList::GetDummyHandleForCustomDraw()));

    EXPECT_EQ(copy.GetImageCount(), 4u);
    EXPECT_EQ(Drawn(copy, 3, 4), kRed);
    EXPECT_EQ(assigned.GetImageCount(), 2u);
    EXPECT_NE(NImageList::GetDummyHandleForCustomDraw(), nullptr);
    EXPECT_EQ(NImageList::GetDummyHandleForCustomDraw(), NImageList::GetDummyHandleForCustomDraw());
}

TEST_F(ImageList, LoadsWhatItSavedButNotAFileThatIsCutShort)
{
    const fs::path file = root / L"images.bin";
    list.Add(L"a.bmp");
    ASSERT_TRUE(list.SaveToFile(file.c_str()));
    EXPECT_FALSE(list.LoadFromFile(file.c_str()));

    NImageList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file.c_str()));
    EXPECT_EQ(loaded.GetImageCount(), 2u);
    EXPECT_EQ(Drawn(loaded, 1, 4), kRed);
    EXPECT_EQ(Drawn(loaded, 1, 12), kBackground);

    const std::string whole = ReadBytes(file);
    for (const size_t size : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 1}) {
        NImageList cut;
        EXPECT_FALSE(cut.LoadFromFile(WriteBytes(file, whole.substr(0, size)).c_str())) << size;
        EXPECT_EQ(cut.GetSafeHandle(), nullptr);
    }
}

TEST_F(ImageList, SavesWithoutTouchingOtherFilesAndNotOverAReadOnlyOne)
{
    const fs::path file = root / L"images.bin";
    const fs::path neighbours[] = {WriteBytes(root / L"images.bin.tmp", "mine"),
                                   WriteBytes(root / L"images.bin.old", "mine")};
    list.Add(L"a.bmp");
    ASSERT_TRUE(list.SaveToFile(file.c_str()));
    ASSERT_TRUE(list.SaveToFile(file.c_str()));
    for (const fs::path& neighbour : neighbours)
        EXPECT_EQ(ReadBytes(neighbour), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), {}), 3);

    const std::string saved = ReadBytes(file);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    list.Add(L"a.bmp");
    EXPECT_FALSE(list.SaveToFile(file.c_str()));
    EXPECT_TRUE(ReadBytes(file) == saved);
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), {}), 3);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ImageList, SavesUnderAnyNameThatAPlainWriteTakesAndRemovesWhatEndedSavesLeft)
{
    const fs::path file = root / L"images.bin";
    std::vector<fs::path> expected = PlaceLeftoversBeside(file);
    list.Add(L"a.bmp");
    for (const size_t length : {248u, 255u}) {
        const fs::path longFile = root / std::wstring(length, L'i');
        ASSERT_NO_THROW(WriteBytes(longFile, "old")) << length;
        EXPECT_TRUE(list.SaveToFile(longFile.c_str())) << length;
        NImageList loaded;
        EXPECT_TRUE(loaded.LoadFromFile(longFile.c_str()) && loaded.GetImageCount() == 2) << length;
        expected.push_back(longFile);
    }
    EXPECT_TRUE(list.SaveToFile(file.c_str()));
    expected.push_back(file);
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(root.Path()), {}),
                testing::UnorderedElementsAreArray(expected));
}

BOOL WINAPI WriteToFullDisk(HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*)
{
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

TEST_F(ImageList, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    const fs::path file = WriteBytes(root / L"images.bin", "old");
    EXPECT_FALSE(NImageList().SaveToFile(file.c_str()));
    EXPECT_FALSE(list.SaveToFile((root / L"no/folder.bin").c_str()));
    {
        const ImportHook fullDisk("WriteFile", WriteToFullDisk);
        EXPECT_FALSE(list.SaveToFile(file.c_str()));
    }
    EXPECT_EQ(ReadBytes(file), "old");
}

} // namespace
