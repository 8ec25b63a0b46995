#include <norvane/gui/theme/d2d_manager.h>

#include "base/system_library.h"

using namespace norvane;

namespace {

constinit SystemLibrary s_oDirect2D(L"d2d1.dll");
constinit SystemLibrary s_oDirectWrite(L"dwrite.dll");

// Either library counts as missing without the other.
HMODULE Direct2DModule()
{
    return s_oDirectWrite.Load() ? s_oDirect2D.Load() : nullptr;
}

HMODULE DirectWriteModule()
{
    return s_oDirect2D.Load() ? s_oDirectWrite.Load() : nullptr;
}

/// Spelled out because the system's header overloads the name.
using CreateFactory = HRESULT WINAPI(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS*, void**);

} // namespace

void ND2DManager::Initialize() {}

void ND2DManager::Finalize() {}

HRESULT ND2DManager::D2D1CreateFactory(D2D1_FACTORY_TYPE type, const GUID& id, const D2D1_FACTORY_OPTIONS* options,
                                       void** factory)
{
    static constinit LateEntry<CreateFactory> entry(Direct2DModule, "D2D1CreateFactory");
    return entry(type, id, options, factory);
}

void ND2DManager::D2D1MakeRotateMatrix(float angle, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix)
{
    static constinit LateEntry<decltype(::D2D1MakeRotateMatrix)> entry(Direct2DModule, "D2D1MakeRotateMatrix");
    entry(angle, center, matrix);
}

void ND2DManager::D2D1MakeSkewMatrix(float angleX, float angleY, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix)
{
    static constinit LateEntry<decltype(::D2D1MakeSkewMatrix)> entry(Direct2DModule, "D2D1MakeSkewMatrix");
    entry(angleX, angleY, center, matrix);
}

BOOL ND2DManager::D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* matrix)
{
    static constinit LateEntry<decltype(::D2D1IsMatrixInvertible)> entry(Direct2DModule, "D2D1IsMatrixInvertible");
    return entry(matrix);
}

BOOL ND2DManager::D2D1InvertMatrix(D2D1_MATRIX_3X2_F* matrix)
{
    static constinit LateEntry<decltype(::D2D1InvertMatrix)> entry(Direct2DModule, "D2D1InvertMatrix");
    return entry(matrix);
}

HRESULT ND2DManager::DWriteCreateFactory(DWRITE_FACTORY_TYPE type, const GUID& id, IUnknown** factory)
{
    static constinit LateEntry<decltype(::DWriteCreateFactory)> entry(DirectWriteModule, "DWriteCreateFactory");
    return entry(type, id, factory);
}

ND2DManager* NfxGetD2DManager()
{
    return nullptr;
}
