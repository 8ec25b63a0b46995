#include <norvane/os/app_association.h>
#include <norvane/os/association.h>

#include "support/desktop.h"
#include "support/helper.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/registry.h"

#include <gmock/gmock.h>

#include <shlwapi.h>

using namespace support;
using testing::ElementsAre;

namespace {

constexpr wchar_t kStartMenu[] = L"Software\\Clients\\StartmenuInternet";

/// Wine refuses to change the default programs, so these are kept in its place, and its dialog is only noted.
class DefaultPrograms : IApplicationAssociationRegistration, IApplicationAssociationRegistrationUI {
public:
    DefaultPrograms() { s_pActive = this; }
    ~DefaultPrograms() { EXPECT_EQ(m_nReferences, 0u); }

    /// By extension or protocol.
    std::map<std::wstring, std::wstring> applications;
    std::wstring refused;
    std::vector<std::wstring> dialogs;

private:
    static HRESULT WINAPI Create(REFCLSID classId, IUnknown*, DWORD, REFIID id, void** out)
    {
        if (classId == CLSID_ApplicationAssociationRegistration && id == IID_IApplicationAssociationRegistration)
            *out = static_cast<IApplicationAssociationRegistration*>(s_pActive);
        else if (classId == CLSID_ApplicationAssociationRegistrationUI &&
                 id == IID_IApplicationAssociationRegistrationUI)
            *out = static_cast<IApplicationAssociationRegistrationUI*>(s_pActive);
        else
            return REGDB_E_CLASSNOTREG;
        s_pActive->AddRef();
        return S_OK;
    }

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }

    STDMETHODIMP QueryCurrentDefault(const wchar_t* query, ASSOCIATIONTYPE, ASSOCIATIONLEVEL, wchar_t** out) override
    {
        return applications.contains(query) ? SHStrDupW(applications[query].c_str(), out) : E_FAIL;
    }

    STDMETHODIMP QueryAppIsDefault(const wchar_t* query, ASSOCIATIONTYPE, ASSOCIATIONLEVEL, const wchar_t* application,
                                   BOOL* out) override
    {
        *out = applications.contains(query) && applications[query] == application;
        return S_OK;
    }

    STDMETHODIMP QueryAppIsDefaultAll(ASSOCIATIONLEVEL level, const wchar_t* application, BOOL* out) override
    {
        return QueryAppIsDefault(L"*", AT_FILEEXTENSION, level, application, out);
    }

    STDMETHODIMP SetAppAsDefault(const wchar_t* application, const wchar_t* query, ASSOCIATIONTYPE type) override
    {
        if (query == refused || (type == AT_FILEEXTENSION) != (*query == L'.'))
            return E_FAIL;
        applications[query] = application;
        return S_OK;
    }

    STDMETHODIMP SetAppAsDefaultAll(const wchar_t* application) override
    {
        return SetAppAsDefault(application, L"*", AT_URLPROTOCOL);
    }

    STDMETHODIMP ClearUserAssociations() override
    {
        applications.clear();
        return S_OK;
    }

    STDMETHODIMP LaunchAdvancedAssociationUI(const wchar_t* application) override
    {
        dialogs.push_back(application);
        return S_OK;
    }

    static inline DefaultPrograms* s_pActive = nullptr;

    ULONG m_nReferences = 0;
    ImportHook m_oHook{"CoCreateInstance", Create};
};

/// A started library with the texts of the registration, and a registry of its own.
struct Machine {
    Machine()
    {
        for (const auto& [key, text] : {std::pair(L"string.Client.ini.AssociationBrisvel1", L"Open in "),
                                        std::pair(L"string.App.ini.AppName", L"Brisvel"),
                                        std::pair(L"string.Client.ini.AssociationBrisvel2", L" (%s)"),
                                        std::pair(L"string.Client.ini.AssociationBrisvelDescription", L"Browser")})
            host.sibling.Properties()->Set(key, text);
    }

    standin::Host host{InstallationRoot()};
    PrivateRegistry user{HKEY_CURRENT_USER};
    PrivateRegistry classes{HKEY_CLASSES_ROOT};
    HelperLog helper;
    const std::wstring program = L'"' + ExecutablePath().native() + L'"';
    const std::string registration =
        "8|Norvane Inc.\tBrisvel\tBrisvel2|" + ExecutablePath().string() + "|Open in Brisvel (%s)|Browser";
};

/// Fails for the command of a verb.
LSTATUS WINAPI WriteAllButCommands(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    const bool isCommand = wcsstr(reinterpret_cast<const wchar_t*>(data), L"%1");
    return isCommand ? ERROR_ACCESS_DENIED : RegSetValueExW(key, name, 0, type, data, size);
}

