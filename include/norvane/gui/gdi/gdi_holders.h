#pragma once

#include <norvane/base/memory.h>

// Holders of GDI objects for the length of a scope. Each takes its object out of the device context again, so it must
// not outlive that; several on one device context must end in the reverse order of their selections.

/// Selects an object that belongs to someone else, and puts the previous one back in the end.
class NORVANE_API NSelectObjectGuard : public NHeapObject {
public:
    NSelectObjectGuard() = default;
    /// A null `object` selects nothing.
    NSelectObjectGuard(HDC dc, HGDIOBJ object);
    NSelectObjectGuard(const NSelectObjectGuard&) = delete;
    NSelectObjectGuard& operator=(const NSelectObjectGuard&) = delete;
    virtual ~NSelectObjectGuard();

    /// Undoes an earlier selection first. Answers the object that was replaced, or null.
    HGDIOBJ Select(HDC dc, HGDIOBJ object);
    void Deselect();

protected:
    HGDIOBJ m_hObject = nullptr;

private:
    HGDIOBJ m_hPrevious = nullptr;
    HDC m_hDC = nullptr;
    bool m_bSelected = false;
};

/// Owns a pen, a brush or a bitmap. Making a new one deselects and deletes the one that is held.
class NORVANE_API NGdiObjectHolder : private NSelectObjectGuard {
public:
    using NHeapObject::operator new;
    using NHeapObject::operator delete;

    NGdiObjectHolder() = default;
    explicit NGdiObjectHolder(HGDIOBJ adopted);
    ~NGdiObjectHolder() override;

    bool CreateSolidBrush(COLORREF color);
    /// Solid, and one pixel wide in every mapping.
    bool CreatePen(COLORREF color);
    /// Monochrome.
    bool CreateBitmap(int width, int height);
    bool CreateCompatibleBitmap(HDC dc, int width, int height);

    /// Leaves the device context of an earlier selection first. Answers the object that was replaced, or null.
    HGDIOBJ Select(HDC dc);
    using NSelectObjectGuard::Deselect;

    HGDIOBJ GetHandle() const { return m_hObject; }
    HBRUSH GetBrush() const { return static_cast<HBRUSH>(m_hObject); }

protected:
    /// False when `adopted` is null.
    bool Reset(HGDIOBJ adopted);
};

/// Owns a font.
class NORVANE_API NFontHolder : private NGdiObjectHolder {
public:
    using NGdiObjectHolder::operator new;
    using NGdiObjectHolder::operator delete;

    /// Deselects and deletes the font that is held.
    bool Create(const LOGFONTW& font);

    using NGdiObjectHolder::Deselect;
    using NGdiObjectHolder::Select;

    HFONT GetHandle() const { return static_cast<HFONT>(NGdiObjectHolder::GetHandle()); }
};

template <int Owning>
class NRgnT;

/// Owns a region, and can make it the clip region of a device context.
template <>
class NORVANE_API NRgnT<1> : public NHeapObject {
public:
    NRgnT() = default;
    explicit NRgnT(const RECT& rect);
    NRgnT(const NRgnT&) = delete;
    NRgnT& operator=(const NRgnT&) = delete;
    virtual ~NRgnT();

    /// Deselects and deletes the region that is held.
    bool CreateRectRgn(const RECT& rect);
    bool Delete();

    /// Clips `dc` to the region, which counts in device units. Leaves an earlier device context first.
    bool Select(HDC dc);
    /// Leaves the device context without a clip region, whatever it had before.
    bool Deselect();

    HRGN GetHandle() const { return m_hRegion; }
    operator HRGN() const { return m_hRegion; }

private:
    HRGN m_hRegion = nullptr;
    HDC m_hDC = nullptr;
    bool m_bSelected = false;
};

/// Sets the mapping of a device context that belongs to someone else.
class NORVANE_API NDCHolder : public NHeapObject {
public:
    explicit NDCHolder(HDC dc = nullptr) : m_hDC(dc) {}
    NDCHolder(const NDCHolder&) = default;
    NDCHolder& operator=(const NDCHolder&) = default;
    virtual ~NDCHolder();

    bool SetViewportOrg(int x, int y, POINT* previous = nullptr);
    bool SetViewportExt(int width, int height, SIZE* previous = nullptr);
    bool SetWindowOrg(int x, int y, POINT* previous = nullptr);
    bool SetWindowExt(int width, int height, SIZE* previous = nullptr);

private:
    HDC m_hDC;
};
