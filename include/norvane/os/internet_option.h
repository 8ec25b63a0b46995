#pragma once

#include <norvane/base/memory.h>

/// The browser engine's options for the current user.
class NORVANE_API NInternetOption : public NHeapObject {
public:
    /// Switches the script debugger of programs other than Internet Explorer off or on, and tells all windows.
    static bool DisableScriptDebuggingOther(bool disable);
    /// False also when the option cannot be read.
    static bool IsDisableScriptDebuggingOther();
};
