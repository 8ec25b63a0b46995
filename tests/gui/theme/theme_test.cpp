/*
 * Checks the theme manager and the late-bound DWM, Direct2D and DirectWrite functions by driving
 * them and looking at pixels, return values and the last error. FakeStyles hooks GetProcAddress,
 * so a test can withhold a function or switch visual styles off. The ThemeManager fixture works on
 * the manager that NfxGetThemeManager returns and compares its drawing with the system's through
 * DrawsLike. Tests that hide, rename or replace libraries, or that need functions not bound yet,
 * pass their body to Installation::Run; any such arrangement of the installation has to come
 * before that call.
 */
#include <norvane/gui/theme/d2d_manager.h>
#include <norvane/gui/theme/dw_manager.h>
#include <norvane/os/misc.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/tiers.h"

#include <vssym32.h>

#include <set>

using namespace support;

namespace {

// The last error that a late-bound DWM or Direct2D function leaves when its entry could not be
// found. Tests clear the last error first, so that an old value cannot pass for a new one.
constexpr DWORD kEntryMissing = 0xE0000001;
// Wider than the clip rectangle in DrawsLike, so that drawing past the clip would show.
constexpr SIZE kSize{90, 24};

/// Changes what this process alone sees of the system's visual styles.
class FakeStyles {
public:
    // Both statics are set anew, because they outlive each object and would otherwise carry one
    // test's settings into the next. Two objects at once would share them.
    explicit FakeStyles(std::set<std::string> missing = {})
    {
        s_setMissing = std::move(missing);
        active = true;
    }

    // Static because IsActive is a plain callback without an object. For the same reason a test
    // can assign it through a const FakeStyles.
    static inline bool active = true;

private:
    static BOOL WINAPI IsActive() { return active; }

    // Stands in for GetProcAddress while the object lives. Functions that were looked up earlier
    // are not affected, so a test has to make the manager load again after creating the fake.
    static FARPROC WINAPI LookUp(HMODULE module, const char* name)
    {
        // Null is also what GetProcAddress itself returns for a name that the module does not
        // export.
        if (s_setMissing.contains(name))
            return nullptr;
        return name == std::string("IsThemeActive") ? IsActive : GetProcAddress(module, name);
    }

