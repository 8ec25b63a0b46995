#include "host/ole_data.h"

#include <ole2.h>
#include <shlobj.h>

#include <cstring>

namespace standin {

namespace {

FORMATETC Describe(CLIPFORMAT format, const FORMATETC* details = nullptr)
{
    return details ? *details : FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

/// Null for a null block.
HGLOBAL Duplicate(HGLOBAL block)
{
    const void* const bytes = block ? GlobalLock(block) : nullptr;
    if (!bytes)
        return nullptr;
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(block));
    if (void* const room = GlobalLock(copy)) {
        std::memcpy(room, bytes, GlobalSize(block));
        GlobalUnlock(copy);
    }
    GlobalUnlock(block);
    return copy;
}

/// The reference count of an object that implements one of OLE's interfaces.
template <class Interface>
class OleObject : public Interface {
public:
    virtual ~OleObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        *out = id == IID_IUnknown || id == __uuidof(Interface) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nReferences; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_nReferences;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG m_nReferences = 1;
};

class DropSource : public OleObject<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override
    {
        return escapePressed ? DRAGDROP_S_CANCEL : keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }

    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

class OleDataSource::Data : public OleObject<IDataObject> {
public:
    struct Entry {
        CLIPFORMAT format;
        HGLOBAL block;
    };

    ~Data() override
    {
        for (const Entry& entry : entries)
            GlobalFree(entry.block);
    }

    Entry* Find(CLIPFORMAT format)
    {
        for (Entry& entry : entries) {
            if (entry.format == format)
                return &entry;
        }
        return nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override
    {
        return wanted->tymed & TYMED_HGLOBAL && Find(wanted->cfFormat) ? S_OK : DV_E_FORMATETC;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override
    {
        if (QueryGetData(wanted) != S_OK)
            return DV_E_FORMATETC;
        const HGLOBAL copy = Duplicate(Find(wanted->cfFormat)->block);
        if (!copy)
            return E_OUTOFMEMORY;
        *medium = {};
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override
    {
        std::vector<FORMATETC> formats;
        for (const Entry& entry : entries)
            formats.push_back(Describe(entry.format));
        return direction == DATADIR_GET ? SHCreateStdEnumFmtEtc(formats.size(), formats.data(), out) : E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    std::vector<Entry> entries;
};

OleDataSource::OleDataSource() : m_pData(new Data) {}

OleDataSource::Data& OleDataSource::Content() const
{
    return *static_cast<Data*>(m_pData.Get());
}

void OleDataSource::Clear()
{
    // A drop target may still hold the old content.
    m_pData = NComPtr<IDataObject>(new Data);
}

void OleDataSource::SetData(CLIPFORMAT format, HGLOBAL data, FORMATETC*)
{
    if (Data::Entry* const entry = Content().Find(format))
        GlobalFree(std::exchange(entry->block, data));
    else
        Content().entries.push_back({format, data});
}

std::vector<CLIPFORMAT> OleDataSource::Formats() const
{
    std::vector<CLIPFORMAT> formats;
    for (const Data::Entry& entry : Content().entries)
        formats.push_back(entry.format);
    return formats;
}

HGLOBAL OleDataSource::Block(CLIPFORMAT format) const
{
    const Data::Entry* const entry = Content().Find(format);
    return entry ? entry->block : nullptr;
}

bool OleDataSource::Drag()
{
    const NComPtr<IDropSource> source(new DropSource);
    DWORD effect = DROPEFFECT_NONE;
    return DoDragDrop(DataObject(), source.Get(), DROPEFFECT_COPY | DROPEFFECT_LINK, &effect) == DRAGDROP_S_DROP;
}

OleDataObject::~OleDataObject()
{
    for (STGMEDIUM& medium : m_vecLent)
        ReleaseStgMedium(&medium);
}

bool OleDataObject::IsDataAvailable(CLIPFORMAT format, FORMATETC* details)
{
    FORMATETC wanted = Describe(format, details);
    return m_pDropped->QueryGetData(&wanted) == S_OK;
}

bool OleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* details)
{
    FORMATETC wanted = Describe(format, details);
    if (FAILED(m_pDropped->GetData(&wanted, medium)))
        return false;
    m_vecLent.push_back(*medium);
    return true;
}

HGLOBAL OleDataObject::GetGlobalData(CLIPFORMAT format, FORMATETC* details)
{
    STGMEDIUM medium = {};
    return GetData(format, &medium, details) && medium.tymed == TYMED_HGLOBAL ? Duplicate(medium.hGlobal) : nullptr;
}

} // namespace standin
