#pragma once

#include <norvane/base/memory.h>

/// The host as the user's default browser: through NAppAssociation from Windows Vista on, through the registry before.
/// For the main thread, with COM initialised.
class NORVANE_API CAssociation : public NHeapObject {
public:
    static bool IsDefaultBrowser();

    /// Takes the role, or gives it back to Internet Explorer, with the Start menu's entry. The menu text comes from the
    /// string tables, and the elevated helper may be started.
    ///
    /// False when a registry write failed. Leaving the work to the helper or to the Windows dialog counts as true.
    static bool SetDefaultBrowser(bool set);

    /// The same with a built-in menu text, Japanese for the language id 1041. Leaves the Start menu and the helper
    /// alone.
    static bool SetAsDefaultBrowser(bool set, unsigned languageId);

    /// Giving it back leaves another browser's entry as it is; false when there is no entry.
    static bool SetStartMenuInternet(bool set);
};