TEST(AppAssociation, PassesEachQuestionOn)
{
    EXPECT_TRUE(NAppAssociation::IsIntarfaceEnabled());

    DefaultPrograms programs;
    EXPECT_FALSE(NAppAssociation::QueryAppIsDefaultAll(L"App", AL_USER));
    EXPECT_TRUE(NAppAssociation::SetAppAsDefaultAll(L"App"));
    EXPECT_TRUE(NAppAssociation::QueryAppIsDefaultAll(L"App", AL_USER));
    EXPECT_EQ(NAppAssociation::QueryCurrentDefault(L"*", AT_URLPROTOCOL, AL_USER), L"App");
    EXPECT_TRUE(NAppAssociation::ClearUserAssociations());
    EXPECT_EQ(NAppAssociation::QueryCurrentDefault(L"*", AT_URLPROTOCOL, AL_USER), L"");
}

TEST(StartMenu, IsGivenBackOnlyWhileItIsOurs)
{
    const PrivateRegistry user(HKEY_CURRENT_USER);
    EXPECT_FALSE(CAssociation::SetStartMenuInternet(false));

    EXPECT_TRUE(CAssociation::SetStartMenuInternet(true));
    EXPECT_EQ(user.Text(kStartMenu), L"Brisvel.exe");
    EXPECT_TRUE(CAssociation::SetStartMenuInternet(false));
    EXPECT_EQ(user.Text(kStartMenu), L"IEXPLORE.EXE");

    user.Set(kStartMenu, nullptr, L"Other.exe");
    EXPECT_TRUE(CAssociation::SetStartMenuInternet(false));
    EXPECT_EQ(user.Text(kStartMenu), L"Other.exe");
}

TEST(DefaultBrowser, OnWindows7NeedsEveryAssociationAndTheStartMenu)
{
    EXPECT_TRUE(RunOn(L"win7", [] {
        const Machine machine;
        DefaultPrograms programs;
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());

        EXPECT_TRUE(CAssociation::SetAsDefaultBrowser(true, 1033));
        EXPECT_EQ(programs.applications.size(), 8u);
        EXPECT_TRUE(CAssociation::IsDefaultBrowser());

        machine.user.Set(kStartMenu, L"other", L"");
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());
        machine.user.Set(kStartMenu, nullptr, 1);
        EXPECT_TRUE(CAssociation::IsDefaultBrowser());
        machine.user.Set(kStartMenu, nullptr, L"IEXPLORE.EXE");
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());

        EXPECT_TRUE(CAssociation::SetDefaultBrowser(true));
        EXPECT_TRUE(CAssociation::IsDefaultBrowser());
        programs.applications[L"https"] = L"Other";
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());

        EXPECT_TRUE(CAssociation::SetDefaultBrowser(false));
        EXPECT_THAT(programs.applications, testing::Each(testing::Pair(testing::_, L"Internet Explorer")));
        EXPECT_TRUE(programs.dialogs.empty() && machine.helper.Commands().empty());
    }));
}

TEST(DefaultBrowser, ReportsAStartMenuEntryThatCouldNotBeChanged)
{
    EXPECT_TRUE(RunOn(L"win7", [] {
        const Machine machine;
        DefaultPrograms programs;
        const ImportHook refusal(
            "RegSetValueExW", +[](HKEY, const wchar_t*, DWORD, DWORD, const BYTE*, DWORD) WINAPI -> LSTATUS {
                return ERROR_ACCESS_DENIED;
            });
        EXPECT_TRUE(CAssociation::SetDefaultBrowser(false));
        EXPECT_FALSE(CAssociation::SetDefaultBrowser(true));

        machine.user.Set(kStartMenu, nullptr, L"Brisvel.exe");
        EXPECT_FALSE(CAssociation::SetDefaultBrowser(false));
    }));
}

TEST(DefaultBrowser, OnWindows7FallsBackToTheHelperAndThenTheDialog)
{
    EXPECT_TRUE(RunOn(L"win7", [] {
        const Machine machine;
        DefaultPrograms programs;
        programs.refused = L".mht";

        EXPECT_TRUE(CAssociation::SetDefaultBrowser(true));
        EXPECT_EQ(programs.applications.size(), 2u);
        EXPECT_TRUE(programs.dialogs.empty());

        EXPECT_TRUE(CAssociation::SetAsDefaultBrowser(true, 1033));
        EXPECT_TRUE(CAssociation::SetDefaultBrowser(false));
        const ImportHook refusal(
            "ShellExecuteExW", +[](void*) WINAPI -> BOOL { return FALSE; });
        EXPECT_TRUE(CAssociation::SetDefaultBrowser(true));
        EXPECT_THAT(programs.dialogs, ElementsAre(L"Brisvel2", L"Internet Explorer", L"Brisvel2"));
        ASSERT_TRUE(WaitUntil([&] { return machine.helper.Commands().size() >= 2; }));
        EXPECT_THAT(machine.helper.Commands(), ElementsAre(machine.registration, "0||||"));
    }));
}

