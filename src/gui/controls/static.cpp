/*
 * Shows its window text as a label, on an ordinary background or on glass. Glass painting is tried
 * first when the draw state asks for it, and plain text output takes over when it fails. The
 * background comes from the parent, which also gets a WM_COMMAND for a press if the window style
 * has SS_NOTIFY. The setters store values that the next paint reads; none of them asks for a
 * repaint.
 */
#include <norvane/gui/controls/static.h>

#include <norvane/gui/gdi/window_dc.h>

#include "base/unique_handle.h"
#include "gui/controls/binding_watch.h"
#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "gui/window/window_tools.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr wchar_t kStaticClass[] = L"NorvaneStaticCtrl";
constexpr int kGlowSize = 7;
/// How far past the text's width a press still counts as on it.
constexpr int kClickSlack = 20;

// The first match wins and only one format comes back, so NDS_CENTER goes before NDS_VCENTER when
// both are set.
constexpr struct {
    NStatic::EDrawState state;
    DWORD format;
} kGlassAlignments[] = {
    {NStatic::NDS_CENTER, DT_CENTER},
    {NStatic::NDS_RIGHT, DT_RIGHT},
    {NStatic::NDS_VCENTER, DT_VCENTER},
    {NStatic::NDS_BOTTOM, DT_BOTTOM},
};

NPoint TextOrigin(NSize window, NSize text, unsigned state, int margin)
{
    // Centring goes before the far edge, and the margin counts only when neither is set. Text 40
    // wide in a window 100 wide starts at 30 when centred, at 60 on the right and otherwise at the
    // margin.
    const auto align = [](int room, bool centre, bool atEnd, int start) {
        return centre ? room / 2 : atEnd ? room : start;
    };
    return {align(window.cx - text.cx, state & NStatic::NDS_CENTER, state & NStatic::NDS_RIGHT, margin),
            align(window.cy - text.cy, state & NStatic::NDS_VCENTER, state & NStatic::NDS_BOTTOM, 0)};
}

DWORD GlassAlignment(unsigned drawState)
{
    for (const auto& [state, format] : kGlassAlignments) {
        if (drawState & state)
            return format;
    }
    return DT_LEFT;
}

} // namespace

bool NStatic::Create(const wchar_t* text, unsigned style, RECT* rect, HWND parent, unsigned id, EDrawState drawState)
{
    RegisterCustomClass(kStaticClass, kControlClassStyle);
    if (!NWnd::Create(kStaticClass, text, style, rect, parent, id))
        return false;
    EraseAgainOnceBound(m_hWnd);
    // Stored only once the window exists, so a failed creation leaves both as they were.
    m_hParent = parent;
    m_eDrawState = drawState;
    return true;
}

void NStatic::SetStaticColor(COLORREF color)
{
    m_crText = color;
}

void NStatic::SetUnderline(bool underline)
{
    m_bUnderline = underline;
}

void NStatic::SetMargin(int margin)
{
    m_nMargin = margin;
}

LRESULT NStatic::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent may delete this object while it handles the click, and then the base procedure
    // must not run on it.
    const BindingWatch watch(*this);
    switch (message) {
    case WM_PAINT:
        OnPaint(NPaintDC(window));
        break;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
        if (GetWindowLongW(GWL_STYLE) & SS_NOTIFY)
            ReportClick();
        break;
    }
    return watch.IsGone() ? 0 : NWnd::WndProc(window, message, wParam, lParam);
}

bool NStatic::OnEraseBkgnd(HDC dc)
{
    return EraseWithParent(m_hWnd, dc);
}

void NStatic::OnPaint(HDC dc)
{
    if (!(m_eDrawState & NDS_GLASS) || !PaintOnGlass(dc))
        PaintPlain(dc);
}

void NStatic::PaintPlain(HDC dc)
{
    const NSelectObjectGuard font(dc, KeptUiFont());
    const TextStyleGuard style(dc, m_crText);

    const NString text = GetWindowTextW();
    const NSize size = TextSize(dc, View(text));
    const NRect place = NRect::At(TextOrigin(WindowRectOf(m_hWnd).Size(), size, m_eDrawState, m_nMargin), size);
    TextOutW(dc, place.left, place.top, text.c_str(), static_cast<int>(text.GetLength()));
    if (m_bUnderline)
        DrawLine(dc, NPoint(place.left, place.bottom + 1), NPoint(place.right, place.bottom + 1), m_crText);
}

/// False, with nothing drawn, where Windows lacks the means.
bool NStatic::PaintOnGlass(HDC dc)
{
    NRect client = ClientRectOf(m_hWnd);
    BP_PAINTPARAMS parameters = {};
    parameters.cbSize = sizeof parameters;
    HDC bufferDC = nullptr;
    const HPAINTBUFFER buffer = LateBeginBufferedPaint(dc, &client, BPBF_TOPDOWNDIB, &parameters, &bufferDC);
    if (!buffer)
        return false;

    bool drawn = false;
    // While drawn is false the buffer is dropped and not copied, which leaves dc untouched for
    // PaintPlain. This stands before the font guard, so that the old font is back before the
    // buffer's DC goes.
    const ScopeExit endPaint([&] { LateEndBufferedPaint(buffer, drawn); });
    const NSelectObjectGuard font(bufferDC, KeptUiFont());
    const UniqueHandle<HTHEME, ::CloseThemeData> theme(::OpenThemeData(nullptr, L"Window"));

    DTTOPTS options = {};
    options.dwSize = sizeof options;
    options.dwFlags = DTT_COMPOSITED | DTT_GLOWSIZE | DTT_TEXTCOLOR;
    options.crText = m_crText;
    options.iGlowSize = kGlowSize;
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
    const DWORD format = DT_SINGLELINE | DT_NOPREFIX | GlassAlignment(m_eDrawState);
    drawn = theme && SUCCEEDED(LateDrawThemeTextEx(theme.get(), bufferDC, 0, 0, GetWindowTextW().c_str(), kWholeText,
                                                   format, &client, &options));
    return drawn;
}

void NStatic::ReportClick()
{
    const NPoint cursor = ToClient(m_hWnd, CursorPosition());

    int textWidth;
    {
        // The block gives the DC back before the message is sent, since the parent may take long
        // or destroy this window.
        NClientDC dc(m_hWnd);
        const NSelectObjectGuard font(dc, KeptUiFont());
        textWidth = TextSize(dc, View(GetWindowTextW())).cx;
    }
    // The high word is 1 for a press on the text and 0 for one beside it. With text 80 wide, x =
    // 99 gives 1 and x = 100 gives 0.
    Send(m_hParent, WM_COMMAND, MAKEWPARAM(0, cursor.x < textWidth + kClickSlack), m_hWnd);
}
