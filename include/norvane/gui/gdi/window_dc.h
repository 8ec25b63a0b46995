#pragma once

#include <norvane/gui/gdi/dc.h>

/// The device context of one WM_PAINT.
class NORVANE_API NPaintDC : public NDCT<1> {
public:
    explicit NPaintDC(HWND window);
    NPaintDC(const NPaintDC&) = delete;
    NPaintDC& operator=(const NPaintDC&) = delete;
    ~NPaintDC() override;

    const PAINTSTRUCT& GetPaintStruct() const { return m_oPaint; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_oPaint{};
};

/// The device context of a window's client area; of the screen for a null window.
class NORVANE_API NClientDC : public NDCT<1> {
public:
    explicit NClientDC(HWND window);
    NClientDC(const NClientDC&) = delete;
    NClientDC& operator=(const NClientDC&) = delete;
    ~NClientDC() override;

private:
    HWND m_hWnd;
};

/// The device context of a whole window, with its frame.
class NORVANE_API NWindowDC : public NDCT<1> {
public:
    explicit NWindowDC(HWND window);
    NWindowDC(const NWindowDC&) = delete;
    NWindowDC& operator=(const NWindowDC&) = delete;
    ~NWindowDC() override;

private:
    HWND m_hWnd;
};
