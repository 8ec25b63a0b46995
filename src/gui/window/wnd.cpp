#include <norvane/gui/window/wnd.h>

#include <norvane/base/geometry.h>
#include <norvane/gui/window/gui_manager.h>

#include "gui/theme/theme_access.h"
#include "gui/window/binding.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"

#include <utility>

using namespace norvane;

namespace {

WNDPROC ExchangeProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void SetUserData(HWND window, NWnd* object)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

void ConvertCorners(HWND window, RECT& rect, NPoint (*convert)(HWND, POINT))
{
    const NPoint topLeft = convert(window, {rect.left, rect.top});
    const NPoint bottomRight = convert(window, {rect.right, rect.bottom});
    rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

NWnd::NWnd() = default;

NWnd::NWnd(const NWnd& other) : NObject(other), m_nId(other.m_nId) {}

NWnd& NWnd::operator=(const NWnd& other)
{
    if (!m_hWnd)
        m_nId = other.m_nId;
    return *this;
}

NWnd::~NWnd()
{
    Abandon();
    LeaveChain();
}

LRESULT CALLBACK NWnd::stWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    NWnd* const object = reinterpret_cast<NWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);

    const LRESULT result = object->WndProc(window, message, wParam, lParam);

    // Windows will reuse the handle, so the object must forget it, unless it has just deleted itself.
    if (message == WM_NCDESTROY && ObjectBoundTo(window) == object) {
        object->Abandon();
        object->LeaveChain();
    }
    return result;
}

LRESULT NWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        if (IsThemeOpened())
            CloseThemeData();
        LeaveChain();
    }
    return CallWindowProcW(m_fnPreviousProc ? m_fnPreviousProc : DefWindowProcW, window, message, wParam, lParam);
}

bool NWnd::PreTranslateMessage(MSG*)
{
    return false;
}

bool NWnd::RegisterCustomClass(const wchar_t* className, unsigned classStyle)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = HostInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    return className && RegisterClassExW(&windowClass);
}

bool NWnd::OpenThemeData(const wchar_t* classList)
{
    NThemeManager* const themes = NfxGetThemeManager();
    return themes && m_hWnd && themes->OpenThemeData(m_hWnd, classList);
}

void NWnd::CloseThemeData()
{
    if (Themes().GetThemeCount(m_hWnd) > 0)
        Themes().CloseThemeData(m_hWnd);
}

bool NWnd::IsThemeEnabled()
{
    return Themes().IsThemeEnabled(m_hWnd);
}

bool NWnd::IsThemeOpened()
{
    return Themes().GetThemeCount(m_hWnd) > 0;
}

void NWnd::EnablePreTranslateMessage()
{
    NGuiManager* const manager = NfxGetGuiManager();
    if (manager && !m_bPreTranslate)
        m_bPreTranslate = manager->AddPreTransChain(this);
}

void NWnd::LeaveChain()
{
    m_bPreTranslate = false;
    // Whatever the flag said: the host can put a window into the chain itself, and more than once.
    NGuiManager* const manager = NfxGetGuiManager();
    while (manager && manager->RemovePreTransChain(this))
        continue;
}

void NWnd::Bind(HWND window)
{
    // On top of a binding, the previous procedure would be stWndProc, which would then call itself.
    NWnd* const rival = ObjectBoundTo(window);
    if (rival == this)
        return;
    if (rival)
        rival->Abandon();
    Abandon();

    m_hWnd = window;
    if (!window || !SetPropW(window, kBindingProperty, this))
        return;
    SetUserData(window, this);
    m_fnPreviousProc = ExchangeProcedure(window, stWndProc);
}

void NWnd::Unbind()
{
    const HWND window = std::exchange(m_hWnd, nullptr);
    const WNDPROC previous = std::exchange(m_fnPreviousProc, nullptr);
    if (ObjectBoundTo(window) != this)
        return;

    RemovePropW(window, kBindingProperty);
    // Someone who subclassed the window after us may put stWndProc back, and it must not find the object then.
    if (ExchangeProcedure(window, previous) != stWndProc)
        SetUserData(window, nullptr);
}

/// Leaves nothing of the object behind in its window or in the theme manager.
void NWnd::Abandon()
{
    if (ObjectBoundTo(m_hWnd) == this) {
        NWnd::CloseThemeData();
        SetUserData(m_hWnd, nullptr);
    }
    Unbind();
}

bool NWnd::Install(HWND window)
{
    Bind(window);
    return true;
}

bool NWnd::Uninstall()
{
    CloseThemeData();
    Unbind();
    return true;
}

