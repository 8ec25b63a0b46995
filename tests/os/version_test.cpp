/*
 * Checks what the NMisc functions report about the Windows version, the Internet Explorer version
 * and the language. The version tests hand their bodies to Installation().Run or RunOn, so the
 * expectations inside those lambdas hold for the system posed there. The Language tests run with a
 * test host, whose options can override the language; the Japanese test has none and sees only the
 * system's settings.
 */
#include <norvane/os/misc.h>

#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/registry.h"

using namespace support;

namespace {

constexpr wchar_t kEngineKey[] = L"SOFTWARE\\Microsoft\\Internet Explorer";

/// The comparisons that hold between this Windows and a version.
std::string WindowsAgainst(unsigned major, unsigned minor)
{
    // The string constructor takes a count and a character, so true gives one copy and false none.
    // On 6.1, comparing with 6.0 gives ">".
    return std::string(NMisc::IsWinVerLower(major, minor), '<') + std::string(NMisc::IsWinVerEqual(major, minor), '=') +
           std::string(NMisc::IsWinVerUpper(major, minor), '>');
}

TEST(Versions, OnWindows7)
{
    // The prefix is Windows 7 as it stands; told to pose as that, Wine reports the server of the same version.
    EXPECT_TRUE(Installation().Run([] {
        EXPECT_TRUE(NMisc::IsWinNT() && !NMisc::IsWin9X() && NMisc::MiscIsHigherWindowsXP());
        // One character for each comparison, in order: above 5.2 and 6.0, equal to 6.1, below 7.0.
        // A second relation holding at once would lengthen the text and fail.
        EXPECT_EQ(WindowsAgainst(5, 2) + WindowsAgainst(6, 0) + WindowsAgainst(6, 1) + WindowsAgainst(7, 0), ">>=<");
        const std::wstring name = NMisc::GetOSLongName().c_str();
        EXPECT_TRUE(name.starts_with(L"Windows 7 ") && name.ends_with(L" Service Pack 1 (build 7601)"))
            << testing::PrintToString(name);

        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        // Both start at 1, so the zeros expected below must have been written by GetIEVer.
        unsigned major = 1, minor = 1;
        EXPECT_TRUE(NMisc::GetIEVer(major, minor, false));
        EXPECT_EQ(std::pair(major, minor), std::pair(0u, 0u));

        machine.Set(kEngineKey, L"Version", L"9.11.9600");
        machine.Set(kEngineKey, L"svcVersion", L"11.0.9600");
        // svcVersion wins over Version here: the answer is 11.0, not 9.11.
        EXPECT_TRUE(NMisc::IsIEVerEqual(11, 0) && NMisc::IsIEVerUpper(9, 9) && NMisc::IsIEVerLower(11, 1));
        EXPECT_FALSE(NMisc::IsIEVerUpper(11, 0) || NMisc::IsIEVerLower(11, 0));

        // A version once found is kept, so changing the value has no effect. The earlier 0.0 was
        // not kept, or 11.0 would never have been seen.
        machine.Set(kEngineKey, L"svcVersion", L"12.0");
        EXPECT_EQ(NMisc::GetIEVerString(), L"11.0.9600");
    }));
}

TEST(Versions, OnWindowsXp)
{
    EXPECT_TRUE(RunOn(L"winxp", [] {
        EXPECT_TRUE(NMisc::IsWinNT() && NMisc::MiscIsHigherWindowsXP());
        EXPECT_EQ(WindowsAgainst(5, 0) + WindowsAgainst(5, 1) + WindowsAgainst(6, 0), ">=<");
        EXPECT_EQ(NMisc::GetOSLongName(), L"Windows XP Professional Service Pack 3 (build 2600)");

        const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
        machine.Set(kEngineKey, L"Version", L"9.11.9600");
        machine.Set(kEngineKey, L"svcVersion", L"11.0.9600");
        // The same two values give 9.1 on this system: svcVersion does not count, and the minor
        // version of "9.11.9600" is 1.
        EXPECT_TRUE(NMisc::IsIEVerEqual(9, 1));
    }));
}

TEST(Versions, OnWindows98)
{
    EXPECT_TRUE(RunOn(L"win98", [] {
        EXPECT_TRUE(NMisc::IsWin9X() && !NMisc::IsWinNT() && !NMisc::MiscIsHigherWindowsXP());
        // No comparison holds on this system, not even equality with 4.10.
        EXPECT_EQ(WindowsAgainst(4, 0) + WindowsAgainst(4, 10) + WindowsAgainst(6, 0), "");
        EXPECT_EQ(NMisc::GetOSLongName(), L"Windows 98 SE (4.10.2222)  A ");
    }));
}

using Language = HostTest;

TEST_F(Language, IsTheHostsChoiceOrElseThePrimaryLanguageOfWindows)
{
    EXPECT_EQ(NMisc::GetLocaleString(), L"en-US");
    EXPECT_EQ(NMisc::GetLangID(), LANG_ENGLISH);
    // Only the low 16 bits of the option count, so the added 0x10000 disappears and 1041 remains.
    host.options.values[HostOption::Language] = 0x10000 + 1041;
    EXPECT_EQ(NMisc::GetLangID(), 1041);
}

TEST_F(Language, FolderFollowsThePrimaryLanguageOfTheUserOrElseTheSystem)
{
    // Static, because a lambda that becomes a plain function pointer cannot capture a local
    // variable.
    static LANGID user;
    const ImportHook hook(
        "GetUserDefaultLangID", +[]() WINAPI { return user; });

    // 1028 is 0x404, whose low ten bits are 4, the primary language it shares with 2052 (0x804).
    // The other two users end at English.
    const struct {
        LANGID user, id;
        const wchar_t* folder;
    } cases[] = {{1028, 2052, L"simplified_chinese"}, {1031, 1033, L"english"}, {0x400, 1033, L"english"}};
    for (const auto& row : cases) {
        user = row.user;
        WORD id = 0;
        EXPECT_EQ(NMisc::GetUserLangFolder(&id), row.folder);
        EXPECT_EQ(id, row.id);
    }
}

TEST_F(Language, SystemMessagesKeepTheirInserts)
{
    // The system's text names the file as %1. It must come through unexpanded, as the caller
    // passes nothing to insert.
    EXPECT_TRUE(wcsstr(NMisc::GetFormatMessage(ERROR_BAD_EXE_FORMAT, 1033).c_str(), L"%1"));
    EXPECT_EQ(NMisc::GetFormatMessage(0x2FFFFFFF, 1033), L"");
}

TEST(JapaneseWindows, IsRecognisedByEveryLanguageQuestion)
{
    // 1041 is 0x411: primary language 0x11 in the low ten bits, sublanguage 1 above them.
    EXPECT_EQ(NMisc::GetOSLocaleLangID(), 1041u);
    EXPECT_EQ(NMisc::GetLocaleString(), L"ja-JP");
    EXPECT_EQ(NMisc::GetDefaultLangID(), 1041);
    EXPECT_EQ(NMisc::GetDefaultSubLangID(), SUBLANG_JAPANESE_JAPAN);
    EXPECT_EQ(NMisc::GetDefaultSortID(), SORT_DEFAULT);
    EXPECT_EQ(NMisc::GetLangID(), LANG_JAPANESE);
    EXPECT_EQ(NMisc::GetUserLangFolder(nullptr), L"japanese");
}

} // namespace
