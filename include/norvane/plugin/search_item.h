#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/text/string.h>

#include <utility>
#include <vector>

// The extra input that a search engine takes. Texts are handed out as copies for the caller to free with NfxFree();
// for an index past the end nothing is written.

namespace SearchItemType {
enum : unsigned { None = 0, Combo = 0x10, List = 0x100 };
}

struct NISearchItem : virtual IUnknown {
    static constexpr GUID kIid = NfxGuid("2CCFF971-9EB1-4165-864C-7A7EFF443F49");

    // Those of IDispatch, which cannot be the base because it does not share its IUnknown.
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) = 0;

    /// A SearchItemType.
    virtual unsigned GetItemType() = 0;
};

/// A description and the choices under it.
struct NISearchItemCombo : NISearchItem {
    static constexpr GUID kIid = NfxGuid("97C7DE1E-AF88-4A50-B89A-8F4BFA48CC50");

    virtual void GetDescription(wchar_t** out) = 0;
    virtual unsigned GetItemCount() = 0;
    virtual void GetItem(unsigned index, wchar_t** out) = 0;
    virtual void SetDescription(const wchar_t* description) = 0;
    virtual void AddItem(const wchar_t* text) = 0;
};

/// Pairs of a name and a value.
struct NISearchItemList : NISearchItem {
    static constexpr GUID kIid = NfxGuid("5987D795-B93A-4691-911F-B046891398A1");

    virtual unsigned GetItemCount() = 0;
    /// The name.
    virtual void GetItem(unsigned index, wchar_t** out) = 0;
    virtual void GetItemValue(unsigned index, wchar_t** out) = 0;
    virtual void AddItem(const wchar_t* name, const wchar_t* value) = 0;
};

class NORVANE_API NSearchItemCombo : public NDualBase<NISearchItemCombo, NISearchItem::kIid> {
public:
    /// A new empty record with one reference, or null.
    static NISearchItemCombo* CreateInstance();

    NSearchItemCombo(const NSearchItemCombo& other);
    NSearchItemCombo& operator=(const NSearchItemCombo& other);
    ~NSearchItemCombo() override;

    unsigned GetItemType() override;
    void GetDescription(wchar_t** out) override;
    unsigned GetItemCount() override;
    void GetItem(unsigned index, wchar_t** out) override;
    void SetDescription(const wchar_t* description) override;
    void AddItem(const wchar_t* text) override;

protected:
    NSearchItemCombo();

private:
    NString m_strDescription;
    std::vector<NString> m_vecChoices;
};

class NORVANE_API NSearchItemList : public NDualBase<NISearchItemList, NISearchItem::kIid> {
public:
    /// A new empty record with one reference, or null.
    static NISearchItemList* CreateInstance();

    NSearchItemList(const NSearchItemList& other);
    NSearchItemList& operator=(const NSearchItemList& other);
    ~NSearchItemList() override;

    unsigned GetItemType() override;
    unsigned GetItemCount() override;
    void GetItem(unsigned index, wchar_t** out) override;
    void GetItemValue(unsigned index, wchar_t** out) override;
    void AddItem(const wchar_t* name, const wchar_t* value) override;

protected:
    NSearchItemList();

private:
    std::vector<std::pair<NString, NString>> m_vecPairs;
};
