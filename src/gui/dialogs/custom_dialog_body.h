#pragma once

#include <norvane/base/geometry.h>
#include <norvane/base/holders.h>
#include <norvane/gui/controls/button_ex.h>
#include <norvane/host/gdi_resources.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane {

/// What NCustomDialog and NCustomDialogEx share: the content, and the laying out and painting of it.
class CustomDialogBody {
public:
    enum class Variant { Plain, Extended };

    /// What DoModal() answers when no button ended the dialog.
    static constexpr int kCancelled = -1;

    struct Button {
        unsigned width;
        std::wstring caption;
        unsigned imageIndex;
    };

    struct Text {
        /// Only the top left corner, until the dialog opens.
        NRect rect;
        std::wstring text;
        std::optional<COLORREF> color;
        HFONT font = nullptr;
        /// A text is a link when it has this.
        std::shared_ptr<std::remove_pointer_t<HFONT>> linkFont = {};
        std::wstring address = {};
        std::vector<NRect> hitRects = {};
    };

    struct Image {
        NComPtr<NIImage> image;
        NPoint point;
    };

    /// All that a copy of a dialog takes along.
    struct Content {
        Variant variant;
        HWND parent;
        std::wstring caption;
        unsigned height;
        HFONT font;
        HICON icon = nullptr;
        unsigned focusButton = 0;
        unsigned width = 0;
        bool rightAlign = false;
        std::vector<Button> buttons = {};
        std::vector<Text> texts = {};
        std::vector<Image> images = {};
    };

    /// Null when memory runs out, and for the copy of null.
    static CustomDialogBody* Make(Variant variant, HWND parent, const wchar_t* caption, unsigned height);
    static CustomDialogBody* Copy(const CustomDialogBody* other);
    static void Assign(CustomDialogBody*& body, const CustomDialogBody* other);

    /// The dialog procedure of both classes, which calls their virtual handlers.
    template <class Dialog>
    static INT_PTR Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void AddButton(unsigned width, const wchar_t* caption, unsigned imageIndex);
    void SetButtonFocus(unsigned index) { m_oContent.focusButton = index; }
    void SetIcon(unsigned type);
    void AddText(NPoint point, const wchar_t* text, bool useColor, COLORREF color, HFONT font);
    void AddLink(NPoint point, const wchar_t* text, const wchar_t* address, bool useColor, COLORREF color, HFONT font);
    void SetWidth(unsigned width) { m_oContent.width = width; }
    void AlignButtonsRight() { m_oContent.rightAlign = true; }
    void AddImage(NPoint point, NIImage* image);

    int Run(DLGPROC procedure, void* dialog);
    bool WasButtonPressed() const { return m_bButtonPressed; }
    HWND Control(int id) const { return GetDlgItem(m_hWnd, id); }

    void Open();
    void Close();
    void Paint(HDC dc) const;
    void DrawButtons(int id, DRAWITEMSTRUCT* item);
    void UpdateCursor(NPoint point);
    void FollowLinks(NPoint point) const;

private:
    static constexpr size_t kButtonCount = 3;

    explicit CustomDialogBody(Content content) : m_oContent(std::move(content)) {}

    void LoadHandCursor();
    HFONT FontOf(const Text& text) const;
    /// The width of the widest line, and the height of the last one.
    NSize MeasureTexts();
    void PlaceButtons(NSize dialogSize, int lineHeight);
    void ShowButton(size_t index, const NRect& rect);
    size_t ShownButtons() const { return std::min(m_oContent.buttons.size(), kButtonCount); }

    std::optional<int> FocusedButtonId() const;
    /// Answers whether the command ended the dialog.
    bool EndOnCommand(WPARAM command);
    INT_PTR AnswerDefaultButton() const;

    Content m_oContent;
    HWND m_hWnd = nullptr;
    std::array<NButtonEx, kButtonCount> m_aButtons;
    bool m_bButtonPressed = false;
    HCURSOR m_hSavedCursor = nullptr;
    /// Either the copy below or one of the system's shared cursors.
    HCURSOR m_hHandCursor = nullptr;
    UniqueHandle<HCURSOR, DestroyCursor> m_hOwnedCursor;
};

/// Calls a member of `body`. A dialog for whose body there was no memory does nothing.
template <class Member, class... Arguments>
auto Forward(CustomDialogBody* body, Member member, const Arguments&... arguments)
{
    using Result = decltype((body->*member)(arguments...));
    return body ? NoThrow([&] { return (body->*member)(arguments...); }) : Result();
}

} // namespace norvane
