#include <norvane/os/helper_link.h>
#include <norvane/os/helper_session.h>

#include "support/desktop.h"
#include "support/helper.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <shellapi.h>

#include <thread>

using namespace support;
using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Le;

namespace {

/// The shared block as a helper sees it; null when there is none.
std::shared_ptr<NVeBlock> OpenBlock()
{
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"NORVANE_BRISVEL_VE");
    if (!mapping)
        return nullptr;
    return {static_cast<NVeBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 206812)), [mapping](NVeBlock* block) {
                UnmapViewOfFile(block);
                CloseHandle(mapping);
            }};
}

/// Starts a helper that ends at once, as one does that hands over to a copy of itself, is refused its rights or
/// crashes, and answers once it has ended.
BOOL WINAPI StartShortLivedHelper(SHELLEXECUTEINFOW* request)
{
    request->lpParameters = L"wrong";
    const BOOL started = ShellExecuteExW(request);
    if (started && request->hProcess)
        WaitForSingleObject(request->hProcess, INFINITE);
    return started;
}

/// Starts `program` as a copy with raised rights that waits at its prompt, until this process ends.
void StartWaitingCopy(const fs::path& program)
{
    std::wstring command = L'"' + program.native() + L"\" Ve.exe Waiting";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

/// Starts a helper that hands over to a copy of itself: the process that was started ends at once, and the copy waits.
BOOL WINAPI StartHelperThatHandsOver(SHELLEXECUTEINFOW* request)
{
    StartWaitingCopy(request->lpFile);
    return StartShortLivedHelper(request);
}

/// The library's clock, which moves only by `step` at each reading and when a test moves it.
class Clock {
public:
    static constexpr DWORD kMinute = 60'000;

    explicit Clock(DWORD step = 0)
    {
        s_nStep = step;
        s_nReadings = 0;
    }

    static DWORD Now() { return s_nNow; }
    static void Advance(DWORD time) { s_nNow += time; }
    /// How often the library has read it.
    static int Readings() { return s_nReadings; }

private:
    static DWORD WINAPI Read()
    {
        ++s_nReadings;
        return s_nNow += s_nStep;
    }

    static inline std::atomic<DWORD> s_nNow = 1'000'000;
    static inline std::atomic<DWORD> s_nStep = 0;
    static inline std::atomic<int> s_nReadings = 0;
    ImportHook m_oHook{"GetTickCount", Read};
};

class Helper : public testing::Test {
protected:
    /// The next test's helper must not meet this one's.
    ~Helper() override
    {
        EXPECT_TRUE(WaitUntil([] { return !OpenBlock(); }));
    }

    Installation installation;
};

TEST_F(Helper, DoesFileIniAndPluginWork)
{
    fs::copy_file(ExecutablePath().replace_filename(L"Sample.fx"), installation.Bin() / L"Sample.fx");
    EXPECT_TRUE(installation.Run([] {
        const fs::path root = InstallationRoot(), folder = root / L"フォルダ", ini = root / L"a.ini";
        const fs::path source = WriteBytes(root / L"source", "content"), plugin = root / L"bin\\Sample.fx";

        NVeSession helper;
        ASSERT_TRUE(NVeSession::EnsureInstance());
        helper.CreateDirectoryW(folder.c_str());
        helper.CopyFileW(source.c_str(), (folder / L"copy").c_str());
        helper.MoveFileW((folder / L"copy").c_str(), (root / L"moved").c_str());
        helper.DeleteFileW(source.c_str());
        helper.RemoveDirectoryW(folder.c_str());
        helper.WritePrivateProfileStringW(L"General", L"Style", L"x", ini.c_str());
        helper.WritePrivateProfileStringW(L"General", L"Gone", L"y", ini.c_str());
        helper.WritePrivateProfileStringNULL(L"General", L"Gone", ini.c_str());
        helper.DoPostInstall(plugin.c_str(), L"host", root.c_str());
        EXPECT_TRUE(helper.Join());

        EXPECT_EQ(ReadBytes(root / L"moved"), "content");
        EXPECT_FALSE(fs::exists(source) || fs::exists(folder));
        EXPECT_EQ(ReadBytes(ini), "[General]\r\nStyle=x\r\n");
        EXPECT_TRUE(fs::exists(root / L"Sample.txt"));

        helper.DoPreUninstall(plugin.c_str(), L"host", root.c_str());
        EXPECT_TRUE(helper.Join());
        EXPECT_FALSE(fs::exists(root / L"Sample.txt"));
    }));
}

TEST_F(Helper, GetsEachCommandWithItsValueAndTexts)
{
    EXPECT_TRUE(installation.Run([] {
        const HelperLog log;
        const std::wstring tooLong(300, L'x');
        {
            NVeSession helper;
            ASSERT_TRUE(NVeSession::EnsureInstance());
            helper.CopyFileW(L"?a", L"?b");
            helper.MoveFileW(L"?a", L"?b");
            helper.DeleteFileW(L"?a");
            helper.CreateDirectoryW(L"?a");
            helper.RemoveDirectoryW(L"?a");
            helper.WritePrivateProfileStringW(L"section", L"key", L"value", L"?:\\file");
            helper.WritePrivateProfileStringNULL(L"section", L"key", L"?:\\file");
            helper.RegisterProgID(L"c", L"p", L"a", L"program", L"menu");
            helper.RegisterProgIDEx(tooLong.c_str(), nullptr, L"a", tooLong.c_str(), tooLong.c_str(), L"text");
            helper.UnRegisterProgID(L"first", L"second");
            helper.UnRegisterProgIDEx(L"c", L"p", L"a");
            EXPECT_TRUE(helper.UpgradeVista());
            helper.RegisterAPI(L"api");
            helper.UnRegisterAPI();
            helper.DoPostInstall(L"?a", L"b", L"c");
            helper.DoPreUninstall(L"?a", L"b", L"c");
        }
        ASSERT_TRUE(WaitUntil([] { return !OpenBlock(); }));

        const std::string cut =
            "8|" + std::string(31, 'x') + "\t\ta|" + std::string(259, 'x') + '|' + std::string(255, 'x') + "|text";
        EXPECT_THAT(log.Commands(), ElementsAre("1|?a|?b||", "2|?a|?b||", "3|?a|||", "4|?a|||", "5|?a|||",
                                                "6|?:\\file|value|section|key", "7|?:\\file||section|key",
                                                "8|c\tp\ta|program|menu|", cut, "8|||first|second", "9|c\tp\ta|||",
                                                "10||||", "11|api|||", "12||||", "13|?a|b|c|", "14|?a|b|c|", "0||||"));
    }));
}

TEST_F(Helper, GetsMoreCommandsThanTheBlockHoldsInOrder)
{
    EXPECT_TRUE(installation.Run([] {
        const HelperLog log;
        NKaVe* const helper = NKaVe::GetInstance();
        ASSERT_TRUE(helper);

        std::vector<std::string> expected;
        for (int i = 0; i < 201; ++i) {
            helper->RegisterAPI(std::to_wstring(i).c_str());
            expected.push_back("11|" + std::to_string(i) + "|||");
        }
        EXPECT_TRUE(helper->Join());
        EXPECT_EQ(log.Commands(), expected);
        EXPECT_EQ(+OpenBlock()->produced, 1u);
        EXPECT_STREQ(OpenBlock()->entries[0].a, L"200");

        NKaVe::DeleteInstance();
        EXPECT_EQ(NKaVe::m_oInstance, nullptr);
    }));
}

TEST_F(Helper, IsNeverSentAPathThatWasCut)
{
    EXPECT_TRUE(installation.Run([] {
        const HelperLog log;
        NVeSession helper;
        ASSERT_TRUE(NVeSession::EnsureInstance());

        helper.DeleteFileW(std::wstring(260, L'?').c_str());
        helper.DoPostInstall(L"?", L"", std::wstring(256, L'?').c_str());
        helper.DeleteFileW(std::wstring(259, L'?').c_str());
        EXPECT_EQ(NKaVe::m_oInstance->UpgradeVista(), 1);
        EXPECT_FALSE(helper.Join());
        EXPECT_THAT(log.Commands(), ElementsAre("3|" + std::string(259, '?') + "|||", "10||||"));
        EXPECT_TRUE(helper.Join());
    }));
}

TEST_F(Helper, RunsOnceForNestedScopesAndAnewAfterThem)
{
    EXPECT_TRUE(installation.Run([] {
        const HelperLog log;
        for (const wchar_t* const run : {L"first", L"second"}) {
            NVeSession outer;
            std::thread([&] {
                NVeSession inner = outer;
                EXPECT_TRUE(NVeSession::EnsureInstance());
                inner.RegisterAPI(run);
            }).join();
            outer.UnRegisterAPI();
        }
        ASSERT_TRUE(WaitUntil([] { return !OpenBlock(); }));
        EXPECT_THAT(log.Commands(), ElementsAre("11|first|||", "12||||", "0||||", "11|second|||", "12||||", "0||||"));
    }));
}

TEST_F(Helper, ThatIsMissingLeavesNothingBehind)
{
    fs::remove(installation.Bin() / L"Ve.exe");
    EXPECT_TRUE(installation.Run([] {
        EXPECT_EQ(NKaVe::GetInstance(), nullptr);
        EXPECT_FALSE(OpenBlock());

        NVeSession helper;
        EXPECT_FALSE(NVeSession::EnsureInstance());
        helper.UnRegisterAPI();
        EXPECT_FALSE(helper.Join() || helper.UpgradeVista());
    }));
}

/// Sends `commands` to a helper that takes none, which is given up on in the end: answers how long that took on the
/// library's clock, once for a command that waits in the queue and once for a full queue.
std::vector<DWORD> TimesToGiveUp()
{
    std::vector<DWORD> times;
    for (const int commands : {1, 250}) {
        NVeSession helper;
        if (!NVeSession::EnsureInstance()) {
            ADD_FAILURE() << "the helper did not start";
            break;
        }
        const DWORD start = Clock::Now();
        for (int i = 0; i < commands; ++i)
            helper.UnRegisterAPI();
        EXPECT_FALSE(helper.Join());
        EXPECT_EQ(NKaVe::m_oInstance->UpgradeVista(), 0);
        times.push_back(Clock::Now() - start);
    }
    return times;
}

TEST_F(Helper, WhoseCopyWaitsAtItsPromptIsGivenUpOnAfterTenMinutesWithoutASignOfLife)
{
    EXPECT_TRUE(installation.Run([] {
        const ImportHook hook("ShellExecuteExW", StartHelperThatHandsOver);
        // Each look at the clock takes a minute, so that ten minutes pass in a few polls.
        const Clock clock(Clock::kMinute);
        const auto tenMinutesAndAPoll = AllOf(Gt(10 * Clock::kMinute), Le(12 * Clock::kMinute));
        EXPECT_THAT(TimesToGiveUp(), ElementsAre(tenMinutesAndAPoll, tenMinutesAndAPoll));
    }));
}

TEST_F(Helper, ThatIsGoneIsGivenUpOnWithinSeconds)
{
    // A program of the same name elsewhere is not this helper.
    fs::create_directory(installation.Root() / L"other");
    fs::copy_file(installation.Bin() / L"Ve.exe", installation.Root() / L"other\\Ve.exe");
    EXPECT_TRUE(installation.Run([] {
        StartWaitingCopy(InstallationRoot() / L"other\\Ve.exe");
        const ImportHook hook("ShellExecuteExW", StartShortLivedHelper);
        constexpr DWORD kSecond = 1'000;
        const Clock clock(kSecond);
        EXPECT_THAT(TimesToGiveUp(), ElementsAre(Le(10 * kSecond), Le(10 * kSecond)));
    }));
}

TEST_F(Helper, WaitsForTheCopyWithRaisedRightsThatItHandsOverTo)
{
    EXPECT_TRUE(installation.Run([] {
        const ImportHook hook("ShellExecuteExW", StartHelperThatHandsOver);
        const Clock clock;
        NKaVe* const helper = NKaVe::GetInstance();
        ASSERT_TRUE(helper);
        helper->RegisterAPI(L"api");

        // The person answers the prompt some minutes later, and the copy does the work.
        const std::jthread copy([block = OpenBlock()] {
            EXPECT_TRUE(WaitUntil([] { return Clock::Readings() >= 2; }));
            Clock::Advance(3 * Clock::kMinute);
            const int readings = Clock::Readings();
            EXPECT_TRUE(WaitUntil([&] { return Clock::Readings() > readings; }));
            block->consumed = +block->produced;
        });
        EXPECT_TRUE(helper->Join());
    }));
}

TEST_F(Helper, StartsAnewOnlyOnceTheCopyHasReadThatItMayQuit)
{
    EXPECT_TRUE(installation.Run([] {
        const ImportHook hook("ShellExecuteExW", StartShortLivedHelper);
        const Clock clock;
        ASSERT_TRUE(NKaVe::GetInstance());
        static std::atomic<bool> s_bQuitRead = false;
        std::jthread copy([block = OpenBlock()]() mutable {
            EXPECT_TRUE(WaitUntil([&] { return block->produced > block->consumed; }));
            EXPECT_EQ(block->entries[block->consumed].command, NVE_QUIT);
            const int readings = Clock::Readings();
            EXPECT_TRUE(WaitUntil([&] { return Clock::Readings() > readings + 1; })) << "the library waits";
            s_bQuitRead = true;
            block->consumed = +block->produced;
            block.reset();
        });
        NKaVe::DeleteInstance();

        ASSERT_TRUE(NKaVe::GetInstance());
        EXPECT_TRUE(s_bQuitRead);
        copy.join();
        NKaVe::DeleteInstance();
    }));
}

TEST_F(Helper, MayHandOverToAnotherWhichReportsTheUpgrade)
{
    EXPECT_TRUE(installation.Run([] {
        const ImportHook hook("ShellExecuteExW", StartHelperThatHandsOver);
        NKaVe* const helper = NKaVe::GetInstance();
        ASSERT_TRUE(helper);

        for (const unsigned result : {5u, 0u}) {
            const std::jthread successor([result, block = OpenBlock()] {
                EXPECT_TRUE(WaitUntil([&] { return block->produced > block->consumed; }));
                block->result = result;
                block->consumed = +block->produced;
            });
            EXPECT_EQ(helper->UpgradeVista(), result == 0);
        }
        NKaVe::DeleteInstance();
    }));
}

} // namespace
