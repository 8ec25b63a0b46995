#include <norvane/core/message_box.h>

#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"
#include "host/sibling_module.h"
#include "text/text_tools.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace norvane;

namespace {

constexpr struct {
    const wchar_t* key;
    int id;
} kButtonLabels[] = {
    {L"app.msgbox.ok", IDOK},
    {L"app.msgbox.cancel", IDCANCEL},
    {L"app.msgbox.abort", IDABORT},
    {L"app.msgbox.retry", IDRETRY},
    {L"app.msgbox.ignore", IDIGNORE},
    {L"app.msgbox.yes", IDYES},
    {L"app.msgbox.no", IDNO},
    {L"app.msgbox.close", IDCLOSE},
    {L"app.msgbox.help", IDHELP},
    {L"app.msgbox.tryagain", IDTRYAGAIN},
    {L"app.msgbox.continue", IDCONTINUE},
};

constexpr size_t kLongestMeasuredLabel = 255;
constexpr wchar_t kOwnProcedure[] = L"NMessageBox.Procedure";

std::wstring s_strProductName;
HHOOK s_hPendingHook = nullptr;

struct Button {
    HWND window;
    /// Nothing for a button that keeps its own.
    std::optional<std::wstring> label;
    /// On the screen.
    RECT rect;
};

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

/// `rect` is on the screen, also for a control.
void Place(HWND window, RECT rect)
{
    MapWindowRect(HWND_DESKTOP, GetAncestor(window, GA_PARENT), &rect);
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<std::wstring> TakeProperty(NIPropertyService* properties, const wchar_t* key)
{
    auto text = ReadProperty(properties, key);
    if (text)
        properties->Remove(key);
    return text;
}

void CentreOnOwner(HWND box)
{
    const HWND owner = GetWindow(box, GW_OWNER);
    if (!owner)
        return;

    const RECT outer = ScreenRectOf(owner);
    const RECT inner = ScreenRectOf(box);
    SetWindowPos(box, nullptr, outer.left + (outer.right - outer.left) / 2 - (inner.right - inner.left) / 2,
                 outer.top + (outer.bottom - outer.top) / 2 - (inner.bottom - inner.top) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/// Answers all the buttons, rightmost first.
std::vector<Button> Relabel(HWND box, NIPropertyService* properties)
{
    std::vector<Button> buttons;
    for (const auto& [key, id] : kButtonLabels) {
        const auto label = TakeProperty(properties, key);
        const HWND button = GetDlgItem(box, id);
        if (!button || !(GetWindowStyle(button) & WS_VISIBLE))
            continue;
        if (label)
            SetWindowTextW(button, label->c_str());
        buttons.push_back({button, label, ScreenRectOf(button)});
    }
    std::ranges::sort(buttons, std::greater(), [](const Button& button) { return button.rect.left; });
    return buttons;
}

int TextWidth(HWND box, const std::wstring& text)
{
    SIZE size{};
    const HDC dc = GetDC(box);
    GetTextExtentPoint32W(dc, text.c_str(), text.size(), &size);
    ReleaseDC(box, dc);
    return size.cx;
}

/// A button grows to the left and pushes the others along, labelled or not. Answers the rectangle around them all.
RECT FitButtons(HWND box, const std::vector<Button>& buttons, const std::wstring& sizeText)
{
    RECT row{};
    int shift = 0;
    for (const Button& button : buttons) {
        RECT rect = button.rect;
        const int needed =
            button.label ? TextWidth(box, sizeText.empty() ? button.label->substr(0, kLongestMeasuredLabel) : sizeText)
                         : 0;
        const int growth = std::max<int>(0, needed - (rect.right - rect.left));
        rect.right += shift;
        shift -= growth;
        rect.left += shift;
        Place(button.window, rect);
        UnionRect(&row, &row, &rect);
    }
    return row;
}

/// By its class: the icon does not share the text's control id on every Windows.
bool IsTextOrIcon(HWND control)
{
    wchar_t className[16] = {};
    GetClassNameW(control, className, std::size(className));
    return EqualsIgnoringCase(className, L"Static");
}

/// Widens the box until the buttons have as much room on their left as on their right.
void EvenOutMargins(HWND box, const RECT& buttonRow)
{
    RECT frame = ScreenRectOf(box);
    const int growth = (frame.right - buttonRow.right) - (buttonRow.left - frame.left);
    if (growth <= 0)
        return;

    frame.left -= growth - growth / 2;
    frame.right += growth / 2;
    Place(box, frame);

    for (HWND control = GetWindow(box, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (IsTextOrIcon(control))
            continue;
        RECT rect = ScreenRectOf(control);
        OffsetRect(&rect, growth, 0);
        Place(control, rect);
    }
}

void ApplyButtonProperties(HWND box)
{
    constexpr wchar_t kSwitch[] = L"app.msgbox.change";
    const auto properties = PropertyService();
    if (ReadProperty(properties.Get(), kSwitch) != L"true")
        return;
    properties->Remove(kSwitch);

    const std::wstring sizeText = TakeProperty(properties.Get(), L"app.msgbox.button.size.text").value_or(L"");
    const std::vector<Button> buttons = Relabel(box, properties.Get());
    if (std::ranges::any_of(buttons, [](const Button& button) { return button.label.has_value(); }))
        EvenOutMargins(box, FitButtons(box, buttons, sizeText));
}

LRESULT CALLBACK AwaitShowing(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto ownProcedure = reinterpret_cast<WNDPROC>(GetPropW(box, kOwnProcedure));
    const bool shown = message == WM_SHOWWINDOW || message == WM_PAINT;
    if (shown || message == WM_DESTROY) {
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure));
        RemovePropW(box, kOwnProcedure);
    }
    if (shown)
        NoThrow([box] { ApplyButtonProperties(box); });
    return CallWindowProcW(ownProcedure, box, message, wParam, lParam);
}

void RemovePendingHook()
{
    if (s_hPendingHook)
        UnhookWindowsHookEx(std::exchange(s_hPendingHook, nullptr));
}

LRESULT CALLBACK MessageBoxCbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code != HCBT_ACTIVATE)
        return CallNextHookEx(s_hPendingHook, code, wParam, lParam);

    // Some systems activate the box before they have laid it out, and would undo the changes.
    const auto box = reinterpret_cast<HWND>(wParam);
    CentreOnOwner(box);
    if (IsWindowVisible(box))
        NoThrow([box] { ApplyButtonProperties(box); });
    else if (SetPropW(box, kOwnProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(box, GWLP_WNDPROC))))
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AwaitShowing));

    const ScopeExit unhook(RemovePendingHook);
    return CallNextHookEx(s_hPendingHook, code, wParam, lParam);
}

