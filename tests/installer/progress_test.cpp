/*
 * Checks the progress dialog, which runs a task on a thread of its own while it is shown, and the
 * panel that is drawn in it. The dialog tests pass a task through RunUnderPanel and compare the
 * result of DoModal, while a DialogWatch supplies the window handle. The panel test draws from
 * generated images with known colours and reads back pixels, the window region and the opacity at
 * each pause of a fade.
 */
#include "installer/progress_dialog.h"

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <gmock/gmock.h>

using namespace norvane;
using namespace support;
using namespace testing;

namespace {

using Task = std::function<bool(NProgressDialog&)>;

// Hands the task over as a bare pointer. It is a parameter of this function, so it lives until
// DoModal has returned. The result is 1 if the task returned true and 2 if not.
int RunUnderPanel(HWND owner, Task task)
{
    NProgressDialog dialog(owner);
    dialog.SetTask(
        &task,
        [](void* context, NProgressDialog& self, const void*, void*) { return (*static_cast<Task*>(context))(self); },
        nullptr, nullptr);
    return dialog.DoModal();
}

// Tasks that end at once are repeated, because they may finish before the dialog is ready. An
// exception, a missing task and a thread that can't be started must all end as 2 and not hang.
TEST(ProgressDialog, AnswersForItsTaskHoweverSoonThatEnds)
{
    const TestWindow owner;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RunUnderPanel(owner, [&](NProgressDialog&) { return i % 2; }), i % 2 ? 1 : 2);
    EXPECT_EQ(RunUnderPanel(owner, [](NProgressDialog&) -> bool { throw std::bad_alloc(); }), 2);
    EXPECT_EQ(NProgressDialog(owner).DoModal(), 2);

    const ImportHook noThreads(
        "_beginthreadex", +[] { return uintptr_t{0}; });
    EXPECT_EQ(RunUnderPanel(owner, [](NProgressDialog&) { return true; }), 2);
}

// The quit message closes the panel while the task still runs, yet the result must be the task's
// own. SendMessageW to the owner returns only if the owner's thread still handles messages, so a
// thread that merely blocked until the task ended would deadlock here.
TEST(ProgressDialog, OutlastsItsTaskWhenTheHostQuits)
{
    const TestWindow owner;
    // Atomic, since the watch sets it and the task reads it on another thread.
    std::atomic<HWND> panel = nullptr;
    const DialogWatch watch([&](HWND dialog) {
        panel = dialog;
        PostQuitMessage(0);
    });
    EXPECT_EQ(1, RunUnderPanel(owner, [&](NProgressDialog& dialog) {
                  EXPECT_TRUE(WaitUntil([&] { return panel && !IsWindow(panel); }));
                  dialog.Finish(L"Done");
                  SendMessageW(owner, WM_NULL, 0, 0);
                  return true;
              }));
    MSG quit;
    // GetMessageW returns 0 for WM_QUIT, so the dialog has to post the quit again for the host's
    // own loop.
    EXPECT_FALSE(GetMessageW(&quit, nullptr, WM_QUIT, WM_QUIT));
}

