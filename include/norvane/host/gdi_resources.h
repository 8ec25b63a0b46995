#pragma once

#include <norvane/base/guid.h>

#include <commctrl.h>
#include <oaidl.h>

/// A picture that the host has loaded.
struct NIImage : IDispatch {
    static constexpr GUID kIid = NfxGuid("2D71B4E8-96A3-4C5F-8E10-7B3FA5D2C946");

    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    /// A new icon for the caller to destroy.
    virtual HICON ToIcon() = 0;
};

/// Pictures of one size, which the host draws.
struct NIImageListEx : IDispatch {
    static constexpr GUID kIid = NfxGuid("C3940F6B-1E58-47D2-B6A9-04E87D5C21F3");

    virtual void GetImageSize(int* width, int* height) = 0;
    virtual void Draw(int index, HDC dc, int x, int y) = 0;
};

/// Draws the host's pictures into one device context.
struct NIImageCanvas : IDispatch {
    static constexpr GUID kIid = NfxGuid("71E5A8C0-4B29-4D63-9F7E-D80A36B1C5E4");

    virtual void DrawImage(NIImage* image, int x, int y, int width, int height) = 0;
};

/// Asked from NIGdiResources. What it hands out holds a reference for the caller, or is null.
struct NIImageRenderer : IDispatch {
    static constexpr GUID kIid = NfxGuid("C8C6E82C-62F3-4EE8-9D0D-9AC7C164A1A0");

    virtual NIImageCanvas* CreateCanvas(HDC dc) = 0;
    /// The glyphs of dialog buttons.
    virtual NIImageListEx* GetButtonGlyphs() = 0;
};

namespace HostFont {
enum : int {
    /// Its "6" is as wide as a toolbar's drop-down arrow.
    ToolBarArrow = 0,
    /// Its "6" is a combo box's drop-down arrow.
    ComboBoxArrow = 1,
};
}

namespace HostPen {
enum : int { Light = 1, Dark = 3 };
}

/// The service with the host's fonts, pens and pictures. They stay the host's unless an operation says otherwise, and
/// any of them may be null.
struct NIGdiResources : IDispatch {
    static constexpr GUID kIid = NfxGuid("000F8F44-E5ED-40E2-9200-EF5B481D0F97");

    virtual const HFONT* GetFont(int index) = 0;
    virtual const HFONT* GetUiFont() = 0;
    virtual HPEN GetPen(int index) = 0;
    /// The glyphs of dialog buttons, for when there is no NIImageRenderer.
    virtual HIMAGELIST GetButtonGlyphs() = 0;

    /// For the caller to destroy.
    virtual HICON LoadIconFile(const wchar_t* path) = 0;
    /// For the caller to delete.
    virtual HBITMAP LoadBitmapFile(const wchar_t* path) = 0;

    /// Gives a dialog the host's font, and the texts that `stringFile` holds for the dialog `name`.
    virtual void SetUpDialog(HWND dialog, const wchar_t* stringFile, const wchar_t* name) = 0;
    virtual void CleanUpDialog(HWND dialog) = 0;
};
