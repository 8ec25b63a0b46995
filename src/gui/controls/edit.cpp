#include <norvane/gui/controls/edit.h>

#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "gui/window/hover_poll.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <vsstyle.h>

using namespace norvane;

namespace {

constexpr wchar_t kFrameClass[] = L"NorvaneEditCtrl";
constexpr int kBorderWidth = 3;

NRect InnerRect(NSize frame)
{
    return NRect::At({}, frame).Shrunk(kBorderWidth, kBorderWidth);
}

int ThemeStateOf(LONG frameStyle, bool hot)
{
    if (frameStyle & ES_READONLY)
        return ETS_READONLY;
    return hot ? ETS_HOT : ETS_NORMAL;
}

} // namespace

NEdit::NEdit() = default;

NEdit::NEdit(const NEdit& other) : NWnd(other) {}

NEdit& NEdit::operator=(const NEdit& other)
{
    NWnd::operator=(other);
    return *this;
}

NEdit::~NEdit()
{
    KillTimer(kHoverTimerId);
}

bool NEdit::Install(HWND)
{
    return false;
}

bool NEdit::Uninstall()
{
    return false;
}

bool NEdit::Create(unsigned editStyle, RECT* rect, HWND parent, unsigned id)
{
    RegisterCustomClass(kFrameClass, kControlClassStyle);
    if (!NWnd::Create(kFrameClass, L"", WS_CHILD | WS_VISIBLE, rect, parent, id))
        return false;
    EraseAgainOnceBound(m_hWnd);
    m_bMouseMoved = m_bHot = false;

    const NRect inner = InnerRect(ClientRectOf(m_hWnd).Size());
    m_hEdit = CreateWindowExW(0, WC_EDITW, L"", editStyle, inner.left, inner.top, inner.Width(), inner.Height(), m_hWnd,
                              nullptr, HostInstance(), nullptr);
    if (!m_hEdit) {
        NWnd::DestroyWindow();
        return false;
    }

    OpenThemeData(L"Edit");
    SetTimer(kHoverTimerId, kHoverPeriodMs, nullptr);
    return true;
}

bool NEdit::DestroyWindow()
{
    if (m_hEdit)
        ::DestroyWindow(std::exchange(m_hEdit, nullptr));
    return NWnd::DestroyWindow();
}

HWND NEdit::GetEditHwnd()
{
    return m_hEdit;
}

LRESULT NEdit::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize(wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_TIMER:
        OnHoverTick();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, NPoint::FromLParam(lParam));
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_DESTROY && reinterpret_cast<HWND>(lParam) == m_hEdit)
            m_hEdit = nullptr;
        break;
    case WM_NCDESTROY:
        m_hEdit = nullptr;
        break;
    }
    return NWnd::WndProc(window, message, wParam, lParam);
}

bool NEdit::OnEraseBkgnd(HDC dc)
{
    NRect client = ClientRectOf(m_hWnd);
    const auto skin = HostService<NISkinService>();
    if (skin && skin->IsEditSkinned()) {
        skin->DrawEditFrame(dc, &client, m_bHot ? SkinState::Hot : SkinState::Normal);
    } else if (IsThemeEnabled()) {
        FillWithSysColor(dc, client, COLOR_BTNFACE);
        Themes().DrawThemeBackground(m_hWnd, dc, EP_EDITTEXT, ThemeStateOf(GetWindowLongW(GWL_STYLE), m_bHot), &client,
                                     nullptr);
    } else {
        FillWithSysColor(dc, client, COLOR_WINDOW);
        DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    }
    return true;
}

void NEdit::OnSize(int, int width, int height)
{
    const NRect inner = InnerRect({width, height});
    if (m_hEdit)
        ::MoveWindow(m_hEdit, inner.left, inner.top, inner.Width(), inner.Height(), FALSE);
}

void NEdit::OnMouseMove(UINT, POINT)
{
    StartHoverPoll(*this, m_bMouseMoved);
}

void NEdit::OnHoverTick()
{
    const bool over = IsCursorOver(m_hWnd);
    if (!over && !m_bMouseMoved)
        KillTimer(kHoverTimerId);
    SetHot(*this, m_bHot, over, true);
}
