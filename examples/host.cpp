// A host: starts the library, loads a plug-in from beside this program (Hello.fx, or the one named on the command
// line), starts it, shows its toolbar button and clicks it, stops it, and says how that went.

#include "minimal_host.h"

#include <cstdio>
#include <string>

namespace {

/// Prints what a plug-in shows in the status bar.
struct PrintingHost : MinimalHost {
    void ShowStatusText(const wchar_t* text) override { std::printf("status bar: %ls\n", text); }
};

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

/// A text that a record hands out, which the caller frees.
template <class Record>
std::wstring TextOf(Record* record, void (Record::*get)(wchar_t**))
{
    NAllocString text;
    (record->*get)(text.ReleaseAndGetAddress());
    return text.c_str();
}

/// What a toolbar does with a plug-in's button: shows its label, and on a click runs the action that it names, once the
/// action has said that it can run.
void ClickToolBarButton(NIPlugin* plugin)
{
    const auto button = NfxQueryInterface<NIToolBarButtonData>(plugin);
    if (!button)
        return;
    const std::wstring label = TextOf(button.Get(), &NIToolBarButtonData::GetButtonText);
    const std::wstring name = TextOf(button.Get(), &NIToolBarButtonData::GetActionName);
    std::printf("toolbar button \"%ls\", which runs %ls\n", label.c_str(), name.c_str());

    const auto action = NfxQueryInterface<NIActionData2>(plugin);
    if (!action || TextOf(action.Get(), &NIActionData2::GetActionName) != name)
        return;
    // A state on the stack: the reference that it is made with is never given back.
    NCmdUI state;
    state.AddRef();
    state.InitModifiedFlag();
    action->OnUpdateUI(&state);
    if (state.IsEnabled() && !action->Execute())
        std::printf("%ls failed\n", name.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const char* const module = argc > 1 ? argv[1] : "Hello.fx";
    const std::wstring path(module, module + std::char_traits<char>::length(module));

    const NComPtr<PrintingHost> host(NfxCreate<PrintingHost>());
    NStdMemoryManager memory;
    NfxInit(host.Get(), &memory);

    NPlugin plugin;
    bool started = false;
    if (!plugin.Load(path.c_str())) {
        // Load() answers only true or false; the reason is in the last error.
        const DWORD error = GetLastError();
        std::printf("%s did not load: error %lu, %s\n", module, error, Reason(error).c_str());
    } else if (!plugin.InitializePlugin()) {
        std::printf("%s did not start\n", module);
    } else {
        started = true;
        std::printf("%s started\n", module);
        {
            // All that the host got from the plug-in goes back before FinalizePlugin().
            const NComPtr<NIPlugin> object(plugin.GetPluginInterface());
            ClickToolBarButton(object.Get());
        }
        plugin.FinalizePlugin();
    }
    plugin.Unload();

    NfxTerminate();
    return started ? 0 : 1;
}
