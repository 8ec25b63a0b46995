#pragma once

#include <norvane/base/object.h>

class NWnd;

/// Keeps the process's chain of the windows that want to see a message before it is dispatched. Main thread only.
class NORVANE_API NGuiManager : public NObject {
public:
    /// All managers share the one chain, which ends with the last of them.
    NGuiManager();
    NGuiManager(const NGuiManager& other);
    NGuiManager& operator=(const NGuiManager& other);
    ~NGuiManager() override;

    /// These two do nothing.
    void Initialize();
    void Finalize();

    /// Appends `window`, also when it is in the chain already.
    bool AddPreTransChain(NWnd* window);
    /// Removes its first occurrence; false when there is none.
    bool RemovePreTransChain(NWnd* window);

    /// For the host's message loop: offers the message to the windows in the order in which they joined. True when one
    /// took it; it must then be neither translated nor dispatched. Windows may join and leave meanwhile.
    bool PreTranslateMessage(MSG* message);

protected:
    bool AlreadyInChain(NWnd* window);
};

/// Null before NfxInit() and after NfxTerminate().
NORVANE_API NGuiManager* NfxGetGuiManager();
