#pragma once

#include <norvane/host/client.h>
#include <norvane/version.h>

/// Starts the library: keeps the host's interfaces, without a reference, and makes the managers. The host calls it
/// once, on its main thread. Always true; a manager that could not be made is null.
NORVANE_API bool NfxInit(NIClient* client, NIMemory* memory);

/// Destroys the managers and forgets the host. Duza.ro stays loaded. Always true.
NORVANE_API bool NfxTerminate();

/// NORVANE_VERSION of the library's own build, at any time, also before NfxInit(): 101 for 1.0.1.
NORVANE_API unsigned NfxGetLibVersion();

/// Shows nothing and answers 0. The message box that works is NMessageBox().
NORVANE_API int NfxMessageBox(const wchar_t* text, unsigned type);
