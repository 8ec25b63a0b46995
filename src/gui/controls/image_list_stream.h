#pragma once

#include "base/no_throw.h"

#include <objidl.h>

#include <string>

namespace norvane {

/// As much of a stream as an image list needs to write or read itself, over bytes in memory. It lives on the stack of
/// the call that uses it.
class NImageListStream final : public IStream {
public:
    explicit NImageListStream(std::string bytes = {}) : m_strBytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_strBytes; }

    /// Whether a read or a write fell short. The common control does not notice every time.
    bool HasFailed() const { return m_bFailed; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id != IID_IUnknown && id != IID_ISequentialStream && id != IID_IStream) {
            *out = nullptr;
            return E_NOTIMPL;
        }
        *out = this;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_nReferences; }

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override
    {
        const size_t done = m_strBytes.copy(static_cast<char*>(buffer), count, m_nPosition);
        m_nPosition += done;
        return Report(done, count, read, STG_E_READFAULT);
    }

    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override
    {
        const ULONG done = NoThrow([&] {
            m_strBytes.append(static_cast<const char*>(buffer), count);
            return count;
        });
        return Report(done, count, written, STG_E_WRITEFAULT);
    }

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return S_OK; }

private:
    HRESULT Report(ULONG done, ULONG wanted, ULONG* out, HRESULT failure)
    {
        if (out)
            *out = done;
        if (done == wanted)
            return S_OK;
        m_bFailed = true;
        return failure;
    }

    std::string m_strBytes;
    size_t m_nPosition = 0;
    ULONG m_nReferences = 1;
    bool m_bFailed = false;
};

} // namespace norvane
