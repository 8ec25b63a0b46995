#include <norvane/base/guid.h>
#include <norvane/os/property_store_manager.h>

#include "support/import_hook.h"
#include "support/installation.h"

#include <shlwapi.h>

using namespace support;

namespace {

using Properties = NPropertyStoreManager;

constexpr PROPERTYKEY kTitle{NfxGuid("F29F85E0-4FF9-1068-AB91-08002B27B3D9"), 2};

TEST(PropertyStore, IsNotImplementedWithoutThePropertySystem)
{
    Installation installation;
    installation.HideLibrary(L"propsys");
    EXPECT_TRUE(installation.Run([] {
        PROPVARIANT value{};
        PROPERTYKEY key;
        wchar_t* text = nullptr;
        const std::function<HRESULT()> calls[] = {
            [&] { return Properties::SetPropertyValue(L"C:\\", L"a", kTitle); },
            [&] { return Properties::CoerceToCanonicalValue(kTitle, &value); },
            [&] { return Properties::FormatForDisplayAlloc(kTitle, value, PDFF_DEFAULT, &text); },
            [&] { return Properties::GetPropertyKeyFromName(L"System.Title", &key); },
        };
        for (const auto& call : calls) {
            SetLastError(0);
            const HRESULT result = call();
            EXPECT_EQ(GetLastError(), 0xE0000001);
            EXPECT_EQ(result, E_NOTIMPL);
        }
    }));
}

/// Wine keeps no properties for files, so this is the store of "C:\a.doc". It holds one text.
struct TextStore : IPropertyStore {
    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP GetCount(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }

    STDMETHODIMP GetValue(const PROPERTYKEY&, PROPVARIANT* value) override
    {
        value->vt = VT_LPWSTR;
        return SHStrDupW(committed.c_str(), &value->pwszVal);
    }

    STDMETHODIMP SetValue(const PROPERTYKEY&, const PROPVARIANT& value) override
    {
        pending = value.pwszVal;
        return flags == GPS_READWRITE && value.vt == VT_LPWSTR && pending != L"refused" ? S_OK : STG_E_ACCESSDENIED;
    }

    STDMETHODIMP Commit() override
    {
        committed = pending;
        return S_OK;
    }

    ULONG references = 0;
    GETPROPERTYSTOREFLAGS flags = GPS_DEFAULT;
    std::wstring pending, committed;
} s_oStore;

HRESULT WINAPI OpenStore(const wchar_t* path, IBindCtx*, GETPROPERTYSTOREFLAGS flags, const GUID&, void** out)
{
    if (path != std::wstring(L"C:\\a.doc"))
        return STG_E_FILENOTFOUND;
    s_oStore.flags = flags;
    s_oStore.AddRef();
    *out = &s_oStore;
    return S_OK;
}

HRESULT WINAPI Display(const PROPERTYKEY&, const PROPVARIANT& value, PROPDESC_FORMAT_FLAGS, wchar_t** text)
{
    return SHStrDupW(value.pwszVal, text);
}

void* WINAPI FindPropertyEntry(HMODULE, const char* name)
{
    const std::map<std::string, void*> entries = {
        {"SHGetPropertyStoreFromParsingName", reinterpret_cast<void*>(OpenStore)},
        {"PSFormatForDisplayAlloc", reinterpret_cast<void*>(Display)}};
    return entries.at(name);
}

TEST(PropertyStore, CommitsATextAndComparesItExactly)
{
    EXPECT_TRUE(Installation().Run([] {
        const ImportHook hook("GetProcAddress", FindPropertyEntry);
        SetEnvironmentVariableW(L"NAME", L"a");
        const wchar_t* const path = L"C:\\%NAME%.doc";

        EXPECT_EQ(Properties::SetPropertyValue(path, L"Title", kTitle), S_OK);
        EXPECT_EQ(Properties::SetPropertyValue(path, L"refused", kTitle), STG_E_ACCESSDENIED);
        EXPECT_EQ(Properties::IsPropertyValue(path, L"Title", kTitle), 1);
        EXPECT_EQ(Properties::IsPropertyValue(path, L"title", kTitle), 0);
        EXPECT_EQ(Properties::IsPropertyValue(L"C:\\missing.doc", L"Title", kTitle), 0);
        EXPECT_EQ(s_oStore.references, 0u);

        EXPECT_EQ(Properties::SetPropertyValue(nullptr, L"a", kTitle), E_INVALIDARG);
        EXPECT_EQ(Properties::SetPropertyValue(path, nullptr, kTitle), E_INVALIDARG);
        SetEnvironmentVariableW(L"NAME", std::wstring(MAX_PATH, L'a').c_str());
        EXPECT_EQ(Properties::SetPropertyValue(path, L"a", kTitle), E_FAIL);
    }));
}

} // namespace
