#pragma once

#include <norvane/base/holders.h>
#include <norvane/plugin/search_item.h>

/// How the search words are encoded in a request.
namespace SearchEncode {
enum : unsigned { None = 0, Euc = 0x10, Utf8 = 0x100, Url = 0x1000 };
}

namespace SearchMethod {
enum : unsigned { Get = 0, Post = 1 };
}

/// A web search of the host's search bar. Texts are handed out as copies for the caller to free with NfxFree().
struct NISearchEngine : IDispatch {
    static constexpr GUID kIid = NfxGuid("A2238868-57AD-4DF5-91B4-F9C0A51E382C");

    virtual void GetActionName(wchar_t** out) = 0;
    virtual void GetName(wchar_t** out) = 0;
    virtual void GetRequest(wchar_t** out) = 0;
    /// A SearchEncode.
    virtual unsigned GetEncode() = 0;
    virtual void GetShortcut(wchar_t** out) = 0;
    virtual void GetIcon(wchar_t** out) = 0;
    /// A SearchMethod.
    virtual unsigned GetMethod() = 0;
    /// A SearchItemType.
    virtual unsigned GetItemType() = 0;
    /// With a reference for the caller, or null.
    virtual NISearchItem* GetItem() = 0;
    virtual void GetGuid(wchar_t** out) = 0;
    virtual void GetCategoryGuid(wchar_t** out) = 0;
    virtual bool GetEmbed() = 0;
    virtual bool GetSmartSearchEnabled() = 0;

    virtual void SetActionName(const wchar_t* name) = 0;
    virtual void SetName(const wchar_t* name) = 0;
    virtual void SetRequest(const wchar_t* request) = 0;
    /// An unknown value counts as SearchEncode::None.
    virtual void SetEncode(unsigned encode) = 0;
    virtual void SetShortcut(const wchar_t* shortcut) = 0;
    virtual void SetIcon(const wchar_t* icon) = 0;
    /// An unknown value counts as SearchMethod::Get.
    virtual void SetMethod(unsigned method) = 0;
    /// Takes a reference of its own. It does not release the item held so far: call RemoveItem() first.
    virtual void SetItem(NISearchItem* item) = 0;
    virtual void RemoveItem() = 0;
    virtual void SetGuid(const wchar_t* guid) = 0;
    virtual void SetCategoryGuid(const wchar_t* guid) = 0;
    virtual void SetEmbed(bool embed) = 0;
    virtual void SetSmartSearchEnabled(bool enabled) = 0;
};

struct NISearchEngine2 : NISearchEngine {
    static constexpr GUID kIid = NfxGuid("137C418A-D166-4720-97DB-072A78CB69A9");

    /// Writes nothing when the locale is empty.
    virtual void GetLocale(wchar_t** out) = 0;
    virtual void SetLocale(const wchar_t* locale) = 0;
    virtual bool IsPreInstall() = 0;
    virtual void SetPreInstall(bool preInstall) = 0;
    virtual void GetModuleData(wchar_t** out) = 0;
    virtual void SetModuleData(const wchar_t* data) = 0;
};

/// The operations of NISearchEngine, behind either engine interface. A copy shares the item, with a reference of its
/// own.
template <class Interface>
class NORVANE_API NSearchEngineBase : public NDualBase<Interface, NISearchEngine::kIid> {
public:
    void GetActionName(wchar_t** out) override;
    void GetName(wchar_t** out) override;
    void GetRequest(wchar_t** out) override;
    unsigned GetEncode() override;
    void GetShortcut(wchar_t** out) override;
    void GetIcon(wchar_t** out) override;
    unsigned GetMethod() override;
    unsigned GetItemType() override;
    NISearchItem* GetItem() override;
    void GetGuid(wchar_t** out) override;
    void GetCategoryGuid(wchar_t** out) override;
    bool GetEmbed() override;
    bool GetSmartSearchEnabled() override;

    void SetActionName(const wchar_t* name) override;
    void SetName(const wchar_t* name) override;
    void SetRequest(const wchar_t* request) override;
    void SetEncode(unsigned encode) override;
    void SetShortcut(const wchar_t* shortcut) override;
    void SetIcon(const wchar_t* icon) override;
    void SetMethod(unsigned method) override;
    void SetItem(NISearchItem* item) override;
    void RemoveItem() override;
    void SetGuid(const wchar_t* guid) override;
    void SetCategoryGuid(const wchar_t* guid) override;
    void SetEmbed(bool embed) override;
    void SetSmartSearchEnabled(bool enabled) override;

protected:
    NString m_strActionName;
    NString m_strName;
    NString m_strRequest;
    /// "EUC", "UTF8", "URL_ENCODE" or "NONE"; letter case counts.
    NString m_strEncode;
    NString m_strShortcut;
    NString m_strIcon;
    /// "POST" or "GET", in any letter case.
    NString m_strMethod;
    NComPtr<NISearchItem> m_pItem;
    NString m_strGuid;
    NString m_strCategoryGuid;
    bool m_bEmbed = false;
    bool m_bSmartSearchEnabled = true;
};

class NORVANE_API NSearchEngine : public NSearchEngineBase<NISearchEngine> {
public:
    /// A new empty record with one reference, or null.
    static NISearchEngine* CreateInstance();

protected:
    NSearchEngine();
};

class NORVANE_API NSearchEngine2 : public NSearchEngineBase<NISearchEngine2> {
public:
    /// A new empty record with one reference, or null.
    static NSearchEngine2* CreateInstance();

    void GetLocale(wchar_t** out) override;
    void SetLocale(const wchar_t* locale) override;
    bool IsPreInstall() override;
    void SetPreInstall(bool preInstall) override;
    void GetModuleData(wchar_t** out) override;
    void SetModuleData(const wchar_t* data) override;

protected:
    NSearchEngine2();

    NString m_strLocale;
    bool m_bPreInstall = false;
    NString m_strModuleData;
};
