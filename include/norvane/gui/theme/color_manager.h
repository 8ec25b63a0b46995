#pragma once

#include <norvane/base/object.h>

// The colour managers are interfaces without a body in this library: every operation does nothing or answers 0, false
// or null, and no instance is handed out.

class NORVANE_API NColorManager : public NObject {
public:
    static void Initialize() {}
    static void Finalize() {}
    static void OnSysColorChange() {}
    static void OnThemeChanged() {}
    static void LoadThemeColors() {}

    static int GetColorType(int /*index*/) { return 0; }
    static COLORREF GetSysColor(int /*index*/) { return 0; }
    static bool GetThemeColor(int /*index*/, COLORREF& /*color*/) { return false; }

    static void SetMenuWindowHandle(HWND /*window*/) {}
    static HWND GetMenuWindowHandle() { return nullptr; }
    static bool IsMenuWindowHandleThemeEnabled() { return false; }

protected:
    static COLORREF GetColor(int /*index*/) { return 0; }
};

class NORVANE_API NColorManager2 : public NObject {
public:
    static void Initialize() {}
    static void Finalize() {}
    static void OnSysColorChange() {}
    static void OnThemeChanged() {}
    static void OnSkinChanged() {}
    static void LoadSysColors() {}
    static void LoadThemeColors() {}
    static void ResetColors() {}

    static int GetColorType(int /*index*/) { return 0; }
    static COLORREF GetSysColor(int /*index*/) { return 0; }
    virtual void SetSkinColor(int index, COLORREF color);

protected:
    static COLORREF GetColor(int /*index*/) { return 0; }
};

class NORVANE_API NColorManager3 : public NObject {
protected:
    virtual COLORREF GetColor(int index);

public:
    virtual void Initialize() {}
    virtual void Finalize() {}
    virtual int GetColorType(int /*index*/) { return 0; }
    virtual COLORREF GetSysColor(int /*index*/) { return 0; }
    virtual void OnSysColorChange() {}
    virtual void OnThemeChanged() {}
    virtual void OnSkinChanged() {}
    virtual void LoadSysColors() {}
    virtual void LoadThemeColors() {}
    virtual void ResetColors() {}
    virtual void SetSkinColor(int /*index*/, COLORREF /*color*/) {}
};

/// Always null.
NORVANE_API NColorManager* NfxGetColorManager();
NORVANE_API NColorManager2* NfxGetColorManager2();
NORVANE_API NColorManager3* NfxGetColorManager3();
