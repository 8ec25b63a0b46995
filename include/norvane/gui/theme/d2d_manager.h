#pragma once

#include <norvane/base/object.h>

#include <d2d1.h>
#include <dwrite.h>

/// The functions of Direct2D and DirectWrite, each looked up at its first call. Unless this Windows has both libraries,
/// they answer E_NOTIMPL or FALSE, touch no argument and set the last error to 0xE0000001. They need no object.
class NORVANE_API ND2DManager : public NObject {
public:
    /// These two do nothing.
    static void Initialize();
    static void Finalize();

    static HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE type, const GUID& id, const D2D1_FACTORY_OPTIONS* options,
                                     void** factory);
    static void D2D1MakeRotateMatrix(float angle, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix);
    static void D2D1MakeSkewMatrix(float angleX, float angleY, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix);
    static BOOL D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* matrix);
    static BOOL D2D1InvertMatrix(D2D1_MATRIX_3X2_F* matrix);
    static HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE type, const GUID& id, IUnknown** factory);
};

/// Always null.
NORVANE_API ND2DManager* NfxGetD2DManager();
