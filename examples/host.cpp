// A host: starts the library, loads the plug-in Hello.fx from beside this program, starts and stops it, and says
// how that went.

#include "minimal_host.h"

#include <cstdio>
#include <string>

/// The system's words for a last error.
std::string Reason(DWORD error)
{
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

int main()
{
    const NComPtr<MinimalHost> host(NfxCreate<MinimalHost>());
    NStdMemoryManager memory;
    NfxInit(host.Get(), &memory);

    NPlugin plugin;
    bool started = false;
    if (!plugin.Load(L"Hello.fx")) {
        // Load() answers only true or false; the reason is in the last error.
        const DWORD error = GetLastError();
        std::printf("Hello.fx did not load: error %lu, %s\n", error, Reason(error).c_str());
    } else if (!plugin.InitializePlugin()) {
        std::printf("Hello.fx did not start\n");
    } else {
        started = true;
        std::printf("Hello.fx started\n");
        plugin.FinalizePlugin();
    }
    plugin.Unload();

    NfxTerminate();
    return started ? 0 : 1;
}
