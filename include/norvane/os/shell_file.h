#pragma once

#include <norvane/text/string.h>

/// Shell shortcuts (".lnk" files). COM must be initialised on the calling thread.
class NORVANE_API NShellFile : public NHeapObject {
public:
    /// The description, the arguments, the working folder and the icon file may be null.
    static bool CreateShortCutFile(const wchar_t* link, const wchar_t* target, const wchar_t* description,
                                   const wchar_t* arguments, const wchar_t* workingFolder, const wchar_t* iconFile,
                                   int iconIndex, int show);

    /// Empty on failure.
    static NString GetShortcutTarget(const wchar_t* link);
};
