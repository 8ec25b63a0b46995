#include "gui/dialogs/custom_dialog_body.h"

#include <norvane/gui/dialogs/custom_dialog.h>
#include <norvane/gui/dialogs/custom_dialog_ex.h>
#include <norvane/gui/gdi/window_dc.h>
#include <norvane/os/misc.h>

#include "base/system_library.h"
#include "gui/dialogs/host_dialog_services.h"
#include "gui/dialogs/modal_dialog.h"
#include "gui/gdi/paint_tools.h"
#include "gui/theme/theme_access.h"
#include "gui/window/window_tools.h"
#include "host/host_access.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <algorithm>
#include <ranges>

namespace norvane {
namespace {

constexpr int kButtonIds[] = {IDC_CUSTOM_FIRST, IDC_CUSTOM_SECOND, IDC_CUSTOM_THIRD};

constexpr NPoint kIconPosition(12, 11);
/// What the dialog is wider than its widest line: room for the icon, the margins and the frame.
constexpr int kWidthBeyondText = 93;
constexpr int kButtonHeightBeyondText = 12;
constexpr int kButtonGap = 5;
constexpr int kButtonMargin = 18;
constexpr int kVistaButtonDrop = 5;

constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kLinkColor = RGB(0, 0, 0xFF);
constexpr int kUser32HandCursor = 114;

std::vector<NSize> MeasureLines(std::wstring_view text, HFONT font)
{
    NClientDC screen(nullptr);
    const NSelectObjectGuard selected(screen, font);
    std::vector<NSize> sizes;
    for (size_t start = 0; start <= text.size();) {
        const std::wstring_view line = text.substr(start, text.find(L'\n', start) - start);
        // Windows gives an empty text no height, but an empty line is as high as any other.
        sizes.push_back(line.empty() ? NSize(0, TextSize(screen, L" ").cy) : TextSize(screen, line));
        start += line.size() + 1;
    }
    return sizes;
}

int ButtonRowLeft(int dialogWidth, int rowWidth, bool rightAlign)
{
    // A row that is too wide loses its last button rather than its first.
    const int spare = dialogWidth - rowWidth;
    return std::max(0, rightAlign ? spare - kButtonMargin : spare / 2);
}

int ButtonRowBottom(int dialogHeight)
{
    const bool dropped = IsVistaOrLater() && Themes().IsLoaded();
    return dialogHeight - GetSystemMetrics(SM_CYCAPTION) - kButtonMargin + (dropped ? kVistaButtonDrop : 0);
}

void CenterOverOwner(HWND dialog)
{
    const HWND owner = GetWindow(dialog, GW_OWNER);
    const bool usable = owner && IsWindowVisible(owner) && !IsIconic(owner);
    const NRect work = NearestMonitor(usable ? owner : dialog).work;
    const NPoint center = (usable ? WindowRectOf(owner) : work).Center();
    const NSize size = WindowRectOf(dialog).Size();
    const int x = std::max(work.left, std::min(center.x - size.cx / 2, work.right - size.cx));
    const int y = std::max(work.top, std::min(center.y - size.cy / 2, work.bottom - size.cy));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawImage(HDC dc, const CustomDialogBody::Image& item)
{
    const auto renderer = HostInterface<NIImageRenderer, NIGdiResources>();
    if (const NComPtr<NIImageCanvas> canvas(renderer ? renderer->CreateCanvas(dc) : nullptr); canvas)
        canvas->DrawImage(item.image.Get(), item.point.x, item.point.y, item.image->GetWidth(),
                          item.image->GetHeight());
}

bool IsHit(const CustomDialogBody::Text& text, NPoint point)
{
    return std::ranges::any_of(text.hitRects, [&](const NRect& rect) { return rect.Contains(point); });
}

} // namespace

CustomDialogBody* CustomDialogBody::Make(Variant variant, HWND parent, const wchar_t* caption, unsigned height)
{
    const HFONT hostFont = HostUiFont();
    const HFONT font = hostFont ? hostFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return NoThrow([&] { return new CustomDialogBody({variant, parent, std::wstring(View(caption)), height, font}); });
}

CustomDialogBody* CustomDialogBody::Copy(const CustomDialogBody* other)
{
    return NoThrow([&] { return other ? new CustomDialogBody(other->m_oContent) : nullptr; });
}

void CustomDialogBody::Assign(CustomDialogBody*& body, const CustomDialogBody* other)
{
    if (!body)
        body = Copy(other);
    else if (other)
        NoThrow([&] { body->m_oContent = Content(other->m_oContent); });
}

template <class Dialog>
INT_PTR CustomDialogBody::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const dialog = static_cast<Dialog*>(DialogObject(window, message, lParam));
    if (!dialog || !dialog->m_pBody)
        return FALSE;

