#pragma once

#include <norvane/base/holders.h>
#include <norvane/host/ole_data.h>

#include "host/embedded.h"

#include <vector>

namespace standin {

/// What the host offers for a drag. It keeps blocks of global memory, and shows them to OLE as a data object.
class OleDataSource : public Embedded<NIOleDataSource> {
public:
    OleDataSource();

    void Clear() override;
    void SetData(CLIPFORMAT format, HGLOBAL data, FORMATETC* details) override;

    /// For DoDragDrop(), the clipboard or an OleDataObject.
    IDataObject* DataObject() const { return m_pData.Get(); }
    /// In the order in which they were set.
    std::vector<CLIPFORMAT> Formats() const;
    /// Stays the source's. Null when there is none.
    HGLOBAL Block(CLIPFORMAT format) const;

    /// Drags the data until the left button is released. True when it was dropped.
    bool Drag();

private:
    class Data;

    Data& Content() const;

    NComPtr<IDataObject> m_pData;
};

/// One drop, as the host hands it to the library.
class OleDataObject : public Embedded<NIOleDataObject> {
public:
    explicit OleDataObject(IDataObject* dropped) : m_pDropped(NComPtr<IDataObject>::Share(dropped)) {}
    OleDataObject(const OleDataObject&) = delete;
    ~OleDataObject() override;

    bool IsDataAvailable(CLIPFORMAT format, FORMATETC* details) override;
    bool GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* details) override;
    HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* details) override;

private:
    NComPtr<IDataObject> m_pDropped;
    std::vector<STGMEDIUM> m_vecLent;
};

} // namespace standin