TEST(DefaultBrowser, OnWindowsXpIsWrittenToTheUsersClasses)
{
    EXPECT_TRUE(RunOn(L"winxp", [] {
        const Machine machine;
        const std::wstring classes = L"Software\\Classes\\";
        machine.classes.Set(L".url", nullptr, L"Other");
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());

        EXPECT_TRUE(CAssociation::SetDefaultBrowser(true));
        EXPECT_TRUE(CAssociation::IsDefaultBrowser());
        for (const wchar_t* const progId :
             {L"htmlfile", L"mhtmlfile", L"InternetShortcut", L"ftp", L"http", L"https"}) {
            const std::wstring key = classes + progId;
            EXPECT_EQ(machine.user.Text(key + L"\\shell"), L"Brisvel2");
            EXPECT_EQ(machine.user.Text(key + L"\\shell\\Brisvel2"), L"Open in Brisvel (%s)");
            EXPECT_EQ(machine.user.Text(key + L"\\shell\\Brisvel2\\command"), machine.program + L" \"%1\"");
            EXPECT_EQ(machine.user.Text(key + L"\\DefaultIcon"), machine.program + L",2");
        }
        EXPECT_EQ(machine.user.Text(classes + L".mhtml"), L"mhtmlfile");
        EXPECT_EQ(machine.classes.Text(L".url"), L"InternetShortcut");
        EXPECT_FALSE(machine.user.Has(classes + L".url") || machine.classes.Has(L".htm"));

        machine.user.Set(classes + L".htm", nullptr, L"Other");
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());

        EXPECT_TRUE(CAssociation::SetDefaultBrowser(false));
        EXPECT_FALSE(machine.user.Has(classes + L"http") || machine.user.Has(classes + L".htm"));

        const std::string removal = "9|Norvane Inc.\tBrisvel\tBrisvel2|||";
        ASSERT_TRUE(WaitUntil([&] { return machine.helper.Commands().size() >= 6; }));
        EXPECT_THAT(machine.helper.Commands(),
                    ElementsAre(removal, "0||||", machine.registration, "0||||", removal, "0||||"));

        const ImportHook refusal("RegSetValueExW", WriteAllButCommands);
        EXPECT_FALSE(CAssociation::SetAsDefaultBrowser(true, 1033));
        EXPECT_NE(machine.user.Text(classes + L"http\\shell"), L"Brisvel2");
    }));
}

TEST(DefaultBrowser, OnWindows98AddsAndRemovesOnlyItsVerb)
{
    EXPECT_TRUE(RunOn(L"win98", [] {
        const Machine machine;
        machine.classes.Set(L"http\\shell\\open", nullptr, L"kept");

        for (const auto& [language, text] :
             {std::pair(1041, L"Brisvel2 で開く(&O)"), std::pair(1033, L"&Open in Brisvel2")}) {
            EXPECT_TRUE(CAssociation::SetAsDefaultBrowser(true, language));
            EXPECT_EQ(machine.classes.Text(L"http\\shell\\Brisvel2"), text);
        }
        EXPECT_TRUE(CAssociation::IsDefaultBrowser());
        EXPECT_FALSE(machine.classes.Has(L"http\\DefaultIcon"));

        machine.classes.Set(L"ftp\\shell", nullptr, L"other");
        EXPECT_FALSE(CAssociation::IsDefaultBrowser());
        EXPECT_TRUE(CAssociation::SetDefaultBrowser(false));
        EXPECT_EQ(machine.classes.Text(L"http\\shell"), L"");
        EXPECT_EQ(machine.classes.Text(L"ftp\\shell"), L"other");
        EXPECT_TRUE(machine.classes.Has(L"http\\shell\\open") && !machine.classes.Has(L"http\\shell\\Brisvel2"));

        const ImportHook refusal("RegSetValueExW", WriteAllButCommands);
        EXPECT_FALSE(CAssociation::SetDefaultBrowser(true));
        EXPECT_FALSE(machine.user.Has(kStartMenu));
    }));
}

} // namespace
