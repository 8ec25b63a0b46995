/*
 * Checks what the library offers before, during and after a host's life, and in which order its
 * managers come and go. ExpectStopped describes the state without a host. Managers turns the set
 * of living managers into a string, and hooks on the heap functions take that snapshot at each
 * allocation or release they see. The HostBridge tests withhold single services from a running
 * host to see what its callers then get.
 */
#include <norvane/norvane.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"

#include <gmock/gmock.h>

#include <shellapi.h>

#include <thread>

using namespace support;

namespace {

using HostBridge = HostTest;

// No thread has the identifier 0, so a variable that still holds 0 shows that this was not run.
void NoteThread(void* id)
{
    *static_cast<DWORD*>(id) = GetCurrentThreadId();
}

void ExpectStopped()
{
    EXPECT_EQ(NfxGetClient(), nullptr);
    EXPECT_EQ(NfxGetMemory(), nullptr);
    EXPECT_EQ(NfxGetStringIdManager(), nullptr);
    EXPECT_EQ(NfxGetColor(SkinColor::MenuBarText), 0u);
    EXPECT_EQ(NfxGetLibVersion(), 101u);
    EXPECT_EQ(NfxGetLibVersion(), unsigned{NORVANE_VERSION}) << "the library and its headers";
    // Without a host the call is dropped; running it at once would fail the test.
    NfxThreadSafeFunction::ExecInMainThread([](void*) { ADD_FAILURE(); }, nullptr);
}

TEST(Lifetime, TheHostAndTheManagersAreThereOnlyBetweenInitAndTerminate)
{
    ExpectStopped();
    {
        const TempFolder root;
        standin::Host host(root.Path());
        EXPECT_EQ(NfxGetClient(), &host);
        // The library knows the host by its plain pointer and holds no counted reference to it.
        EXPECT_EQ(ReferencesTo(&host), 0);
        EXPECT_NE(NfxGetMemory(), nullptr);
        EXPECT_NE(NfxGetStringIdManager(), nullptr);
        EXPECT_EQ(NfxGetMainThreadId(), GetCurrentThreadId());
    }
    ExpectStopped();
    // Terminating what is already stopped counts as success.
    EXPECT_TRUE(NfxTerminate());
}

/// A letter for each manager that exists, in the order of their making, and a "+" while visual styles are loaded.
std::string Managers()
{
    NThemeManager* const themes = NfxGetThemeManager();
    return std::string(NfxGetStringIdManager() ? "I" : "") + (NfxGetGuiManager() ? "G" : "") + (themes ? "T" : "") +
           (NfxGetSettingManager() ? "S" : "") + (NfxGetFrameSkinManager() ? "F" : "") +
           (themes && themes->IsLoaded() ? "+" : "");
}

TEST(Lifetime, TheManagersAreMadeStartedAndDestroyedInTheirOrder)
{
    // Static because the hooks are plain function pointers and cannot capture.
    static std::vector<std::string> seen;
    static std::string atFrameSkinStart;
    static const auto look = [] {
        EXPECT_NE(NfxGetClient(), nullptr);
        // Records a state only when it differs from the last one, so hundreds of allocations
        // shrink to the few changes.
        if (seen.empty() || seen.back() != Managers())
            seen.push_back(Managers());
    };
    const TempFolder root;
    standin::Host host(root.Path());
    // The host has already started the library. Stopping it here lets the next start run under the
    // hooks.
    NfxTerminate();

    {
        const ImportHook allocation(
            "HeapAlloc", +[](HANDLE heap, DWORD flags, SIZE_T size) WINAPI {
                look();
                return HeapAlloc(heap, flags, size);
            });
        const ImportHook frameSkinStart(
            "SHAppBarMessage", +[](DWORD, APPBARDATA*) WINAPI {
                atFrameSkinStart = Managers();
                return UINT_PTR();
            });
        seen.clear();
        NfxInit(&host, nullptr);
    }
    // Keeps the first five states, which show the making one by one; later ones are not compared.
    seen.resize(5);
    EXPECT_THAT(seen, testing::ElementsAre("", "I", "IG", "IGT", "IGTS"));
    // When the frame skin manager starts, all five managers exist and the visual styles are
    // loaded.
    EXPECT_EQ(atFrameSkinStart, "IGTSF+");

    const ImportHook release(
        "HeapFree", +[](HANDLE heap, DWORD flags, void* block) WINAPI {
            // Looks before the block is released. Destruction runs in the order of making, and a
            // manager is already out of reach when its memory goes.
            look();
            return HeapFree(heap, flags, block);
        });
    seen.clear();
    NfxTerminate();
    EXPECT_THAT(seen, testing::ElementsAre("GTSF", "TSF", "SF", "F", ""));
}

TEST_F(HostBridge, AColourNeedsBothTheSkinAndItsColours)
{
    EXPECT_EQ(NfxGetColor(SkinColor::InactiveCaptionText), standin::Palette::DimText);

    for (const GUID& missing : {NISkinService::kIid, NISkinColors::kIid}) {
        // Withholds one service at a time and offers it again afterwards, so each is shown to be
        // needed by itself.
        host.offers.Withhold(missing);
        EXPECT_EQ(NfxGetColor(SkinColor::InactiveCaptionText), 0u);
        host.offers.Withhold(missing, false);
    }
}

TEST_F(HostBridge, ACallFromAWorkerRunsOnTheMainThreadOrNotAtAll)
{
    DWORD ranOn = 0;
    // The main thread waits in join and handles no messages meanwhile, so the worker must hand
    // over the call without waiting for it. It runs once WaitUntil lets messages through.
    std::thread(NfxThreadSafeFunction::ExecInMainThread, NoteThread, &ranOn).join();
    EXPECT_TRUE(WaitUntil([&] { return ranOn == GetCurrentThreadId(); }));

    ranOn = 0;
    host.offers.Withhold(NIMainThreadService::kIid);
    // Made from the main thread itself, and still not carried out without the service.
    NfxThreadSafeFunction::ExecInMainThread(NoteThread, &ranOn);
    PumpMessages();
    EXPECT_EQ(ranOn, 0u);
}

} // namespace
