// A control in a window: a window of the program's own on the library's window base, with one of its buttons.
// Clicking the button closes the window. With --press, the program clicks it itself once it is drawn, as a user would.

#include "minimal_host.h"

#include <cstdio>
#include <cstring>

class ExampleWindow : public NWnd {
public:
    explicit ExampleWindow(bool press) : m_bPress(press) {}

    bool Open()
    {
        RegisterCustomClass(kClassName, CS_HREDRAW | CS_VREDRAW);
        RECT place{100, 100, 400, 250};
        if (!Create(kClassName, L"NorvaneLib", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &place, nullptr, 0))
            return false;
        RECT button{20, 20, 140, 50};
        return m_oClose.Create(L"Close", WS_CHILD | WS_VISIBLE, &button, m_hWnd, kCloseId);
    }

protected:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_DRAWITEM:
            // The library's buttons are owner-drawn: their owner hands the drawing to them.
            if (m_oClose.DrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) {
                if (!m_bDrawn) {
                    m_bDrawn = true;
                    std::printf("the button has drawn itself\n");
                    if (m_bPress)
                        m_oClose.PostMessageW(BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == kCloseId && HIWORD(wParam) == BN_CLICKED) {
                std::printf("the button was clicked\n");
                DestroyWindow();
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        }
        return NWnd::WndProc(window, message, wParam, lParam);
    }

private:
    static constexpr wchar_t kClassName[] = L"ExampleWindow";
    static constexpr unsigned kCloseId = 1;

    NButton m_oClose;
    const bool m_bPress;
    bool m_bDrawn = false;
};

int main(int argc, char** argv)
{
    const NComPtr<MinimalHost> host(NfxCreate<MinimalHost>());
    NStdMemoryManager memory;
    NfxInit(host.Get(), &memory);
    _NfxSetMainThreadId(GetCurrentThreadId());
    {
        ExampleWindow window(argc == 2 && std::strcmp(argv[1], "--press") == 0);
        if (!window.Open())
            return 1;

        // The library's windows see each message first, as in every host's loop.
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!NfxGetGuiManager()->PreTranslateMessage(&message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    NfxTerminate();
}
