#pragma once

#include <norvane/base/geometry.h>

#include "host/window_facts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// Dispatches the messages that are waiting.
void PumpMessages();

/// Dispatches messages until `condition` holds. False when it has not after half a minute.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

using standin::ClientRectOf;
using standin::ScreenRectOf;
using standin::TextOf;

/// Erases and paints `window` and its children now.
void Repaint(HWND window);

/// What the window shows at a point of its client area.
COLORREF PixelOf(HWND window, POINT point);

/// Puts the cursor on a point of the client area.
void MoveCursorTo(HWND window, POINT point);

int LiveGdiObjects();

/// How many more GDI objects live after `times` runs of `step` than after a first one, which may fill caches.
int GdiObjectsLeakedBy(const std::function<void()>& step, int times = 1000);

struct Message {
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

/// A visible top-level window with the focus, to own the controls under test. The cursor starts outside it.
class TestWindow {
public:
    /// Answers a message, or leaves it to the default processing.
    using Handler = std::function<std::optional<LRESULT>(HWND window, const Message& message)>;

    explicit TestWindow(const NRect& rect = {100, 100, 700, 500}, DWORD style = WS_POPUP, Handler firstHandler = {});
    TestWindow(const TestWindow&) = delete;
    ~TestWindow();

    operator HWND() const { return m_hWnd; }

    /// The messages with that id so far, oldest first.
    std::vector<Message> Received(UINT id) const;
    void ForgetReceived() { m_vecReceived.clear(); }

    Handler handler;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

    std::vector<Message> m_vecReceived;
    HWND m_hWnd = nullptr;
};

/// Plays the user for modal dialogs and message boxes: calls `answer` once for each that this process shows, from the
/// message loop of the thread that made this object.
class DialogWatch {
public:
    explicit DialogWatch(std::function<void(HWND dialog)> answer);
    DialogWatch(const DialogWatch&) = delete;
    ~DialogWatch();

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD);

    static inline DialogWatch* s_pActive = nullptr;

    std::function<void(HWND)> m_fnAnswer;
    DialogWatch* m_pOuter;
    UINT_PTR m_nTimer;
};

/// Posts the command of the dialog's button `id`.
void PressButton(HWND dialog, int id);

/// The text of a message box.
std::wstring MessageOf(HWND box);

} // namespace support
