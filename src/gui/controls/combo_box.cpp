/*
 * Runs a combo box built from its own frame window, an edit child and a list box that is a child
 * of the desktop, so that it can reach beyond the parent window. Two static pointers name the open
 * drop-down and its owner; while they are set, PreTranslateMessage feeds keys and wheel to the
 * list and closes it on clicks elsewhere. A press is routed to the drop button or the icon, and a
 * poll timer keeps the hot flags. Notifications are mostly sent synchronously, and their receiver
 * may destroy the control, so several methods consult a BindingWatch between steps.
 */
#include <norvane/gui/controls/combo_box.h>

#include <norvane/gui/gdi/window_dc.h>
#include <norvane/os/misc.h>
#include <norvane/text/string_id_manager.h>

#include "base/heap.h"
#include "gui/controls/binding_watch.h"
#include "gui/controls/send_message.h"
#include "gui/gdi/paint_tools.h"
#include "gui/gdi/system_fonts.h"
#include "gui/theme/theme_access.h"
#include "gui/window/hover_poll.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <vsstyle.h>

#include <cstdlib>
#include <memory>
#include <utility>

using namespace norvane;

// Drop sets this and m_pActiveDropDown together, and HideActiveDropDown clears both, which keeps
// at most one list open among all combo boxes.
NComboBox* NComboBox::m_pActiveComboBox = nullptr;
NComboListBox* NComboBox::m_pActiveDropDown = nullptr;
WNDPROC NComboBox::m_fnParentWndProc = nullptr;

