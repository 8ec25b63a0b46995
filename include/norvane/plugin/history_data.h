#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/text/string.h>

/// A page that the user has visited. Texts are handed out as copies for the caller to free with NfxFree().
struct NIHistoryData : virtual IUnknown {
    static constexpr GUID kIid = NfxGuid("5A87E0C5-67DA-47ED-BDCA-2221F59E7476");

    virtual void GetTitle(wchar_t** out) = 0;
    virtual void GetUri(wchar_t** out) = 0;
    virtual unsigned GetVisit() = 0;
    virtual bool HasCache() = 0;

    // Those of IDispatch, but last and in another order.
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) = 0;
};

class NORVANE_API NHistoryData : public NDualBase<NIHistoryData> {
public:
    /// A new record with one reference, or null. `flag` is only kept, for a derived class to read.
    static NIHistoryData* CreateInstance(const wchar_t* title, const wchar_t* uri, unsigned visit, bool flag);

    /// GetUri() stands in for an empty title.
    void GetTitle(wchar_t** out) override;
    /// "about:blank" stands in for an empty address.
    void GetUri(wchar_t** out) override;
    unsigned GetVisit() override;
    /// Always false.
    bool HasCache() override;

protected:
    NHistoryData(const wchar_t* title, const wchar_t* uri, unsigned visit, bool flag);

    NString m_strTitle;
    NString m_strUri;
    unsigned m_nVisit;
    bool m_bFlag;
};
