#include <norvane/base/holders.h>
#include <norvane/os/internet_option.h>
#include <norvane/os/misc.h>
#include <norvane/os/shell_file.h>

#include "shell_folders.h"
#include "support/desktop.h"
#include "support/host_test.h"
#include "support/registry.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

namespace {

class Shortcuts : public HostTest {
protected:
    static bool Link(const fs::path& link, const fs::path& target)
    {
        return NShellFile::CreateShortCutFile(link.c_str(), target.c_str(), nullptr, nullptr, nullptr, nullptr, 0,
                                              SW_SHOWNORMAL);
    }

    /// The description, the arguments, the working folder, the icon and the show command.
    static std::vector<std::wstring> DetailsOf(const fs::path& file)
    {
        NComPtr<IShellLinkW> link;
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                         link.ReleaseAndGetVoidAddress());
        NfxQueryInterface<IPersistFile>(link.Get(), IID_IPersistFile)->Load(file.c_str(), STGM_READ);

        wchar_t texts[4][MAX_PATH] = {};
        int icon = 0;
        link->GetDescription(texts[0], MAX_PATH);
        link->GetArguments(texts[1], MAX_PATH);
        link->GetWorkingDirectory(texts[2], MAX_PATH);
        link->GetIconLocation(texts[3], MAX_PATH, &icon);

        // Wine's shell writes the show command but does not read it.
        constexpr size_t kShowCommandOffset = 60;
        const int show = ReadBytes(file).at(kShowCommandOffset);
        return {texts[0], texts[1], texts[2], texts[3], std::to_wstring(icon), std::to_wstring(show)};
    }

    PrivateShellFolders shell;
};

TEST_F(Shortcuts, KeepAllTheyAreGiven)
{
    const fs::path link = root / L"a.lnk", target = WriteBytes(root / L"target.exe", "");
    ASSERT_TRUE(NShellFile::CreateShortCutFile(link.c_str(), target.c_str(), L"説明", L"-x", L"C:\\w", L"C:\\i.ico", 2,
                                               SW_MAXIMIZE));
    EXPECT_EQ(NShellFile::GetShortcutTarget(link.c_str()), target.c_str());
    EXPECT_THAT(DetailsOf(link), ElementsAre(L"説明", L"-x", L"C:\\w", L"C:\\i.ico", L"2", L"3"));

    EXPECT_FALSE(Link(root / L"missing/a.lnk", target));
    EXPECT_EQ(NShellFile::GetShortcutTarget(WriteBytes(link, "damaged").c_str()), L"");
}

TEST_F(Shortcuts, ToAnAddressGetASafeNameAndTheirFolder)
{
    constexpr wchar_t kAddress[] = L"http://site.example/a?b=c";
    ASSERT_TRUE(NMisc::CreateInternetShortcutFile((root / L"new/deep/what?.URL").c_str(), kAddress));
    const fs::path file = root / L"new/deep/what-.URL";
    EXPECT_EQ(NMisc::GetInternetShortcutUrl(file.c_str()), kAddress);

    fs::rename(file, root / L"a.lnk");
    EXPECT_EQ(NMisc::GetInternetShortcutUrl((root / L"a.lnk").c_str()), L"");
    EXPECT_EQ(NMisc::GetInternetShortcutUrl(file.c_str()), L"");

    EXPECT_FALSE(NMisc::CreateInternetShortcutFile(file.c_str(), nullptr));
    EXPECT_FALSE(NMisc::CreateInternetShortcutFile(file.c_str(), L"http://site.example/\r\nIconFile=x"));
    EXPECT_FALSE(NMisc::CreateInternetShortcutFile((root / std::wstring(240, L'a') / L"b.url").c_str(), kAddress));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Shortcuts, StartTheHostAtLogon)
{
    host.sibling.Properties()->Set(L"string.StdActions.ini.Comment", L"Browser");
    const fs::path link = shell[CSIDL_STARTUP] / L"a.lnk";
    const fs::path program = WriteBytes(host.folders[HostFolder::Program] / ExecutablePath().filename(), "");
    EXPECT_FALSE(NMisc::IsRegisterStartup(L"a.lnk") || NMisc::IsRegisterStartup(L""));

    NMisc::RegisterStartup(L"a.lnk", L"/quiet");
    EXPECT_TRUE(NMisc::IsRegisterStartup(L"a.lnk"));
    EXPECT_EQ(NShellFile::GetShortcutTarget(link.c_str()), program.c_str());
    EXPECT_THAT(DetailsOf(link), ElementsAre(L"Browser", L"/quiet", L"", L"", L"0", L"1"));

    NMisc::UnRegisterStartup(L"a.lnk");
    EXPECT_FALSE(fs::exists(link));
}

