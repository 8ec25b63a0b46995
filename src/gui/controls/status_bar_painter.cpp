#include "gui/controls/status_bar_painter.h"

#include <norvane/host/services.h>

#include "base/no_throw.h"
#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <algorithm>
#include <string>

namespace norvane {
namespace {

constexpr int kBufferSlack = 50;

/// More than the widest screen shows.
constexpr int kMainTextCapacity = 4096;

/// The length of the text that the bar shows in simple mode, plus one; none while it is not known.
constexpr wchar_t kSimpleTextLength[] = L"NorvaneSimpleTextLength";

/// The host's font and colour for the texts of a status bar, for the length of a scope.
class PaneTextStyle {
public:
    PaneTextStyle(HDC dc, HFONT font) : m_oColors(dc, NfxGetColor(SkinColor::StatusBarText)), m_oFont(dc, font) {}

private:
    TextStyleGuard m_oColors;
    NSelectObjectGuard m_oFont;
};

NISkinService* StatusBarSkin()
{
    return KeptService<NIStatusBarService>() ? KeptService<NISkinService>() : nullptr;
}

/// What part 0 shows, cut to the capacity. SB_GETTEXT takes no buffer size, while the bar tells the length in 16 bits
/// only and a link's address can be longer than that.
std::wstring MainText(HWND statusBar)
{
    std::wstring text;
    if (!Send(statusBar, SB_ISSIMPLE)) {
        text.resize(kMainTextCapacity);
        text.resize(Send<size_t>(statusBar, WM_GETTEXT, kMainTextCapacity, text.data()));
        return text;
    }

    // WM_GETTEXT reads part 0 even then, and not the text of simple mode. A text that was set while no object watched
    // the bar is told apart by its length.
    const auto room = reinterpret_cast<size_t>(GetPropW(statusBar, kSimpleTextLength));
    if (room == 0 || LOWORD(Send(statusBar, SB_GETTEXTLENGTHW, kMainPart)) != LOWORD(room - 1))
        return text;
    text.resize(room);
    Send(statusBar, SB_GETTEXTW, kMainPart, text.data());
    text.resize(std::min<size_t>(wcslen(text.c_str()), kMainTextCapacity - 1));
    return text;
}

void DrawMainText(HWND statusBar, HDC dc, RECT rect)
{
    if (HIWORD(Send(statusBar, SB_GETTEXTLENGTHW, kMainPart)) & SBT_OWNERDRAW)
        return;
    const std::wstring text = NoThrow([&] { return MainText(statusBar); });
    DrawTextW(dc, text.c_str(), -1, &rect, kPaneTextFormat);
}

} // namespace

bool IsStatusBarSkinned()
{
    NISkinService* const skin = StatusBarSkin();
    return skin && skin->IsStatusBarSkinned();
}

int PartCount(HWND statusBar)
{
    return Send<int>(statusBar, SB_GETPARTS);
}

NRect PartRect(HWND statusBar, int part)
{
    RECT rect{};
    Send(statusBar, SB_GETRECT, part, &rect);
    if (part == PartCount(statusBar) - 1)
        rect.right = LastPartRight(ClientRectOf(statusBar).right, IsZoomed(HostMainWindow()));
    return rect;
}

void GrowBackBuffer(NMemDC& buffer, SIZE needed)
{
    if (needed.cx > buffer.GetWidth() || needed.cy > buffer.GetHeight())
        buffer.Create(needed.cx + kBufferSlack, needed.cy + kBufferSlack);
}

void PaintSkinnedStatusBar(HWND statusBar, NMemDC& buffer, HDC target, int narrowestPart, const PaneDrawer& drawPane)
{
    // The size that the control took while it was made has reached no OnSize().
    const NRect client = ClientRectOf(statusBar);
    GrowBackBuffer(buffer, client.Size());

    NISkinService* const skin = StatusBarSkin();
    const HDC dc = buffer.GetHdc();
    const HFONT font = KeptUiFont();
    if (!skin || !dc || !font)
        return;

    skin->DrawStatusBarBackground(dc, &client);
    const PaneTextStyle style(dc, font);
    for (int part = 0; part < PartCount(statusBar); ++part) {
        const NRect rect = PartRect(statusBar, part);
        if (rect.Width() < narrowestPart)
            continue;
        const NRect frame = PartFrameRect(rect, Themes().IsLoaded());
        if (part != kMainPart || !skin->IsFirstPaneFrameless())
            skin->DrawStatusBarPane(dc, &frame);
        RECT content = frame.Shrunk(1, 1);
        drawPane(dc, &content, part);
    }
    BitBlt(target, client.left, client.top, client.Width(), client.Height(), dc, client.left, client.top, SRCCOPY);
}

void DrawOwnerDrawnPart(HWND statusBar, DRAWITEMSTRUCT* item, const PaneDrawer& drawPane)
{
    if (!item || item->hwndItem != statusBar)
        return;
    if (const HFONT font = KeptUiFont()) {
        const PaneTextStyle style(item->hDC, font);
        drawPane(item->hDC, &item->rcItem, static_cast<int>(item->itemID));
    }
}

void NoteSimpleText(HWND statusBar, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LOBYTE(wParam) != SB_SIMPLEID)
        return;
    // An owner-drawn part holds no text, and the control converts an ANSI one as this does.
    size_t length = 0;
    if (lParam && !(wParam & SBT_OWNERDRAW) && message == SB_SETTEXTA)
        length = std::max(MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(lParam), -1, nullptr, 0), 1) - 1;
    else if (lParam && !(wParam & SBT_OWNERDRAW))
        length = wcslen(reinterpret_cast<const wchar_t*>(lParam));
    SetPropW(statusBar, kSimpleTextLength, reinterpret_cast<HANDLE>(length + 1));
}

void ForgetSimpleText(HWND statusBar)
{
    RemovePropW(statusBar, kSimpleTextLength);
}

void DrawMainPart(HWND statusBar, HDC dc, const NRect& rect, HICON icon, bool imageDrawn)
{
    const NPoint position = MainIconPosition(rect);
    if (!imageDrawn)
        DrawPaneIcon(dc, icon, position, {position.x + kPaneIconSize, rect.bottom});

    NRect text = rect;
    if (icon || imageDrawn)
        text.left += kMainTextIndent;
    DrawMainText(statusBar, dc, text);
}

void DrawPaneIcon(HDC dc, HICON icon, POINT position, SIZE extent)
{
    if (icon)
        DrawStateW(dc, nullptr, nullptr, MessageParameter(icon), 0, position.x, position.y, extent.cx, extent.cy,
                   DST_ICON);
}

NComPtr<NIStatusBarItemData4> PaneOfPart(int part)
{
    NIStatusBarService* const panes = KeptService<NIStatusBarService>();
    if (!panes || part < kFirstPanePart || part - kFirstPanePart >= panes->GetPaneCount())
        return {};
    return NComPtr<NIStatusBarItemData4>(panes->GetPane(part - kFirstPanePart));
}

void DrawPaneText(HDC dc, NRect rect, NIStatusBarItemData4& pane, unsigned style, UINT format)
{
    if (!(style & PaneStyle::Text))
        return;
    if (style & PaneStyle::Icon)
        rect.left += kPaneTextIndent;

    NAllocString text;
    pane.GetPaneText(text.ReleaseAndGetAddress());
    DrawTextW(dc, text.c_str(), -1, &rect, format);
}

} // namespace norvane
