#pragma once

#include <norvane/base/object.h>

// First, or the image list's stream functions are not declared.
#include <objidl.h>

#include <commctrl.h>

/// Owns an image list of 24-bit images with masks. A copy has a list of its own.
///
/// The Add() members answer false without a list. Their true does not promise that an image was added: see
/// GetImageCount(). The caller keeps what it passes to them.
class NORVANE_API NImageList : public NObject {
public:
    NImageList();
    NImageList(const NImageList& other);
    NImageList& operator=(const NImageList& other);
    ~NImageList() override;

    /// Replaces the list with an empty one for images of that size.
    bool Create(int width, int height);
    void Destroy();

    /// Null without a list.
    HIMAGELIST GetSafeHandle() const;
    unsigned GetImageCount() const;

    bool Add(HICON icon);
    /// Appends all the images of `source`.
    bool Add(HIMAGELIST source);
    bool Add(HBITMAP bitmap, COLORREF transparent);
    /// Has the host load an ".ico" file as an icon, and any other as a bitmap whose magenta is transparent. False for
    /// a path without a dot.
    bool Add(const wchar_t* path);

    /// Writes the common control's own format, to a new file that takes the place of an existing one only when it is
    /// whole; no other file is touched. False for a read-only file, which stays as it was, as after any failure.
    bool SaveToFile(const wchar_t* path) const;
    /// False when there is a list already, and for a file that is cut short.
    bool LoadFromFile(const wchar_t* path);

    /// An empty list of 16 by 16 images that lives as long as the library, for a control whose owner draws the images
    /// itself. Main thread only.
    static HIMAGELIST GetDummyHandleForCustomDraw();

private:
    HIMAGELIST m_hImageList = nullptr;
};
