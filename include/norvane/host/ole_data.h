#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

// The host's drag-and-drop objects. A null `details` means the content of the format as global memory.

/// What another program dropped.
struct NIOleDataObject : IDispatch {
    static constexpr GUID kIid = NfxGuid("9B28E6D4-70F1-4A3C-85B2-E6C419F07A8D");

    virtual bool IsDataAvailable(CLIPFORMAT format, FORMATETC* details) = 0;
    /// The medium stays the object's.
    virtual bool GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* details) = 0;
    /// A copy for the caller to free with GlobalFree(), or null.
    virtual HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* details) = 0;
};

/// What the host offers while the user drags.
struct NIOleDataSource : IDispatch {
    static constexpr GUID kIid = NfxGuid("46C0D2A7-8F35-4E91-A7C6-5B1E93D8F402");

    virtual void Clear() = 0;
    /// Takes `data` over.
    virtual void SetData(CLIPFORMAT format, HGLOBAL data, FORMATETC* details) = 0;
};