namespace {

constexpr wchar_t kComboClass[] = L"NorvaneComboBoxCtrl";
constexpr unsigned kEditId = 1;
constexpr unsigned kListId = 1000;
// Without LBS_NOINTEGRALHEIGHT the list box would trim its height to whole items, and a list
// opened above the combo box would end short of it.
constexpr unsigned kListStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL |
                                LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT;
// Just a starting size; ShowDropWnd places the list anew before showing it.
constexpr NRect kFirstListRect(0, 0, 300, 300);

/// The window's themes, in the order in which they are opened.
enum ThemeIndex { kComboTheme, kEditTheme };

constexpr NPoint kIconOrigin(3, 4);
/// What the edit leaves free beside the icon's width and beside the drop button's.
constexpr int kEditLeftGap = 6;
constexpr int kEditRightGap = 5;
constexpr int kFirstEditBottomGap = 3;
/// From this height on, the edit sits a little lower.
constexpr int kTallHeight = 25;
constexpr int kDropButtonInset = 2;
constexpr int kSkinnedDropWidth = 25;
constexpr wchar_t kDownArrow[] = L"6";
constexpr int kArrowFontHeight = 12;
constexpr int kDragThreshold = 2;

constexpr int kNoTool = -1;
constexpr UINT kDefaultTool = 0;
constexpr UINT kIconTool = 1;

constexpr struct {
    WPARAM key;
    UINT message;
} kEditShortcuts[] = {{'Z', WM_UNDO}, {'C', WM_COPY}, {'X', WM_CUT}, {'V', WM_PASTE}};

// There is one mouse, so all combo boxes share these.
int s_nLastTool = kNoTool;
// In client coordinates, set by OnLButtonDown and compared in OnMouseMove to detect a drag.
NPoint s_ptLastPress;

struct EditBand {
    int top;
    int height;
};

/// Where the edit's text comes out centred, with the system font of each Windows.
EditBand EditBandFor(int cy, bool tall)
{
    // Tested from the newest Windows down. A height of 22 gives top 5 and height 14 from Windows 8
    // on, and top 7 and height 12 before Vista. In between, with themes loaded, it gives top 3 and
    // height 16.
    if (IsNtAtLeast(6, 2))
        return {5, cy - 8};
    if (!IsVistaOrLater())
        return {7, cy - 10};
    return Themes().IsLoaded() ? EditBand{tall ? 4 : 3, cy - 6} : EditBand{tall ? 5 : 3, cy - 8};
}

/// Above a combo box in the lower half of the screen, otherwise below it.
NRect DropDownRect(const NRect& combo, int listHeight, int screenHeight)
{
    // On a screen 1080 high, a combo box at 600 opens a list of 200 from 400 to 600. One at
    // exactly 540 still opens downwards.
    const int top = combo.top > screenHeight / 2 ? combo.top - listHeight : combo.bottom;
    return {combo.left, top, combo.right, top + listHeight};
}

void MakeTopmost(NWnd& window)
{
    window.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool DismissesDropDown(UINT message)
{
    switch (message) {
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

/// Empty unless the host's skin draws combo boxes.
NComPtr<NISkinService> ComboSkin()
{
    auto skin = HostService<NISkinService>();
    return skin && skin->IsComboBoxSkinned() ? skin : NComPtr<NISkinService>();
}

void DrawClassicDropButton(HDC dc, NRect rect, bool pressed)
{
    if (pressed) {
        // The inner fill leaves one pixel of the shadow colour as a frame. Moving the rectangle
        // afterwards shifts just the arrow.
        FillWithSysColor(dc, rect, COLOR_BTNSHADOW);
        FillWithSysColor(dc, rect.Shrunk(1, 1), COLOR_BTNFACE);
        rect = rect.Moved(1, 1);
    } else {
        FillWithSysColor(dc, rect, COLOR_BTNFACE);
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
    }

    // In any other font the arrow would be a digit.
    NFontHolder ownFont;
    const HFONT hostFont = HostFontAt(HostFont::ComboBoxArrow);
    if (!hostFont)
        ownFont.Create(GlyphFont(kArrowFontHeight));
    // Constructed after ownFont and so destroyed before it: the font is out of the device context
    // by the time its holder goes.
    const NSelectObjectGuard font(dc, hostFont ? hostFont : ownFont.GetHandle());
    const TextStyleGuard style(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, kDownArrow, kWholeText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

NComboBox::NComboBox() : m_pEdit(new NComboEdit)
{
    m_fnParentWndProc = nullptr;
    if (m_pEdit)
        m_pEdit->SetParentCombo(this);
    EnablePreTranslateMessage();
}

// Starts from the default constructor so that the copy has an edit of its own. Assignment leaves
// m_pEdit and m_pList alone, because each object deletes its own parts.
NComboBox::NComboBox(const NComboBox& other) : NComboBox()
{
    *this = other;
}

NComboBox& NComboBox::operator=(const NComboBox& other)
{
    NWnd::operator=(other);
    m_nListHeight = other.m_nListHeight;
    for (unsigned slot = 0; slot < ComboSlot::Count; ++slot)
        m_nNotifyMessages[slot] = other.m_nNotifyMessages[slot];
    m_hNotifyWnd = other.m_hNotifyWnd;
    m_nIconWidth = other.m_nIconWidth;
    m_nIconHeight = other.m_nIconHeight;
    m_nIconClickMode = other.m_nIconClickMode;
    SetIcon(other.m_hIcon);
    // Goes through the setter, so that the style of this object's own edit follows the copied
    // flag.
    SetEditMode(other.m_bEditMode);
    return *this;
}

NComboBox::~NComboBox()
{
    // The window goes while the members still exist, because WM_DESTROY leads back into OnDestroy.
    // DestroyParts then serves a control that had no window; otherwise it finds null pointers.
    NWnd::DestroyWindow();
    DestroyParts();
}

// Refuses to attach to an existing window: the control depends on its own window class and the
// parts that Create makes.
bool NComboBox::Install(HWND)
{
    return false;
}

bool NComboBox::Uninstall()
{
    return false;
}

bool NComboBox::Create(unsigned style, RECT* rect, HWND parent, unsigned id)
{
    // The edit object comes from the constructor and is given up in DestroyParts, so an object can
    // go through a window's life once.
    if (!m_pEdit || m_hWnd)
        return false;
    RegisterCustomClass(kComboClass, kControlClassStyle);
    if (!NWnd::Create(kComboClass, L"", WS_CHILD | WS_VISIBLE, rect, parent, id))
        return false;
    EraseAgainOnceBound(m_hWnd);

    const NRect client = ClientRectOf(m_hWnd);
    // Provisional; OnSize sets the real place, with room for the icon. A 200 by 24 client with a
    // drop width of 16 gives 179 by 21.
    NRect editRect(0, 0, client.Width() - m_nDropWidth - kEditRightGap, client.Height() - kFirstEditBottomGap);
    if (!m_pEdit->Create(L"EDIT", L"", style, &editRect, m_hWnd, kEditId)) {
        // Without its edit the control is useless, so the frame window goes too and the caller
        // sees a plain failure.
        DestroyWindow();
        return false;
    }

    OpenThemeData(L"ComboBox");
    OpenThemeData(L"Edit");
    // Made ahead of the first drop, because SetItem needs a list to fill. A failure here is not
    // reported; PlaceDropWnd tries again.
    CreateDropWnd();
    return true;
}

bool NComboBox::DestroyWindow()
{
    if (m_pEdit)
        m_pEdit->DestroyWindow();
    return NWnd::DestroyWindow();
}

void NComboBox::OnDestroy()
{
    HideActiveDropDown();
    DestroyParts();
}

void NComboBox::DestroyParts()
{
    if (m_pActiveComboBox == this)
        HideActiveDropDown();

    // Forgotten first: their last messages lead back here.
    const std::unique_ptr<NComboEdit> edit(std::exchange(m_pEdit, nullptr));
    const std::unique_ptr<NComboListBox> list(std::exchange(m_pList, nullptr));
    m_oToolTip.Destroy();
    // The windows are destroyed while their objects still live; the unique_ptrs delete the objects
    // when the function returns.
    if (edit)
        edit->DestroyWindow();
    if (list)
        list->DestroyWindow();
}

bool NComboBox::SetIcon(HICON icon)
{
    m_hIcon = icon;
    Invalidate(true);
    return true;
}

void NComboBox::SetIconWidth(unsigned width)
{
    m_nIconWidth = width;
}

void NComboBox::SetIconHeight(unsigned height)
{
    m_nIconHeight = height;
}

void NComboBox::SetIconClickMode(unsigned mode)
{
    m_nIconClickMode = mode;
}

int NComboBox::GetEditText(wchar_t* buffer, int size)
{
    return ::GetWindowTextW(GetEditHwnd(), buffer, size);
}

NString NComboBox::GetEditText()
{
    return m_pEdit ? m_pEdit->GetWindowTextW() : NString();
}

bool NComboBox::SetEditText(const wchar_t* text)
{
    return m_pEdit && m_pEdit->SetWindowTextW(text);
}

void NComboBox::SetIdleText(const wchar_t* text)
{
    if (m_pEdit)
        m_pEdit->SetIdleText(text);
}

void NComboBox::SetEditMode(bool editable)
{
    m_bEditMode = editable;
    if (!m_pEdit)
        return;
    // PressDropButton reads this same style through IsWindowEnabled: with the edit disabled, the
    // whole control acts as the drop button.
    const LONG style = m_pEdit->GetWindowLongW(GWL_STYLE);
    m_pEdit->SetWindowLongW(GWL_STYLE, editable ? style & ~WS_DISABLED : style | WS_DISABLED);
}

unsigned NComboBox::GetCount()
{
    return Send<unsigned>(GetListBoxHwnd(), LB_GETCOUNT);
}

bool NComboBox::SetItem(unsigned index, const wchar_t* text)
{
    // Inserts and does not overwrite: the item at this index and those after it move down by one.
    // Both LB_ERR and LB_ERRSPACE lie below LB_OKAY.
    if (!m_pList || Send(GetListBoxHwnd(), LB_INSERTSTRING, index, View(text).data()) < LB_OKAY)
        return false;
    // In list mode the user cannot type, so the first item is selected at once to give the edit a
    // text.
    if (!m_bEditMode && GetCount() == 1)
        SetCurSel(0);
    return true;
}

bool NComboBox::DeleteItem(unsigned index)
{
    return m_pList && Send(GetListBoxHwnd(), LB_DELETESTRING, index) != LB_ERR;
}

unsigned NComboBox::GetCurSel()
{
    // As an unsigned value LB_ERR is the largest one, so a comparison with GetCount also rejects
    // "no selection".
    return m_pList ? Send<unsigned>(GetListBoxHwnd(), LB_GETCURSEL) : LB_ERR;
}

unsigned NComboBox::SetCurSel(unsigned index)
{
    if (index >= GetCount())
        return LB_ERR;
    // Fetched before the text changes: the edit's notification may reach a receiver that destroys
    // the control, and after that no member is touched.
    const HWND list = GetListBoxHwnd();
    SetEditText(ItemText(index).c_str());
    return Send<unsigned>(list, LB_SETCURSEL, index);
}

NString NComboBox::ItemText(unsigned index)
{
    // The length excludes the terminator, hence the extra element. An invalid index gives a
    // negative length, no buffer and so an empty string.
    const int length = Send<int>(GetListBoxHwnd(), LB_GETTEXTLEN, index);
    const HeapArray<wchar_t> text(length > 0 ? AllocateArray<wchar_t>(length + 1) : nullptr);
    return text && Send(GetListBoxHwnd(), LB_GETTEXT, index, text.get()) > 0 ? text.get() : L"";
}

int NComboBox::GetComboHeight() const
{
    return m_nListHeight;
}

int NComboBox::SetComboHeight(int height)
{
    // Answers the previous height; the new one takes effect when the list is next placed.
    return std::exchange(m_nListHeight, height);
}

void NComboBox::SetNotifyMessage(unsigned slot, unsigned message)
{
    // A slot out of range is ignored, and a message of zero silences its slot.
    if (slot < ComboSlot::Count)
        m_nNotifyMessages[slot] = message;
}

void NComboBox::SetNotifyWnd(HWND window)
{
    m_hNotifyWnd = window;
}

HWND NComboBox::GetEditHwnd()
{
    return m_pEdit ? m_pEdit->GetHwnd() : nullptr;
}

HWND NComboBox::GetListBoxHwnd()
{
    return m_pList ? m_pList->GetHwnd() : nullptr;
}

HWND NComboBox::NotifyTarget()
{
    return m_hNotifyWnd ? m_hNotifyWnd : GetParent();
}

LRESULT NComboBox::Notify(unsigned slot, WPARAM wParam, LPARAM lParam)
{
    // The slot must be below ComboSlot::Count, as it is not checked here. A silent slot answers 0,
    // which key handling takes as "not consumed".
    const UINT message = m_nNotifyMessages[slot];
    return message ? Send(NotifyTarget(), message, wParam, lParam) : 0;
}

void NComboBox::OnEditFocusChange(unsigned slot)
{
    // The skin's frame shows the focus.
    Invalidate(true);
    if (const UINT message = m_nNotifyMessages[slot])
        Send(GetParent(), message);
}

void NComboBox::CreateDropWnd()
{
    if (m_pList || !GetEditHwnd())
        return;
    std::unique_ptr<NComboListBox> list(new NComboListBox);
    NRect rect = kFirstListRect;
    if (!list || !list->Create(kListStyle, &rect, GetDesktopWindow(), kListId))
        return;

    list->SendMessageW(LB_SETCURSEL, 0, 0);
    // The tool window style keeps the list off the taskbar.
    list->SetWindowLongW(GWL_EXSTYLE, list->GetWindowLongW(GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    list->SetFont(HostUiFont(), false);
    MakeTopmost(*list);
    list->SetParentCombo(this);
    // Set last, so that a failed creation leaves m_pList null and the unique_ptr disposes of the
    // object.
    m_pList = list.release();
}

void NComboBox::PlaceDropWnd()
{
    CreateDropWnd();
    if (!m_pList)
        return;
    // Computed at each call, since the control may have moved and SetComboHeight may have changed
    // the height.
    const NRect place = DropDownRect(WindowRectOf(m_hWnd), m_nListHeight, GetSystemMetrics(SM_CYSCREEN));
    m_pList->MoveWindow(place.left, place.top, place.Width(), place.Height(), true);
}

bool NComboBox::IsDropped()
{
    return m_pList && m_pList->IsWindowVisible();
}

void NComboBox::ShowDropWnd()
{
    PlaceDropWnd();
    // Toggles: a second call closes the list that the first one opened.
    Drop(!IsDropped());
}

void NComboBox::Drop(bool show)
{
    if (!m_pList)
        return;
    // Closes whichever list is open, also one that belongs to another combo box, before this one
    // takes over the static pointers.
    HideActiveDropDown();
    if (!show) {
        m_pList->ShowWindow(SW_HIDE);
        m_pEdit->SetFocus();
        return;
    }

    m_pActiveDropDown = m_pList;
    m_pActiveComboBox = this;
    m_pList->ShowWindow(SW_SHOW);
    MakeTopmost(*m_pList);
    m_pList->SetFocus();
}

void NComboBox::HideActiveDropDown()
{
    // Both pointers are cleared before the window is hidden, so a message sent during hiding that
    // leads back here finds nothing open.
    m_pActiveComboBox = nullptr;
    if (NComboListBox* const list = std::exchange(m_pActiveDropDown, nullptr))
        list->ShowWindow(SW_HIDE);
}

bool NComboBox::IsMsgOK(HWND window, UINT, LPARAM)
{
    if (!window || !m_pActiveDropDown)
        return false;
    // Judges by where the cursor is now, not by the message. A press on the owner counts as
    // inside, so that its drop button can do the closing itself.
    return IsCursorOver(m_pActiveDropDown->GetHwnd()) || (m_pActiveComboBox && IsCursorOver(m_pActiveComboBox->m_hWnd));
}

void NComboBox::SendListMessage(unsigned code)
{
    // Each step may run foreign code, so the watch is asked before the next one. The focus moves
    // first, the text follows, the receiver hears of it, and the selection comes last so that it
    // covers the final text.
    const BindingWatch watch(*this);
    const HWND edit = GetEditHwnd();
    const bool backToEdit = edit && (code == ComboCommand::Chosen || code == ComboCommand::Closed);

    if (backToEdit)
        ::SetFocus(edit);
    if (code == ComboCommand::Chosen && !watch.IsGone())
        CopyChoiceIntoEdit();
    if (!watch.IsGone())
        Send(NotifyTarget(), WM_COMMAND, MAKEWPARAM(code, m_nId), m_hWnd);
    if (backToEdit && !watch.IsGone())
        Send(edit, EM_SETSEL, 0, -1);
}

void NComboBox::CopyChoiceIntoEdit()
{
    const unsigned choice = GetCurSel();
    // Also leaves when nothing is selected.
    if (choice >= GetCount())
        return;

    const BindingWatch watch(*this);
    // Read before the Choosing notification, whose receiver may change the list.
    const NString text = ItemText(choice);
    Notify(ComboSlot::Choosing);
    if (!watch.IsGone())
        SetEditText(text.c_str());
    if (!watch.IsGone())
        Notify(ComboSlot::Chosen);
}

bool NComboBox::PreTranslateMessage(MSG* message)
{
    // An open drop-down gets every key, also one for the edit of a combo box that is earlier in the chain.
    if (m_pActiveComboBox)
        return m_pActiveComboBox == this && PreTranslateForDropDown(*message);
    // A thread message has no window, and the edit may be missing too; two null handles must not
    // count as a match.
    const bool keyInEdit = message->message == WM_KEYDOWN && message->hwnd && message->hwnd == GetEditHwnd();
    return keyInEdit && PreTranslateEditKey(message->wParam, message->lParam);
}

bool NComboBox::PreTranslateForDropDown(const MSG& message)
{
    if (!m_pActiveDropDown)
        return false;

    // As a child of the desktop, the drop-down never gets the focus and its input.
    if ((message.message >= WM_KEYDOWN && message.message <= WM_UNICHAR) || message.message == WM_MOUSEWHEEL) {
        m_pActiveDropDown->SendMessageW(message.message, message.wParam, message.lParam);
        return true;
    }
    // The message is not swallowed: a click that closes the list still reaches the window it was
    // meant for.
    if (DismissesDropDown(message.message) && !IsMsgOK(message.hwnd, message.message, message.lParam))
        HideActiveDropDown();
    return false;
}

bool NComboBox::PreTranslateEditKey(WPARAM key, LPARAM keyData)
{
    const bool ctrl = NMisc::IsCtrlDown();
    const bool alt = NMisc::IsAltDown();
    const bool shift = NMisc::IsShiftDown();

    if (key == VK_RETURN) {
        // Posted, so the receiver acts after this key has been dealt with. Enter is consumed even
        // if its slot is silent.
        if (const UINT message = m_nNotifyMessages[ComboSlot::Enter])
            ::PostMessageW(NotifyTarget(), message, 0, 0);
        return true;
    }
    if (ctrl && !alt && !shift) {
        for (const auto& shortcut : kEditShortcuts) {
            if (key == shortcut.key) {
                m_pEdit->SendMessageW(shortcut.message, 0, 0);
                return true;
            }
        }
        if (key == 'A') {
            m_pEdit->PostMessageW(EM_SETSEL, 0, -1);
            return true;
        }
    }
    if (key == VK_F4 && !ctrl && !alt && !shift) {
        // Taking the focus from the edit sends notifications, which may end the control before the
        // list is toggled.
        const BindingWatch watch(*this);
        SetFocus();
        if (!watch.IsGone())
            ShowDropWnd();
        return true;
    }
    // The receiver decides: a nonzero answer consumes the arrow, and zero lets the edit have it.
    if ((key == VK_DOWN || key == VK_UP) && !alt)
        return Notify(key == VK_DOWN ? ComboSlot::KeyDown : ComboSlot::KeyUp) != 0;
    return Notify(ComboSlot::OtherKey, key, keyData) != 0;
}

LRESULT NComboBox::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken before any handler runs, because afterwards the object itself may no longer exist to
    // be asked.
    const BindingWatch watch(*this);
    const NPoint point = NPoint::FromLParam(lParam);

    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(static_cast<int>(wParam), LOWORD(lParam), point.y);
        break;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(wParam, point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(wParam, point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblclk(wParam, point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, point);
        if (!watch.IsGone() && m_oToolTip)
            TrackToolTip(wParam, lParam);
        return 0;
    case WM_PAINT:
        // The temporary paint context lives until OnPaint returns, so all painting falls within
        // it.
        OnPaint(NPaintDC(window));
        return TRUE;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_GETDLGCODE:
        // Keeps a dialog from using up arrow keys and characters for its own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_TIMER:
        OnHoverTick();
        return 0;
    case kComboSetToolTipMessage:
        if (NStringIdManager* const strings = NfxGetStringIdManager())
            SetToolTip(wParam, strings->IdToString(static_cast<unsigned>(lParam)));
        return 0;
    }
    // WM_DESTROY and WM_SIZE come here after their handlers, along with everything unhandled.
    return watch.IsGone() ? 0 : NWnd::WndProc(window, message, wParam, lParam);
}

void NComboBox::OnSize(int, int cx, int cy)
{
    if (!m_pEdit)
        return;
    const int left = static_cast<int>(m_nIconWidth) + kEditLeftGap;
    const EditBand band = EditBandFor(cy, ClientRectOf(m_hWnd).Height() >= kTallHeight);
    // With an icon width of 16, a drop width of 16 and a client 200 wide, the edit starts at 22
    // and is 157 wide.
    m_pEdit->MoveWindow(left, band.top, cx - m_nDropWidth - kEditRightGap - left, band.height, false);
}

void NComboBox::OnSetFocus(HWND)
{
    // A mouse press sets m_bPressed before it takes the focus and then opens the list itself.
    // Without that test the list would be toggled twice and end up closed.
    if (!m_bEditMode && !m_bPressed)
        ShowDropWnd();
}

void NComboBox::OnKillFocus(HWND)
{
    HideActiveDropDown();
    SendListMessage(ComboCommand::Closed);
}

bool NComboBox::OnCommand(unsigned wParam, long lParam)
{
    if (HIWORD(wParam) != EN_UPDATE || reinterpret_cast<HWND>(lParam) != GetEditHwnd())
        return false;
    Notify(ComboSlot::TextUpdated);
    return true;
}

void NComboBox::OnDropDown()
{
    ShowDropWnd();
}

void NComboBox::GetDropRect(RECT* rect)
{
    *rect = ClientRectOf(m_hWnd).Shrunk(kDropButtonInset, kDropButtonInset);
    // In a 200 by 24 client with a drop width of 16, the button is {182, 2, 198, 22}.
    rect->left = rect->right - m_nDropWidth;
}

void NComboBox::OnLButtonDown(unsigned, POINT point)
{
    const BindingWatch watch(*this);
    s_ptLastPress = point;
    PressDropButton(point);
    if (watch.IsGone() || (m_nIconWidth == 0 && m_nIconHeight == 0) || !IsOnIcon(point))
        return;

    // This mode reports at once and needs no capture. The others hold the mouse until release, so
    // that a drag is followed beyond the control.
    if (m_nIconClickMode == ComboIconMode::Press) {
        Notify(ComboSlot::IconPressed);
        return;
    }
    SetCapture();
    m_bIconPressed = true;
    m_nDragSteps = 0;
}

void NComboBox::OnLButtonDblclk(unsigned, POINT point)
{
    const BindingWatch watch(*this);
    PressDropButton(point);
    if (watch.IsGone() || !m_hIcon || !IsOnIcon(point) || !m_nNotifyMessages[ComboSlot::IconDoubleClicked])
        return;
    // The capture is given back first, so the receiver may open a menu or a window of its own.
    ReleaseIcon();
    Notify(ComboSlot::IconDoubleClicked);
}

void NComboBox::OnLButtonUp(unsigned, POINT)
{
    EndPress();
}

void NComboBox::OnCancelMode()
{
    EndPress();
}

void NComboBox::OnMouseMove(unsigned, POINT point)
{
    StartHoverPoll(*this, m_bHoverTimer);
    if (m_nIconClickMode != ComboIconMode::Drag || !m_bIconPressed)
        return;

    // The first move away from the press arms the drag, and the next one reports it.
    if (m_nDragSteps == 0) {
        // After a press at (10, 10) a move to (12, 10) is still within the threshold, while (13,
        // 10) arms the drag.
        if (std::abs(point.x - s_ptLastPress.x) > kDragThreshold ||
            std::abs(point.y - s_ptLastPress.y) > kDragThreshold)
            ++m_nDragSteps;
    } else if (m_nNotifyMessages[ComboSlot::IconDragged]) {
        // Also clears m_bIconPressed, which limits the report to one for each press.
        ReleaseIcon();
        Notify(ComboSlot::IconDragged);
    }
}

/// Does nothing unless `point` is on the drop button, which in list mode is the whole control.
void NComboBox::PressDropButton(POINT point)
{
    NRect button = ClientRectOf(m_hWnd);
    if (::IsWindowEnabled(GetEditHwnd()))
        GetDropRect(&button);
    if (!button.Contains(point))
        return;

    // Must precede SetFocus, because OnSetFocus reads it.
    m_bPressed = true;
    SetCapture();
    Invalidate(true);
    if (IsDropped()) {
        Drop(false);
        return;
    }
    const BindingWatch watch(*this);
    SetFocus();
    if (!watch.IsGone())
        OnDropDown();
}

bool NComboBox::IsOnIcon(POINT point) const
{
    // The column right of the icon counts too.
    return NRect::At(kIconOrigin, NSize(m_nIconWidth + 1, m_nIconHeight)).Contains(point);
}

void NComboBox::ReleaseIcon()
{
    // Clearing the flag in the same step makes a repeated call harmless to a capture taken since
    // by someone else.
    if (std::exchange(m_bIconPressed, false))
        ReleaseCapture();
}

void NComboBox::EndPress()
{
    if (std::exchange(m_bPressed, false)) {
        ReleaseCapture();
        Invalidate(true);
    }
    ReleaseIcon();
}

void NComboBox::OnHoverTick()
{
    // One tick serves two flags: m_bHover for the whole control and m_bDropHot for the button
    // alone.
    SetHot(*this, m_bHover, PollHover(*this, m_bHoverTimer), true);

    NRect button;
    GetDropRect(&button);
    SetHot(*this, m_bDropHot, button.Contains(ToClient(m_hWnd, CursorPosition())), true);
}

void NComboBox::SetToolTip(unsigned tool, const wchar_t* text)
{
    if (View(text).empty())
        return;
    if (tool < kToolTextCount)
        m_strToolTexts[tool] = text;

    // A tool is removed before it is added again, so that its new text does not register it twice.
    // The tooltip window itself is made with the first text that is not empty.
    if (m_oToolTip) {
        m_oToolTip.DelTool(tool);
        m_oToolTip.AddTool(tool, text);
    } else if (m_oToolTip.Create(m_hWnd, m_hWnd, 0, TTS_ALWAYSTIP)) {
        m_oToolTip.AddTool(tool, text);
        m_oToolTip.SetToolTips();
    }
}

void NComboBox::TrackToolTip(WPARAM flags, LPARAM position)
{
    static const NRect iconRect = NRect::At(kIconOrigin, NSize(m_nIconWidth, m_nIconHeight));

    const bool onIcon = iconRect.Contains(NPoint::FromLParam(position));
    const int tool = onIcon ? static_cast<int>(kIconTool) : kNoTool;
    // The tooltip is changed when the mouse enters or leaves the icon, not at every move in
    // between.
    if (std::exchange(s_nLastTool, tool) != tool) {
        // SetToolTip assigns to this very member and reads its argument again afterwards, so it is
        // given a temporary copy.
        const NString& text = m_strToolTexts[kIconTool];
        const bool show = onIcon && !text.IsEmpty();
        if (onIcon)
            m_oToolTip.DelTool(kDefaultTool);
        if (!show)
            m_oToolTip.Pop();
        else if (text != m_oToolTip.GetText(kIconTool))
            SetToolTip(kIconTool, NString(text).c_str());
        m_oToolTip.Activate(show);
    }
    m_oToolTip.RelayEvent(m_hWnd, WM_MOUSEMOVE, flags, position);
}

bool NComboBox::OnEraseBkgnd(HDC dc)
{
    NRect client = ClientRectOf(m_hWnd);
    if (const auto skin = ComboSkin()) {
        EraseWithParent(m_hWnd, dc);
        // The first test keeps "no focus anywhere" from matching an edit that does not exist.
        const bool focused = GetFocus() && GetFocus() == GetEditHwnd();
        skin->DrawComboFrame(dc, &client, focused ? SkinState::Focused : m_bHover ? SkinState::Hot : SkinState::Normal);
    } else if (IsThemeEnabled()) {
        FillWithSysColor(dc, client, COLOR_BTNFACE);
        Themes().DrawThemeBackground(m_hWnd, dc, EP_EDITTEXT, m_bHover ? ETS_HOT : ETS_NORMAL, &client, nullptr,
                                     kEditTheme);
    } else {
        FillWithSysColor(dc, client, COLOR_WINDOW);
        DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    }
    return true;
}

void NComboBox::OnPaint(HDC dc)
{
    if (m_hIcon)
        DrawIconEx(dc, kIconOrigin.x, kIconOrigin.y, m_hIcon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL);
    NRect button;
    GetDropRect(&button);
    DrawDropDown(dc, &button, m_bPressed, false);
}

void NComboBox::DrawDropDown(HDC dc, RECT* rect, bool pressed, bool)
{
    if (const auto skin = ComboSkin()) {
        NRect button = ClientRectOf(m_hWnd);
        // The skin's button ignores `rect` and takes the full height at the right edge: from 175
        // to 200 in a client 200 wide.
        button.left = button.right - kSkinnedDropWidth;
        const bool hot = m_bDropHot || (m_bHover && skin->IsComboButtonHotOnHover());
        skin->DrawComboButton(dc, &button, m_bPressed ? SkinState::Pressed : hot ? SkinState::Hot : SkinState::Normal);
    } else if (IsThemeEnabled()) {
        // A negative shrink grows the button by a pixel on each side: {182, 2, 198, 22} becomes
        // {181, 1, 199, 23}.
        const NRect button = NRect(*rect).Shrunk(-1, -1);
        const int state = m_bPressed ? CBXS_PRESSED : m_bDropHot ? CBXS_HOT : CBXS_NORMAL;
        Themes().DrawThemeBackground(m_hWnd, dc, CP_DROPDOWNBUTTON, state, &button, nullptr, kComboTheme);
    } else {
        DrawClassicDropButton(dc, *rect, pressed);
    }
}