TEST(ProgressDialog, CannotBeCancelledButHidesForItsTask)
{
    const TestWindow owner;
    std::atomic<HWND> panel = nullptr;
    const DialogWatch watch([&](HWND dialog) { panel = dialog; });
    RunUnderPanel(owner, [&](NProgressDialog& dialog) {
        EXPECT_TRUE(WaitUntil([&] { return panel != nullptr; }));
        // SendMessageW returns after the command was handled, so the next check sees its effect.
        SendMessageW(panel, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(IsWindowVisible(panel));
        dialog.Hide();
        EXPECT_FALSE(IsWindowVisible(panel));
        return true;
    });
}

constexpr NSize kPanelSize(120, 80);
constexpr NPoint kIndicatorPixel(60, 61);
constexpr COLORREF kPanelColor = RGB(0, 0, 0x80);
constexpr COLORREF kLogoColor = RGB(0, 0xFF, 0);
constexpr COLORREF kKeyColor = RGB(0xFF, 0, 0xFF);

// Frames 0 to 7 give reds from 0x10 to 0x80, so no two look alike.
constexpr COLORREF FrameColor(int frame)
{
    return RGB(0x10 * (frame + 1), 0, 0);
}

/// A host whose panel is drawn from images that a test can tell apart by their pixels.
class PanelOnStage {
public:
    PanelOnStage()
    {
        // GDI+ has to be started before Save makes its first bitmap.
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_nGdiplus, &input, nullptr);
        // The key colour marks what is cut out of the window: the four left columns and the single
        // pixel (50, 5).
        Save(L"panel", kPanelSize, [](int x, int y) { return x < 4 || (y == 5 && x == 50) ? kKeyColor : kPanelColor; });
        Save(L"indicator", {8 * 6, 6}, [](int x, int) { return FrameColor(x / 6); });
        Save(L"logo", {4, 4}, [](int, int) { return kLogoColor; });
    }

    static void Save(const std::wstring& name, NSize size, COLORREF (*pixel)(int x, int y))
    {
        Gdiplus::Bitmap bitmap(size.cx, size.cy);
        // Runs row by row: in the panel, 120 wide, index 650 is column 50 of row 5.
        for (int i = 0; i < size.cx * size.cy; ++i) {
            Gdiplus::Color color;
            color.SetFromCOLORREF(pixel(i % size.cx, i / size.cx));
            bitmap.SetPixel(i % size.cx, i / size.cx, color);
        }
        const fs::path folder = InstallationRoot() / L"resources" / L"skins" / L"default" / L"controls";
        fs::create_directories(folder);
        constexpr GUID kPngEncoder = NfxGuid("557CF406-1A04-11D3-9A73-0000F81EF32E");
        EXPECT_EQ(bitmap.Save((folder / (L"progress_dialog_" + name + L".png")).c_str(), &kPngEncoder, nullptr),
                  Gdiplus::Ok);
    }

    TestWindow window;

private:
    ULONG_PTR m_nGdiplus = 0;
};

// Also 0 when the window has no layered attributes, as the variable then keeps its start value.
int AlphaOf(HWND window)
{
    BYTE alpha = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    return alpha;
}

TEST(ProgressPanel, TakesItsShapeFromItsImageAndAnimatesOnceItHasFadedIn)
{
    EXPECT_TRUE(Installation().Run([] {
        const PanelOnStage stage;
        NProgressPanel panel;
        panel.Initialize(stage.window);
        EXPECT_EQ(ScreenRectOf(stage.window).Size(), kPanelSize);
        // GetWindowRgn copies into a region that must exist already.
        const HRGN shape = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(stage.window, shape);
        EXPECT_TRUE(PtInRegion(shape, 4, 0) && PtInRegion(shape, 119, 79) && PtInRegion(shape, 51, 5));
        EXPECT_FALSE(PtInRegion(shape, 3, 0) || PtInRegion(shape, 50, 5));

        // Static, because the hook below is a plain function and can't capture.
        static HWND window = stage.window;
        static std::vector<int> alphas;
        const ImportHook fading(
            "Sleep", +[](DWORD) WINAPI { alphas.push_back(AlphaOf(window)); });
        panel.FadeOut();
        EXPECT_EQ(AlphaOf(window), 0);
        panel.DrawFrame();
        // The opacity rises by 16 for each pause and is capped at 228, since 224 + 16 would pass
        // it. The list also covers the FadeOut before, which must add no fade of its own.
        EXPECT_THAT(alphas, ElementsAre(0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 228));
        EXPECT_EQ(PixelOf(window, kIndicatorPixel), kPanelColor);
        EXPECT_EQ(PixelOf(window, {11, 11}), kLogoColor);

        for (int tick = 0; tick < 10; ++tick) {
            panel.DrawFrame();
            // The first DrawFrame only faded in, so the animation starts here with frame 0 and,
            // after eight frames, begins again.
            EXPECT_EQ(PixelOf(window, kIndicatorPixel), FrameColor(tick % 8));
        }
        panel.SetMessageAndDrawFinal(L"Done");
        EXPECT_EQ(PixelOf(window, kIndicatorPixel), kPanelColor);
        EXPECT_EQ(GdiObjectsLeakedBy([&] { panel.DrawFrame(); }), 0);

        alphas.clear();
        panel.FadeOut();
        ASSERT_THAT(alphas, SizeIs(19));
        // The steps shrink as it fades: 32, 28, 24, 20.
        EXPECT_THAT(std::vector(alphas.begin(), alphas.begin() + 5), ElementsAre(228, 196, 168, 144, 124));
        EXPECT_EQ(alphas.back(), 15);

        PanelOnStage::Save(L"panel", kPanelSize, [](int, int) { return kKeyColor; });
        panel.Initialize(window);
        // NULLREGION means a region that is empty, whereas a window without one would give ERROR.
        EXPECT_EQ(GetWindowRgn(window, shape), NULLREGION);
    }));
}

} // namespace
