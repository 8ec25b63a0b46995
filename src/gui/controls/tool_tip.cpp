#include <norvane/gui/controls/tool_tip.h>

#include <norvane/base/geometry.h>

#include "base/no_throw.h"
#include "gui/controls/send_message.h"
#include "host/host_access.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

static_assert(sizeof(NToolInfo) == sizeof(TOOLINFOW));

namespace {

constexpr size_t kToolTextSize = MAX_PATH;
constexpr size_t kCurrentToolTextSize = 256;

// A tooltip window does not tell how long a text is, and before Vista it ignores the size of the buffer that it fills.
// So texts are read into a buffer with room for the longest one that was ever set.
size_t s_nLongestText = INFOTIPSIZE;

TOOLINFOW* NoteTextLength(TOOLINFOW* info)
{
    if (info && info->lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(info->lpszText))
        s_nLongestText = std::max(s_nLongestText, wcslen(info->lpszText));
    return info;
}

/// The text of `tool`, cut to fit `size` characters with the terminator.
NString ReadText(HWND toolTip, TOOLINFOW tool, size_t size)
{
    return NoThrow([&] {
        std::wstring text(s_nLongestText + 1, L'\0');
        tool.lpszText = text.data();
        Send(toolTip, TTM_GETTEXTW, text.size(), &tool);
        text.resize(size - 1);
        return NString(text.c_str());
    });
}

} // namespace

NToolInfo::NToolInfo(UINT flags, HWND owner, UINT id, const RECT* rect, HINSTANCE instance, const wchar_t* text,
                     LPARAM lParam)
{
    Init(flags, owner, id, rect, instance, text, lParam);
}

void NToolInfo::Init(UINT flags, HWND owner, UINT id, const RECT* rect, HINSTANCE instance, const wchar_t* text,
                     LPARAM lParam)
{
    m_oInfo = {
        .cbSize = sizeof(TOOLINFOW),
        .uFlags = flags,
        .hwnd = owner,
        .uId = id,
        .rect = rect ? *rect : RECT{},
        .hinst = instance ? instance : HostInstance(),
        .lpszText = const_cast<wchar_t*>(text),
        .lParam = lParam,
        .lpReserved = nullptr,
    };
}

NToolInfo::operator TOOLINFOW() const
{
    return m_oInfo;
}

NToolInfo::operator TOOLINFOW*()
{
    return &m_oInfo;
}

NToolInfo::operator LPARAM()
{
    return MessageParameter(&m_oInfo);
}

NToolTipCtrl::NToolTipCtrl() = default;

NToolTipCtrl::~NToolTipCtrl()
{
    Destroy();
}

NToolTipCtrl& NToolTipCtrl::operator=(HWND toolTip)
{
    m_hWnd = toolTip;
    return *this;
}

NToolTipCtrl::operator bool() const
{
    return m_hWnd != nullptr;
}

bool NToolTipCtrl::IsNull() const
{
    return m_hWnd == nullptr;
}

HWND NToolTipCtrl::GetSafeHwnd() const
{
    return m_hWnd;
}

bool NToolTipCtrl::IsWindowVisible() const
{
    return m_hWnd && ::IsWindowVisible(m_hWnd);
}

const wchar_t* NToolTipCtrl::GetWndClassName()
{
    return TOOLTIPS_CLASSW;
}

bool NToolTipCtrl::Create(HWND parent, HWND owner, DWORD exStyle, DWORD style)
{
    m_hInstance = HostInstance();
    m_hOwner = owner;
    m_hWnd = CreateWindowExW(exStyle, GetWndClassName(), nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, parent, nullptr, m_hInstance, nullptr);
    return m_hWnd != nullptr;
}

bool NToolTipCtrl::Destroy()
{
    if (!m_hWnd)
        return true;
    if (!IsWindow(m_hWnd)) {
        m_hWnd = nullptr;
        return false;
    }
    if (!DestroyWindow(m_hWnd))
        return false;
    m_hWnd = nullptr;
    m_hOwner = nullptr;
    return true;
}

void NToolTipCtrl::SetToolTips()
{
    Send(m_hOwner, TB_SETTOOLTIPS, m_hWnd);
}