    const int x = LOWORD(lParam);
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_INITDIALOG:
        dialog->m_pBody->m_hWnd = window;
        dialog->OnInitDialog();
        return FALSE;
    case WM_DESTROY:
        dialog->OnDestroy();
        return FALSE;
    case WM_PAINT:
        dialog->OnPaint(NPaintDC(window));
        return FALSE;
    case WM_DRAWITEM:
        dialog->OnDrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    case WM_COMMAND:
        return dialog->m_pBody->EndOnCommand(wParam) || dialog->OnCommand(wParam, lParam);
    case DM_GETDEFID:
        return dialog->m_pBody->AnswerDefaultButton();
    case WM_MOUSEMOVE:
        dialog->OnMouseMove(wParam, x, y);
        return TRUE;
    case WM_LBUTTONDOWN:
        dialog->OnLButtonDown(wParam, x, y);
        return TRUE;
    default:
        return FALSE;
    }
}

template INT_PTR CustomDialogBody::Route<NCustomDialog>(HWND, UINT, WPARAM, LPARAM);
template INT_PTR CustomDialogBody::Route<NCustomDialogEx>(HWND, UINT, WPARAM, LPARAM);

void CustomDialogBody::AddButton(unsigned width, const wchar_t* caption, unsigned imageIndex)
{
    m_oContent.buttons.push_back({width, std::wstring(View(caption)), imageIndex});
}

void CustomDialogBody::SetIcon(unsigned type)
{
    const struct {
        unsigned type;
        const wchar_t* name;
    } icons[] = {
        {MB_ICONHAND, IDI_HAND},
        {MB_ICONQUESTION, IDI_QUESTION},
        {MB_ICONEXCLAMATION, IDI_EXCLAMATION},
        {MB_ICONASTERISK, IDI_ASTERISK},
    };
    for (const auto& icon : icons) {
        if (icon.type == type)
            m_oContent.icon = LoadIconW(nullptr, icon.name);
    }
}

void CustomDialogBody::AddText(NPoint point, const wchar_t* text, bool useColor, COLORREF color, HFONT font)
{
    m_oContent.texts.push_back(
        {NRect::At(point, {}), std::wstring(View(text)), useColor ? std::optional(color) : std::nullopt, font});
}

void CustomDialogBody::AddLink(NPoint point, const wchar_t* text, const wchar_t* address, bool useColor, COLORREF color,
                               HFONT font)
{
    AddText(point, text, useColor, color, font);
    Text& link = m_oContent.texts.back();
    link.address = View(address);

    LOGFONTW underlined;
    if (font || !GetObjectW(m_oContent.font, sizeof underlined, &underlined))
        return;
    underlined.lfUnderline = TRUE;
    link.linkFont.reset(CreateFontIndirectW(&underlined), DeleteObject);
}

void CustomDialogBody::AddImage(NPoint point, NIImage* image)
{
    if (image)
        m_oContent.images.push_back({NComPtr<NIImage>::Share(image), point});
}

int CustomDialogBody::Run(DLGPROC procedure, void* dialog)
{
    m_bButtonPressed = false;
    const int result = RunModalDialog(IDD_CUSTOM, m_oContent.parent, procedure, dialog);
    m_hWnd = nullptr;
    return result;
}

void CustomDialogBody::LoadHandCursor()
{
    const UniqueModule user32 = LoadSystemLibrary(L"user32.dll");
    const HCURSOR hand = user32 ? LoadCursorW(user32.get(), MAKEINTRESOURCEW(kUser32HandCursor)) : nullptr;
    m_hOwnedCursor.reset(hand ? CopyIcon(hand) : nullptr);
    m_hHandCursor = m_hOwnedCursor ? m_hOwnedCursor.get() : LoadCursorW(nullptr, user32 ? IDC_HAND : IDC_ARROW);
}

void CustomDialogBody::Open()
{
    m_hSavedCursor = nullptr;
    LoadHandCursor();

    const NSize text = MeasureTexts();
    const NSize size(m_oContent.width ? m_oContent.width : text.cx + kWidthBeyondText, m_oContent.height);
    const NRect current = WindowRectOf(m_hWnd);
    MoveWindow(m_hWnd, current.left, current.top, size.cx, size.cy, TRUE);
    SetWindowTextW(m_hWnd, m_oContent.caption.c_str());
    PlaceButtons(size, text.cy);
    if (m_oContent.variant == Variant::Extended)
        CenterOverOwner(m_hWnd);
}

void CustomDialogBody::Close()
{
    for (size_t i = 0; i < ShownButtons(); ++i)
        m_aButtons[i].Uninstall();
}

HFONT CustomDialogBody::FontOf(const Text& text) const
{
    if (text.font)
        return text.font;
    return text.linkFont ? text.linkFont.get() : m_oContent.font;
}