bool NWnd::Create(const wchar_t* className, const wchar_t* title, unsigned style, RECT* rect, HWND parent, unsigned id)
{
    if (!className)
        return false;

    const NRect place = rect ? NRect(*rect) : NRect();
    const HWND window = CreateWindowExW(0, className, title, style, place.left, place.top, place.Width(),
                                        place.Height(), parent, nullptr, HostInstance(), this);
    if (!window)
        return false;

    ::SetWindowLongW(window, GWL_ID, id);
    m_nId = id;
    Bind(window);
    return true;
}

bool NWnd::DestroyWindow()
{
    if (ObjectBoundTo(m_hWnd) != this) {
        Unbind();
        return false;
    }
    // The window's last message unbinds the object, and may delete it.
    return ::DestroyWindow(m_hWnd);
}

HWND NWnd::GetHwnd()
{
    return m_hWnd;
}

NString NWnd::GetWindowTextW()
{
    return WindowTextOf(m_hWnd);
}

bool NWnd::SetWindowTextW(const wchar_t* text)
{
    return ::SetWindowTextW(m_hWnd, text);
}

int NWnd::GetWindowTextW(wchar_t* buffer, int size)
{
    return ::GetWindowTextW(m_hWnd, buffer, size);
}

void NWnd::SetFont(HFONT font, bool redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HFONT NWnd::GetFont()
{
    return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
}

bool NWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

bool NWnd::IsWindowVisible()
{
    return ::IsWindowVisible(m_hWnd);
}

bool NWnd::EnableWindow(int enable)
{
    return m_hWnd && ::EnableWindow(m_hWnd, enable);
}

bool NWnd::IsWindowEnabled()
{
    return m_hWnd && ::IsWindowEnabled(m_hWnd);
}

// Given no window, the timer and posting functions would act on the thread, and InvalidateRect on every window.
bool NWnd::SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
{
    return m_hWnd && ::SetTimer(m_hWnd, id, milliseconds, procedure);
}

bool NWnd::KillTimer(UINT_PTR id)
{
    return m_hWnd && ::KillTimer(m_hWnd, id);
}

bool NWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

bool NWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

LONG NWnd::SetWindowLongW(int index, LONG value)
{
    return ::SetWindowLongW(m_hWnd, index, value);
}

LONG NWnd::GetWindowLongW(int index)
{
    return ::GetWindowLongW(m_hWnd, index);
}

LRESULT NWnd::SendMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

bool NWnd::PostMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd && ::PostMessageW(m_hWnd, message, wParam, lParam);
}

bool NWnd::InvalidateRect(const RECT* rect, bool erase)
{
    return m_hWnd && ::InvalidateRect(m_hWnd, rect, erase);
}

bool NWnd::Invalidate(bool erase)
{
    return NWnd::InvalidateRect(nullptr, erase);
}

bool NWnd::GetClientRect(RECT* rect)
{
    return ::GetClientRect(m_hWnd, rect);
}

bool NWnd::GetWindowRect(RECT* rect)
{
    return ::GetWindowRect(m_hWnd, rect);
}

HWND NWnd::SetCapture()
{
    return m_hWnd ? ::SetCapture(m_hWnd) : nullptr;
}

bool NWnd::ReleaseCapture()
{
    return ::ReleaseCapture();
}

HWND NWnd::SetFocus()
{
    return m_hWnd ? ::SetFocus(m_hWnd) : nullptr;
}

HWND NWnd::GetFocus()
{
    return ::GetFocus();
}

HWND NWnd::GetParent()
{
    return ::GetParent(m_hWnd);
}

bool NWnd::GetCursorPos(POINT* point)
{
    return ::GetCursorPos(point);
}

bool NWnd::SetCursorPos(POINT* point)
{
    return point && ::SetCursorPos(point->x, point->y);
}

bool NWnd::SetCursorPos(int x, int y)
{
    return ::SetCursorPos(x, y);
}

bool NWnd::ClientToScreen(RECT* rect)
{
    if (rect)
        ConvertCorners(m_hWnd, *rect, ToScreen);
    return true;
}

bool NWnd::ClientToScreen(POINT* point)
{
    return ::ClientToScreen(m_hWnd, point);
}

bool NWnd::ScreenToClient(RECT* rect)
{
    if (rect)
        ConvertCorners(m_hWnd, *rect, ToClient);
    return true;
}

bool NWnd::ScreenToClient(POINT* point)
{
    return ::ScreenToClient(m_hWnd, point);
}