void NToolTipCtrl::Activate(bool active)
{
    Send(m_hWnd, TTM_ACTIVATE, active);
}

NToolInfo NToolTipCtrl::NewInfo(UINT id, const wchar_t* text, const RECT* rect, UINT flags, LPARAM lParam) const
{
    return {flags, m_hOwner, id, rect, m_hInstance, text, lParam};
}

bool NToolTipCtrl::AddTool(UINT id, const wchar_t* text)
{
    NRect client;
    GetClientRect(m_hOwner, &client);
    return AddTool(NewInfo(id, text, &client));
}

bool NToolTipCtrl::AddTool(TOOLINFOW* info)
{
    return Send<bool>(m_hWnd, TTM_ADDTOOLW, 0, NoteTextLength(info));
}

void NToolTipCtrl::DelTool(UINT id)
{
    TOOLINFOW info = NewInfo(id);
    DelTool(&info);
}

void NToolTipCtrl::DelTool(TOOLINFOW* info)
{
    Send(m_hWnd, TTM_DELTOOLW, 0, info);
}

int NToolTipCtrl::GetToolCount() const
{
    return Send<int>(m_hWnd, TTM_GETTOOLCOUNT);
}

bool NToolTipCtrl::EnumTools(UINT index, TOOLINFOW* info) const
{
    return Send<bool>(m_hWnd, TTM_ENUMTOOLSW, index, info);
}

bool NToolTipCtrl::GetToolInfo(UINT id, UINT* flags, RECT* rect, wchar_t* text) const
{
    TOOLINFOW info = NewInfo(id, nullptr);
    if (!GetToolInfo(&info))
        return false;
    if (flags)
        *flags = info.uFlags;
    if (rect)
        *rect = info.rect;
    if (text)
        CopyCut(View(ReadText(m_hWnd, info, kToolTextSize)), text, kToolTextSize);
    return true;
}

bool NToolTipCtrl::GetToolInfo(TOOLINFOW* info) const
{
    return Send<bool>(m_hWnd, TTM_GETTOOLINFOW, 0, info);
}

void NToolTipCtrl::SetToolInfo(TOOLINFOW* info)
{
    Send(m_hWnd, TTM_SETTOOLINFOW, 0, NoteTextLength(info));
}

void NToolTipCtrl::SetToolRect(UINT id, const RECT* rect)
{
    SetToolRect(NewInfo(id, nullptr, rect));
}

void NToolTipCtrl::SetToolRect(TOOLINFOW* info)
{
    Send(m_hWnd, TTM_NEWTOOLRECTW, 0, info);
}

bool NToolTipCtrl::GetCurrentTool(TOOLINFOW* info) const
{
    return Send<bool>(m_hWnd, TTM_GETCURRENTTOOLW, 0, info);
}

const wchar_t* NToolTipCtrl::GetText(UINT id) const
{
    // Overwritten in place, never moved, so that a pointer which a caller kept from an earlier call stays readable.
    static wchar_t s_szText[kToolTextSize];
    CopyCut(View(ReadText(m_hWnd, NewInfo(id), kToolTextSize)), s_szText, kToolTextSize);
    return s_szText;
}

void NToolTipCtrl::GetText(TOOLINFOW* info) const
{
    // The caller's buffer has no stated size, but a size of zero would have nothing copied.
    Send(m_hWnd, TTM_GETTEXTW, s_nLongestText + 1, info);
}

NString NToolTipCtrl::GetCurrentToolText() const
{
    TOOLINFOW current = NewInfo(0, nullptr);
    return GetCurrentTool(&current) ? ReadText(m_hWnd, current, kCurrentToolTextSize) : NString();
}

void NToolTipCtrl::UpdateTipText(UINT id, const wchar_t* text)
{
    UpdateTipText(NewInfo(id, text));
}

void NToolTipCtrl::UpdateTipText(TOOLINFOW* info)
{
    Send(m_hWnd, TTM_UPDATETIPTEXTW, 0, NoteTextLength(info));
}

bool NToolTipCtrl::HitTest(POINT point, TOOLINFOW* found) const
{
    TTHITTESTINFOW test = {m_hOwner, point, NewInfo(0, nullptr)};
    if (!HitTest(&test))
        return false;
    if (found)
        *found = test.ti;
    return true;
}