NSize CustomDialogBody::MeasureTexts()
{
    NSize all;
    for (Text& text : m_oContent.texts) {
        const std::vector<NSize> lines = MeasureLines(text.text, FontOf(text));
        const NPoint origin = text.rect.TopLeft();
        const int width = std::ranges::max(lines, {}, &NSize::cx).cx;
        const int lineHeight = lines.back().cy;
        text.rect = NRect::At(origin, NSize(width, lines.size() * lineHeight));
        text.hitRects.clear();
        for (size_t i = 0; text.linkFont && i < lines.size(); ++i)
            text.hitRects.push_back(NRect::At(origin, NSize(lines[i].cx, lineHeight)).Moved(0, i * lineHeight));
        all = NSize(std::max<int>(all.cx, width), lineHeight);
    }
    return all;
}

void CustomDialogBody::PlaceButtons(NSize dialogSize, int lineHeight)
{
    int rowWidth = -kButtonGap;
    for (const Button& button : m_oContent.buttons)
        rowWidth += button.width + kButtonGap;

    const int bottom = ButtonRowBottom(dialogSize.cy);
    const int top = bottom - lineHeight - kButtonHeightBeyondText;
    int left = ButtonRowLeft(dialogSize.cx, rowWidth, m_oContent.rightAlign);
    for (size_t i = 0; i < ShownButtons(); ++i) {
        const int right = left + m_oContent.buttons[i].width;
        ShowButton(i, NRect(left, top, right, bottom));
        left = right + kButtonGap;
    }
    for (const int unused : kButtonIds | std::views::drop(ShownButtons())) {
        ShowWindow(Control(unused), SW_HIDE);
        EnableWindow(Control(unused), FALSE);
    }
}

void CustomDialogBody::ShowButton(size_t index, const NRect& rect)
{
    const Button& button = m_oContent.buttons[index];
    const HWND control = Control(kButtonIds[index]);
    SetWindowTextW(control, button.caption.c_str());
    MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    SetHostGlyph(m_aButtons[index], button.imageIndex);
    m_aButtons[index].Install(control);
    if (const HFONT font = m_oContent.variant == Variant::Extended ? HostUiFont() : nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(control, SW_SHOW);
    if (index == m_oContent.focusButton)
        SetFocus(control);
}

void CustomDialogBody::Paint(HDC dc) const
{
    if (m_oContent.icon)
        DrawIcon(dc, kIconPosition.x, kIconPosition.y, m_oContent.icon);

    for (const Text& text : m_oContent.texts) {
        const NSelectObjectGuard font(dc, FontOf(text));
        const TextStyleGuard style(dc, text.color.value_or(text.linkFont ? kLinkColor : kTextColor));
        NRect rect = text.rect;
        DrawTextW(dc, text.text.c_str(), kWholeText, &rect, DT_WORDBREAK | DT_NOPREFIX);
    }
    for (const Image& image : m_oContent.images)
        DrawImage(dc, image);
}

void CustomDialogBody::DrawButtons(int id, DRAWITEMSTRUCT* item)
{
    for (size_t i = 0; i < ShownButtons(); ++i)
        m_aButtons[i].DrawItem(id, item);
}

void CustomDialogBody::UpdateCursor(NPoint point)
{
    if (std::ranges::any_of(m_oContent.texts, [&](const Text& text) { return IsHit(text, point); })) {
        if (const HCURSOR previous = SetCursor(m_hHandCursor); previous != m_hHandCursor)
            m_hSavedCursor = previous;
    } else if (m_hSavedCursor) {
        SetCursor(m_hSavedCursor);
    }
}

void CustomDialogBody::FollowLinks(NPoint point) const
{
    for (const Text& text : m_oContent.texts) {
        if (IsHit(text, point))
            NMisc::OpenIE(text.address.c_str());
    }
}

std::optional<int> CustomDialogBody::FocusedButtonId() const
{
    const HWND focus = GetFocus();
    return focus && GetParent(focus) == m_hWnd && std::ranges::count(kButtonIds, GetDlgCtrlID(focus))
               ? std::optional(GetDlgCtrlID(focus))
               : std::nullopt;
}

bool CustomDialogBody::EndOnCommand(WPARAM command)
{
    if (command == IDCANCEL) {
        EndDialog(m_hWnd, kCancelled);
        return true;
    }
    const int id = m_oContent.variant == Variant::Extended ? FocusedButtonId().value_or(0) : command;
    const int* const pressed = std::ranges::find(kButtonIds, id);
    if (pressed == std::end(kButtonIds))
        return false;
    m_bButtonPressed = true;
    EndDialog(m_hWnd, pressed - kButtonIds);
    return true;
}

// Windows never makes an owner-drawn button the default one, so Enter on "Cancel" would press the first button.
INT_PTR CustomDialogBody::AnswerDefaultButton() const
{
    const std::optional<int> id = FocusedButtonId();
    if (id)
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, MAKELONG(*id, DC_HASDEFID));
    return id.has_value();
}

} // namespace norvane