    static inline std::set<std::string> s_setMissing;
    ImportHook m_oHook{"GetProcAddress", LookUp};
};

/// Whether the window's theme `index` draws its first part as the class list `expected` does, within a clip rectangle.
bool DrawsLike(NThemeManager& themes, HWND window, int index, const wchar_t* expected)
{
    // All three start in the same magenta, so any pixel that gets drawn shows up as a difference
    // from `blank`.
    const Picture ours(kSize, RGB(255, 0, 255)), theirs(ours), blank(ours);
    const NRect rect = ours.Rect(), clip(0, 0, 40, 24);
    themes.DrawThemeBackground(window, ours, 1, 2, &rect, &clip, index);

    // Opened without a window, so the reference picture does not depend on what the manager knows
    // about `window`.
    const HTHEME theme = OpenThemeData(nullptr, expected);
    DrawThemeBackground(theme, theirs, 1, 2, &rect, &clip);
    CloseThemeData(theme);
    // Equal pictures alone would also be the result if neither call drew anything. The second
    // condition demands that the changed area is exactly the 40 by 24 clip: something was drawn,
    // and nothing outside it.
    return ours.DifferenceFrom(theirs).IsNull() && ours.DifferenceFrom(blank) == clip;
}

// The manager is fetched after the HostTest base is constructed and is dereferenced at once, so it
// has to exist by then.
class ThemeManager : public HostTest {
protected:
    NThemeManager& themes = *NfxGetThemeManager();
    TestWindow window, other;
};

// Indices count per window from 0: `window` gets Button as 0, the failed class as 1 and Edit as 2,
// while the Edit of `other` is its own 0.
TEST_F(ThemeManager, NumbersTheThemesOfEachWindowApart)
{
    EXPECT_TRUE(themes.OpenThemeData(window, L"Button"));
    EXPECT_TRUE(themes.OpenThemeData(other, L"Edit"));
    // A class that cannot be opened still uses up an index. Without that, the Edit that follows
    // would become 1 and callers' fixed numbers would shift.
    EXPECT_FALSE(themes.OpenThemeData(window, L"NoSuchClass"));
    EXPECT_TRUE(themes.OpenThemeData(window, L"Edit"));
    themes.OpenThemeData(nullptr, L"Edit");

    EXPECT_EQ(themes.GetThemeCount(window), 3u);
    EXPECT_EQ(themes.GetThemeCount(nullptr), 0u);
    EXPECT_TRUE(DrawsLike(themes, window, 0, L"Button"));
    EXPECT_TRUE(DrawsLike(themes, window, 2, L"Edit"));
    // One past the last index draws nothing, so DrawsLike fails on it.
    EXPECT_FALSE(DrawsLike(themes, window, 3, L"Edit"));

    // Closes the theme in a temporary copy of the manager. The original has to keep its own
    // handle, which the last expectation of this test proves by drawing with it.
    NThemeManager(themes).CloseThemeData(other);
    EXPECT_EQ(themes.CloseThemeData(window), S_OK);
    EXPECT_FALSE(themes.IsThemeEnabled(window));
    EXPECT_TRUE(DrawsLike(themes, other, 0, L"Edit"));
}

// Class names outlive the unloading: what was opened before or during the time without styles is
// there again, under the same index, once styles return.
TEST_F(ThemeManager, StaysUnloadedWhileStylesAreOffAndThenReopensTheThemes)
{
    const FakeStyles styles;
    themes.OpenThemeData(window, L"Button");

    styles.active = false;
    // The manager learns of the change only through this call; setting the flag does nothing by
    // itself.
    themes.ThemeChanged();
    EXPECT_FALSE(themes.IsLoaded() || themes.IsClientThemed());
    EXPECT_EQ(NMisc::GetVistaThemeKind(), 3u);
    // Reports failure, yet the class is remembered as index 1, which draws as Edit after the
    // reload below.
    EXPECT_FALSE(themes.OpenThemeData(window, L"Edit"));
    EXPECT_FALSE(themes.IsThemeEnabled(window));
    EXPECT_FALSE(DrawsLike(themes, window, 0, L"Button"));
    COLORREF color = 0;
    EXPECT_EQ(themes.GetThemeColor(window, 0, 0, TMT_TEXTCOLOR, &color), E_FAIL);

    styles.active = true;
    themes.ThemeChanged();
    EXPECT_TRUE(themes.IsThemeEnabled(window) && themes.IsClientThemed());
    EXPECT_TRUE(DrawsLike(themes, window, 0, L"Button"));
    EXPECT_TRUE(DrawsLike(themes, window, 1, L"Edit"));
}

// Takes away one function at a time, so each name is shown to be required by itself and not merely
// together with the others.
TEST_F(ThemeManager, DoesNotLoadWithoutARequiredFunction)
{
    for (const char* name : {"OpenThemeData", "DrawThemeBackground", "CloseThemeData", "DrawThemeText",
                             "GetThemeBackgroundContentRect", "IsThemeActive"}) {
        const FakeStyles styles({name});
        // The fixture's manager is initialised again on each pass, so a load that fails must also
        // clear what an earlier one had achieved.
        themes.Initialize();
        EXPECT_FALSE(themes.IsLoaded()) << name;
    }
}

// The length argument does not shorten the text: passing 1 and passing 7 for the seven letters
// give the same picture.
TEST_F(ThemeManager, DrawsTheWholeTextAndFallsBackToSystemColours)
{
    themes.OpenThemeData(window, L"Button");
    const Picture cut(kSize), whole(kSize);
    const NRect rect = cut.Rect();
    themes.DrawThemeText(window, cut, BP_PUSHBUTTON, PBS_NORMAL, L"Brisvel", 1, 0, 0, &rect);
    themes.DrawThemeText(window, whole, BP_PUSHBUTTON, PBS_NORMAL, L"Brisvel", 7, 0, 0, &rect);
    EXPECT_TRUE(cut.DifferenceFrom(whole).IsNull());
    // More than 20 pixels of change rules out that both pictures are equal because they are empty
    // or hold just one narrow letter.
    EXPECT_GT(cut.DifferenceFrom(Picture(kSize)).Width(), 20);

    // Neither a colour the theme cannot supply nor a null window is an error here; the system
    // colour named by the last argument is returned instead.
    EXPECT_EQ(themes.GetColor(window, TMT_GLOWCOLOR, COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(themes.GetColor(nullptr, TMT_TEXTCOLOR, COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
}

// Without the extended functions the manager opens and draws through the plain ones. For the
// others it gives a fixed answer that differs by method: E_FAIL, S_FALSE, E_NOTIMPL or null.
TEST(ThemeFunctions, ThatAreMissingLeaveTheOlderWayOrTheirOwnAnswer)
{
    EXPECT_TRUE(Installation().Run([] {
        const FakeStyles styles({"OpenThemeDataEx", "DrawThemeBackgroundEx", "GetThemeColor", "SetWindowTheme",
                                 "DrawThemeTextEx", "DrawThemeIcon", "GetThemeSysFont", "BufferedPaintInit",
                                 "BeginBufferedPaint"});
        NThemeManager themes;
        themes.Initialize();
        const HWND window = CreateWindowW(WC_STATICW, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(themes.OpenThemeData(window, L"Button"));
        EXPECT_TRUE(DrawsLike(themes, window, 0, L"Button"));

        // Cleared once for the whole run of calls. The check at the end then shows that none of
        // these fallbacks left kEntryMissing, unlike those of the DWM functions.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(themes.GetThemeColor(window, 0, 0, TMT_TEXTCOLOR, nullptr), E_FAIL);
        EXPECT_EQ(themes.SetWindowTheme(window, L"", L""), S_FALSE);
        EXPECT_EQ(themes.DrawThemeTextEx(window, nullptr, 0, 0, L"", 0, 0, nullptr, nullptr), S_FALSE);
        EXPECT_EQ(themes.DrawThemeIconOnGlass(window, nullptr, nullptr, nullptr), S_FALSE);
        EXPECT_EQ(themes.GetThemeSysFont(window, TMT_MENUFONT, nullptr), E_NOTIMPL);
        EXPECT_EQ(themes.BufferedPaintInit(), E_NOTIMPL);
        EXPECT_EQ(themes.BeginBufferedPaint(nullptr, nullptr, BPBF_DIB, nullptr, nullptr), nullptr);
        EXPECT_NE(GetLastError(), kEntryMissing);
    }));
}

// The buffered paint functions answer E_NOTIMPL until a manager is first initialised, and go on
// working after Finalize, so a paint that is under way can still be ended.
TEST(ThemeFunctions, ServeFromTheFirstLoadingOnAndOutlastTheManager)
{
    EXPECT_TRUE(Installation().Run([] {
        NThemeManager themes;
        EXPECT_EQ(themes.BufferedPaintInit(), E_NOTIMPL);
        themes.Initialize();
        EXPECT_EQ(themes.BufferedPaintInit(), S_OK);

        const Picture target(kSize);
        const NRect rect = target.Rect();
        HDC dc = nullptr;
        const HPAINTBUFFER buffer = themes.BeginBufferedPaint(target, &rect, BPBF_DIB, nullptr, &dc);
        standin::Fill(dc, rect, RGB(1, 2, 3));
        // Finalizes between Begin and End on purpose. The fill has reached only the buffer by now,
        // and EndBufferedPaint with TRUE has to copy it to the target.
        themes.Finalize();
        EXPECT_EQ(themes.EndBufferedPaint(buffer, TRUE), S_OK);
        EXPECT_EQ(target.GetPixel(0, 0), RGB(1, 2, 3));
    }));
}

TEST(LateBinding, ReachesTheSystemsFunctions)
{
    // Neither TRUE nor FALSE, so a function that reports success without writing is noticed.
    BOOL composited = -1;
    EXPECT_EQ(NDWManager::DwmIsCompositionEnabled(&composited), S_OK);
    EXPECT_NE(composited, -1);

    D2D1_MATRIX_3X2_F matrix{};
    // A rotation by 90 degrees has _12 = sin 90 = 1, and its inverse has -1. The zeroed matrix
    // cannot be inverted, so success also shows that the rotation was written.
    ND2DManager::D2D1MakeRotateMatrix(90, {}, &matrix);
    EXPECT_TRUE(ND2DManager::D2D1InvertMatrix(&matrix));
    EXPECT_FLOAT_EQ(matrix._12, -1);
}

// Deduces the parameter list and passes a zero or null for each parameter, so one helper can call
// functions of any signature.
template <class Result, class... Parameters>
void CallWithZeros(Result (*function)(Parameters...))
{
    function(Parameters{}...);
}

// Takes the pointer and the expected name from one token, so the two cannot drift apart.
#define CHECK_ENTRY(name) check(NDWManager::name, #name)

TEST(LateBinding, LooksEachDwmFunctionUpOnceAndByItsOwnName)
{
    EXPECT_TRUE(Installation().Run([] {
        // Static because the hook is a plain function pointer and its lambda cannot capture.
        static std::vector<std::string> asked;
        const ImportHook hook(
            "GetProcAddress", +[](HMODULE, const char* name) WINAPI {
                asked.emplace_back(name);
                return FARPROC();
            });
        // The first call does the look-up, which fails. The second has to report the missing entry
        // again without asking again, so `asked` holds the name exactly once.
        const auto check = [](auto* function, const std::string& name) {
            asked.clear();
            CallWithZeros(function);
            SetLastError(ERROR_SUCCESS);
            CallWithZeros(function);
            EXPECT_EQ(GetLastError(), kEntryMissing) << name;
            EXPECT_EQ(asked, std::vector{name});
        };
        CHECK_ENTRY(DwmDefWindowProc);
        CHECK_ENTRY(DwmEnableBlurBehindWindow);
        CHECK_ENTRY(DwmEnableComposition);
        CHECK_ENTRY(DwmEnableMMCSS);
        CHECK_ENTRY(DwmExtendFrameIntoClientArea);
        CHECK_ENTRY(DwmGetColorizationColor);
        CHECK_ENTRY(DwmGetCompositionTimingInfo);
        CHECK_ENTRY(DwmGetWindowAttribute);
        CHECK_ENTRY(DwmIsCompositionEnabled);
        CHECK_ENTRY(DwmModifyPreviousDxFrameDuration);
        CHECK_ENTRY(DwmQueryThumbnailSourceSize);
        CHECK_ENTRY(DwmRegisterThumbnail);
        CHECK_ENTRY(DwmSetDxFrameDuration);
        CHECK_ENTRY(DwmSetPresentParameters);
        CHECK_ENTRY(DwmSetWindowAttribute);
        CHECK_ENTRY(DwmUnregisterThumbnail);
        CHECK_ENTRY(DwmUpdateThumbnailProperties);
        CHECK_ENTRY(DwmSetIconicThumbnail);
        CHECK_ENTRY(DwmSetIconicLivePreviewBitmap);
        CHECK_ENTRY(DwmInvalidateIconicBitmaps);
    }));
}

// With dwmapi hidden, calls fail with E_NOTIMPL and leave their output alone, and the window
// procedure says FALSE, meaning not handled. The theme kind is then 2, as without composition.
TEST(LateBinding, AnswersWithStubsWithoutDwm)
{
    Installation installation;
    installation.HideLibrary(L"dwmapi");
    EXPECT_TRUE(installation.Run([] {
        const standin::Host host(InstallationRoot());
        BOOL composited = -1;
        EXPECT_EQ(NfxGetThemeManager()->DwmIsCompositionEnabled(composited), E_NOTIMPL);
        EXPECT_EQ(GetLastError(), kEntryMissing);
        EXPECT_EQ(composited, -1);
        EXPECT_FALSE(NDWManager::DwmDefWindowProc(nullptr, WM_NULL, 0, 0, nullptr));
        EXPECT_EQ(NMisc::GetVistaThemeKind(), 2u);
    }));
}

// The two libraries count as one unit: if either is missing, the functions of the other one answer
// with stubs as well.
TEST(LateBinding, NeedsBothDirect2DAndDirectWrite)
{
    for (const wchar_t* missing : {L"d2d1", L"dwrite"}) {
        Installation installation;
        installation.HideLibrary(missing);
        EXPECT_TRUE(installation.Run([] {
            EXPECT_EQ(ND2DManager::D2D1CreateFactory({}, __uuidof(ID2D1Factory), nullptr, nullptr), E_NOTIMPL);
            EXPECT_EQ(ND2DManager::DWriteCreateFactory({}, __uuidof(IDWriteFactory), nullptr), E_NOTIMPL);

            // A real rotation by 90 degrees would turn _11 from 1 into cos 90 = 0, so a 1 shows
            // that the stub left the matrix alone. The identity can be inverted, so FALSE below is
            // the stub's answer too.
            D2D1_MATRIX_3X2_F matrix = D2D1::Matrix3x2F::Identity();
            SetLastError(ERROR_SUCCESS);
            ND2DManager::D2D1MakeRotateMatrix(90, {}, &matrix);
            EXPECT_EQ(GetLastError(), kEntryMissing);
            EXPECT_EQ(matrix._11, 1);
            EXPECT_FALSE(ND2DManager::D2D1IsMatrixInvertible(&matrix));
        })) << missing;
    }
}

TEST(LateBinding, IgnoresALibraryPlantedBesideTheProgram)
{
    const Installation installation;
    for (const wchar_t* name : {L"dwmapi.dll", L"d2d1.dll", L"dwrite.dll"})
        fs::copy_file(installation.Bin() / L"Duza.ro", installation.Bin() / name);
    EXPECT_TRUE(installation.Run([] {
        // Makes the program's folder the current one as well, so a search of either place would
        // meet the planted copies.
        fs::current_path(ExecutablePath().parent_path());
        BOOL composited = FALSE;
        EXPECT_EQ(NDWManager::DwmIsCompositionEnabled(&composited), S_OK);
        const D2D1_MATRIX_3X2_F identity = D2D1::Matrix3x2F::Identity();
        EXPECT_TRUE(ND2DManager::D2D1IsMatrixInvertible(&identity));
    }));
}

// The kind is 3 before a host exists, 1 with composition, 2 without it and 0 when posing as
// Windows XP.
TEST(VistaThemeKind, FollowsTheWindowsVersionAndComposition)
{
    Installation installation;
    EXPECT_TRUE(installation.Run([] {
        EXPECT_EQ(NMisc::GetVistaThemeKind(), 3u);
        const standin::Host host(InstallationRoot());
        BOOL composited = FALSE;
        // Asks the system itself, because the expected kind depends on the machine that runs the
        // test.
        NDWManager::DwmIsCompositionEnabled(&composited);
        EXPECT_EQ(NMisc::GetVistaThemeKind(), composited ? 1u : 2u);
    }));

    installation.PoseAs(L"winxp");
    EXPECT_TRUE(installation.Run([] { EXPECT_EQ(NMisc::GetVistaThemeKind(), 0u); }));
}

} // namespace