bool InstallHook(HWND owner)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (s_hPendingHook || !IsWindowVisible(owner) || !GetWindowPlacement(owner, &placement) || IsIconic(owner))
        return false;

    // A hook on a thread of this process needs no module, and the owner's may belong to another process.
    s_hPendingHook = SetWindowsHookExW(WH_CBT, MessageBoxCbtProc, nullptr, GetCurrentThreadId());
    return s_hPendingHook != nullptr;
}

HWND MainWidgetWindow()
{
    const auto widgets = WidgetService();
    NComPtr<IUnknown> found;
    if (!widgets || FAILED(widgets->GetWidget(L"MainWindow", found.ReleaseAndGetAddress())))
        return nullptr;

    const auto widget = NfxQueryWidget(NServiceHolder::Hold(std::move(found)));
    NComPtr<NIWidgetValue> value;
    unsigned type = 0;
    void* window = nullptr;
    if (!widget || FAILED(widget->GetValue(value.ReleaseAndGetAddress())) || !value || FAILED(value->GetType(&type)) ||
        type != NIWidgetValue::kWindowHandle || FAILED(value->GetData(&window)))
        return nullptr;
    return static_cast<HWND>(window);
}

HWND TakeRequestedOwner(NIPropertyService* properties)
{
    constexpr wchar_t kKey[] = L"app.temp.messagebox-owner";
    const std::wstring text = ReadProperty(properties, kKey).value_or(L"");
    if (text.empty())
        return nullptr;
    properties->Remove(kKey);

    const long long number = std::wcstoll(text.c_str(), nullptr, 10);
    return number < INT_MIN || number > UINT_MAX ? nullptr : reinterpret_cast<HWND>(static_cast<UINT_PTR>(number));
}

HWND ChooseOwner(NIPropertyService* properties)
{
    for (const HWND candidate : {TakeRequestedOwner(properties), MainWidgetWindow(), GetActiveWindow()}) {
        if (IsWindow(candidate))
            return candidate;
    }
    return GetDesktopWindow();
}

const wchar_t* StandardIcon(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

} // namespace

int NMessageBox(const wchar_t* text, unsigned type, const wchar_t* icon, const wchar_t* caption, unsigned long helpId,
                MSGBOXCALLBACK help)
{
    const HWND owner = NoThrow([] {
        const auto properties = PropertyService();
        if (properties)
            s_strProductName = ReadProperty(properties.Get(), L"app.product.name").value_or(L"");
        return ChooseOwner(properties.Get());
    });

    // A box that opens from this one's message loop changes the kept name.
    const NString title = View(caption).empty() ? s_strProductName.c_str() : caption;

    MSGBOXPARAMSW box{};
    box.cbSize = sizeof(box);
    box.hwndOwner = owner;
    box.lpszText = text ? text : L"";
    box.lpszCaption = title.c_str();
    box.lpszIcon = icon ? icon : StandardIcon(type);
    box.dwStyle = (type & ~MB_ICONMASK) | (box.lpszIcon ? MB_USERICON : 0);
    box.dwContextHelpId = helpId;
    box.lpfnMsgBoxCallback = help;
    box.dwLanguageId = NMisc::GetDefaultLangID();

    const bool hooked = InstallHook(owner);
    int chosen = MessageBoxIndirectW(&box);
    if (chosen == 0)
        chosen = MessageBoxW(owner, box.lpszText, box.lpszCaption, type);

    // Left in place, the hook would move whatever window is activated next.
    if (hooked)
        RemovePendingHook();
    return chosen;
}

bool NMessageBeep(unsigned type)
{
    return MessageBeep(type);
}
