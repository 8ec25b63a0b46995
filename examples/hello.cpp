// A plug-in: a module with one export, which makes the object that the host starts and stops. button.cpp is one that
// contributes a toolbar button and its action; standins/plugin is a fuller one, with a status-bar pane as well.

#include <norvane/norvane.h>

struct Hello : NSingleBase<NIPlugin> {
    bool InitializePlugin() override { return true; }
    bool FinalizePlugin() override { return true; }
};

extern "C" __declspec(dllexport) IUnknown* NPI_CreateInstance(NIClient*)
{
    return NfxCreate<Hello>();
}