TEST_F(Shortcuts, OnTheDesktopAndInQuickLaunchAreHiddenOnlyWhileTheyAreOurs)
{
    const fs::path desktop = shell[CSIDL_DESKTOPDIRECTORY] / L"Brisvel.lnk";
    const fs::path quickLaunch = shell[CSIDL_APPDATA] / L"Microsoft\\Internet Explorer\\Quick Launch\\Brisvel.lnk";
    fs::create_directories(quickLaunch.parent_path());
    const auto shown = [&] { return std::pair(fs::exists(desktop), fs::exists(quickLaunch)); };

    NMisc::SetupShowIcons(true, false);
    EXPECT_EQ(shown(), std::pair(true, false));
    NMisc::SetupShowIcons(false, true);
    NMisc::SetupHideIcons(true, false);
    EXPECT_EQ(shown(), std::pair(false, true));

    ASSERT_TRUE(Link(desktop, WriteBytes(root / L"other.exe", "")));
    NMisc::SetupHideIcons(true, true);
    EXPECT_EQ(shown(), std::pair(true, false));
}

TEST(Launching, RunsOnlyWhatIsInTheNamedFolder)
{
    const TempFolder folder;
    const auto run = [&](auto execute) {
        return execute(nullptr, L"open", L"cmd.exe", L"/c mkdir made", folder.Path().c_str(), SW_HIDE);
    };
    EXPECT_FALSE(run(NMisc::ShellExecuteWindowsDirectory));
    EXPECT_TRUE(run(NMisc::ShellExecuteSystemDirectory));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder / L"made"); }));
}

class Browsers : public testing::Test {
protected:
    Browsers() { launched.clear(); }

    /// Notes "file|parameters", and fails for a file that is called broken.
    static HINSTANCE WINAPI Launch(HWND, const wchar_t*, const wchar_t* file, const wchar_t* parameters, const wchar_t*,
                                   int)
    {
        launched.push_back(std::wstring(file) + L'|' + parameters);
        return reinterpret_cast<HINSTANCE>(wcsstr(file, L"broken") ? 32 : 33);
    }

    static inline std::vector<std::wstring> launched;
    ImportHook hook{"ShellExecuteW", Launch};
};

TEST_F(Browsers, ExplorerComesFromTheWindowsFolder)
{
    EXPECT_TRUE(NMisc::OpenExplorer(nullptr, L"/e", nullptr));
    EXPECT_THAT(launched, ElementsAre(L"C:\\windows\\explorer.exe|/e"));
}

TEST_F(Browsers, InternetExplorerGetsTheAddressAsOneArgument)
{
    const PrivateShellFolders shell;
    const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
    const std::wstring key = L"SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command";
    EXPECT_FALSE(NMisc::OpenIE(L"a"));

    machine.Set(key, nullptr, L"\"C:\\IE\\iexplore.exe\" %1");
    EXPECT_TRUE(NMisc::OpenIE(L"a\" -k \"b"));

    const std::wstring installed = WriteBytes(shell[CSIDL_PROGRAM_FILES] / L"Internet Explorer\\iexplore.exe", "");
    machine.Set(key, nullptr, L"broken");
    EXPECT_TRUE(NMisc::OpenIE(L"a"));
    EXPECT_THAT(launched,
                ElementsAre(L"\"C:\\IE\\iexplore.exe\" |\"a%22 -k %22b\"", L"broken|\"a\"", installed + L"|\"a\""));
}

TEST(ScriptDebugger, IsSwitchedOnlyWhereTheEngineHasOptions)
{
    const TestWindow window;
    const PrivateRegistry user(HKEY_CURRENT_USER);
    const std::wstring key = L"Software\\Microsoft\\Internet Explorer\\Main";
    EXPECT_FALSE(NInternetOption::DisableScriptDebuggingOther(true) ||
                 NInternetOption::IsDisableScriptDebuggingOther());

    user.Set(key, L"Disable Script Debugger", L"YES");
    EXPECT_TRUE(NInternetOption::IsDisableScriptDebuggingOther());
    for (const bool disable : {false, true}) {
        EXPECT_TRUE(NInternetOption::DisableScriptDebuggingOther(disable));
        EXPECT_EQ(user.Text(key, L"Disable Script Debugger"), disable ? L"yes" : L"no");
        EXPECT_EQ(NInternetOption::IsDisableScriptDebuggingOther(), disable);
    }
    EXPECT_GE(window.Received(WM_SETTINGCHANGE).size(), 2u);
}

} // namespace
