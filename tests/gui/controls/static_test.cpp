#include <norvane/gui/controls/static.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"

#include <uxtheme.h>

#include <cstring>
#include <memory>

using namespace support;

namespace {

constexpr wchar_t kText[] = L"Link";
constexpr COLORREF kInk = RGB(0, 0, 255);
constexpr NSize kSize(80, 40);

HTHEME WINAPI OpenNoTheme(HWND, const wchar_t*)
{
    return nullptr;
}

class Static : public HostTest {
protected:
    Static()
    {
        const HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, *host.gdi.GetUiFont());
        GetTextExtentPoint32W(dc, kText, wcslen(kText), &text);
        DeleteDC(dc);
    }

    void Make(NStatic::EDrawState state, unsigned style = 0)
    {
        if (link)
            link->DestroyWindow();
        link = std::make_unique<NStatic>();
        NRect rect = NRect::At({10, 10}, kSize);
        ASSERT_TRUE(link->Create(kText, WS_CHILD | WS_VISIBLE | style, &rect, owner, 5, state));
        link->SetStaticColor(kInk);
        link->SetMargin(7);
        link->SetUnderline(true);
        window = link->GetHwnd();
        Repaint(window);
    }

    /// The bounds of what differs from the top left corner.
    NRect Inked() const
    {
        const HDC dc = GetDC(window);
        NRect bounds;
        for (int i = 0; i < kSize.cx * kSize.cy; ++i) {
            const NRect pixel = NRect::At({i % kSize.cx, i / kSize.cx}, {1, 1});
            if (GetPixel(dc, pixel.left, pixel.top) != GetPixel(dc, 0, 0))
                UnionRect(&bounds, &bounds, &pixel);
        }
        ReleaseDC(window, dc);
        return bounds;
    }

    TestWindow owner;
    NSize text;
    std::unique_ptr<NStatic> link;
    HWND window = nullptr;
};

TEST_F(Static, AlignsAndUnderlinesItsTextOverTheParentsBackground)
{
    const NSize room(kSize.cx - text.cx, kSize.cy - text.cy);
    const std::pair<NStatic::EDrawState, NPoint> cases[] = {
        {NStatic::NDS_NORMAL, {7, 0}},
        {NStatic::NDS_RIGHT, {room.cx, 0}},
        {NStatic::NDS_CENTER | NStatic::NDS_RIGHT | NStatic::NDS_VCENTER, {room.cx / 2, room.cy / 2}},
    };
    for (const auto& [state, origin] : cases) {
        Make(state);
        const NRect inked = Inked();
        EXPECT_EQ(inked, NRect(origin.x, inked.top, origin.x + text.cx, origin.y + text.cy + 2)) << state;
        EXPECT_EQ(PixelOf(window, {inked.left, inked.bottom - 1}), kInk);
        EXPECT_EQ(PixelOf(window, {0, 0}), GetSysColor(COLOR_BTNFACE));
    }
    Make(NStatic::NDS_BOTTOM);
    EXPECT_GE(Inked().top, room.cy);
}

TEST_F(Static, OnGlassTakesOneAlignmentAndFallsBackToPlainText)
{
    Make(NStatic::NDS_GLASS | NStatic::NDS_CENTER | NStatic::NDS_VCENTER);
    EXPECT_NEAR(Inked().Center().x, kSize.cx / 2, 2);
    EXPECT_LE(Inked().bottom, text.cy);
    EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);

    const ImportHook noTheme("OpenThemeData", OpenNoTheme);
    EXPECT_EQ(GdiObjectsLeakedBy([&] { Repaint(window); }), 0);
    EXPECT_NEAR(Inked().Center().y, kSize.cy / 2, 3);
}

TEST_F(Static, DrawsWithoutTheHostsFont)
{
    host.offers.WithholdAll();
    Make(NStatic::NDS_NORMAL);
    EXPECT_GT(Inked().Height(), 5);
}

TEST_F(Static, ALinkTellsItsParentWhetherTheTextWasHit)
{
    const auto press = [&](int x) {
        owner.ForgetReceived();
        MoveCursorTo(window, {x, 5});
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
        return owner.Received(WM_COMMAND);
    };
    Make(NStatic::NDS_NORMAL);
    EXPECT_TRUE(press(10).empty());

    Make(NStatic::NDS_RIGHT, SS_NOTIFY);
    EXPECT_EQ(press(text.cx + 19).at(0).wParam, MAKEWPARAM(0, 1));
    EXPECT_EQ(press(text.cx + 20).at(0).wParam, MAKEWPARAM(0, 0));
    EXPECT_EQ(press(0).at(0).lParam, reinterpret_cast<LPARAM>(window));
}

TEST_F(Static, LeavesItsObjectAloneOnceTheParentHasUninstalledIt)
{
    Make(NStatic::NDS_NORMAL, SS_NOTIFY);
    void* const memory = link.get();
    owner.handler = [&](HWND, const Message& message) -> std::optional<LRESULT> {
        if (message.id == WM_COMMAND && link) {
            link->Uninstall();
            // Like freed memory, but sure to be noticed when it is used.
            std::destroy_at(link.release());
            std::memset(memory, 0xFE, sizeof(NStatic));
        }
        return std::nullopt;
    };
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(link, nullptr);
    NStatic::operator delete(memory);
}

} // namespace