bool NToolTipCtrl::HitTest(TTHITTESTINFOW* test) const
{
    return Send<bool>(m_hWnd, TTM_HITTESTW, 0, test);
}

void NToolTipCtrl::RelayEvent(MSG* message)
{
    Send(m_hWnd, TTM_RELAYEVENT, 0, message);
}

void NToolTipCtrl::RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG event = {window, message, wParam, lParam, 0, NPoint::FromLParam(lParam)};
    RelayEvent(&event);
}

void NToolTipCtrl::RelayEventMouseMove(UINT flags, POINT point)
{
    RelayEvent(GetParent(m_hWnd), WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

int NToolTipCtrl::GetDelayTime(DWORD which) const
{
    return Send<int>(m_hWnd, TTM_GETDELAYTIME, which);
}

void NToolTipCtrl::SetDelayTime(DWORD which, int time)
{
    Send(m_hWnd, TTM_SETDELAYTIME, which, MAKELPARAM(time, 0));
}

void NToolTipCtrl::SetDelayTime(int time)
{
    for (const DWORD which : {TTDT_AUTOPOP, TTDT_INITIAL, TTDT_RESHOW})
        SetDelayTime(which, time);
}

void NToolTipCtrl::GetMargin(RECT* margin) const
{
    Send(m_hWnd, TTM_GETMARGIN, 0, margin);
}

void NToolTipCtrl::SetMargin(const RECT* margin)
{
    Send(m_hWnd, TTM_SETMARGIN, 0, margin);
}

int NToolTipCtrl::GetMaxTipWidth() const
{
    return Send<int>(m_hWnd, TTM_GETMAXTIPWIDTH);
}

int NToolTipCtrl::SetMaxTipWidth(int width)
{
    return Send<int>(m_hWnd, TTM_SETMAXTIPWIDTH, 0, width);
}

COLORREF NToolTipCtrl::GetTipBkColor() const
{
    return Send<COLORREF>(m_hWnd, TTM_GETTIPBKCOLOR);
}

void NToolTipCtrl::SetTipBkColor(COLORREF color)
{
    Send(m_hWnd, TTM_SETTIPBKCOLOR, color);
}

COLORREF NToolTipCtrl::GetTipTextColor() const
{
    return Send<COLORREF>(m_hWnd, TTM_GETTIPTEXTCOLOR);
}

void NToolTipCtrl::SetTipTextColor(COLORREF color)
{
    Send(m_hWnd, TTM_SETTIPTEXTCOLOR, color);
}

void NToolTipCtrl::GetTitle(TTGETTITLE* title) const
{
    Send(m_hWnd, TTM_GETTITLE, 0, title);
}

bool NToolTipCtrl::SetTitle(UINT icon, const wchar_t* title)
{
    return Send<bool>(m_hWnd, TTM_SETTITLEW, icon, title);
}

void NToolTipCtrl::SetWindowTheme(const wchar_t* theme)
{
    Send(m_hWnd, TTM_SETWINDOWTHEME, 0, theme);
}

SIZE NToolTipCtrl::GetBubbleSize(TOOLINFOW* info) const
{
    const LRESULT packed = Send(m_hWnd, TTM_GETBUBBLESIZE, 0, info);
    return {static_cast<short>(LOWORD(packed)), HIWORD(packed)};
}

bool NToolTipCtrl::AdjustRect(RECT* rect, bool larger) const
{
    return Send<bool>(m_hWnd, TTM_ADJUSTRECT, larger, rect);
}

void NToolTipCtrl::Pop()
{
    Send(m_hWnd, TTM_POP);
}

void NToolTipCtrl::Popup()
{
    Send(m_hWnd, TTM_POPUP);
}

void NToolTipCtrl::Update()
{
    Send(m_hWnd, TTM_UPDATE);
}

void NToolTipCtrl::TrackActivate(UINT id, bool active)
{
    TOOLINFOW info = NewInfo(id);
    TrackActivate(&info, active);
}

void NToolTipCtrl::TrackActivate(TOOLINFOW* info, bool active)
{
    Send(m_hWnd, TTM_TRACKACTIVATE, active, info);
}

void NToolTipCtrl::TrackPosition(int x, int y)
{
    Send(m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
}
