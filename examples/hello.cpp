// A plug-in: a module with one export, which makes the object that the host starts and stops.
// standins/plugin is a fuller one, which contributes an action, a toolbar button and a status-bar pane.

#include <norvane/norvane.h>

struct Hello : NSingleBase<NIPlugin> {
    bool InitializePlugin() override { return true; }
    bool FinalizePlugin() override { return true; }
};

extern "C" __declspec(dllexport) IUnknown* NPI_CreateInstance(NIClient*)
{
    return NfxCreate<Hello>();
}
