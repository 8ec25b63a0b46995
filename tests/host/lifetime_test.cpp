#include <norvane/norvane.h>

#include "support/desktop.h"
#include "support/host_test.h"

#include <thread>

using namespace support;

namespace {

using HostBridge = HostTest;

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
    NfxThreadSafeFunction::ExecInMainThread([](void*) { ADD_FAILURE(); }, nullptr);
}

TEST(Lifetime, TheHostAndTheManagersAreThereOnlyBetweenInitAndTerminate)
{
    ExpectStopped();
    {
        const TempFolder root;
        standin::Host host(root.Path());
        EXPECT_EQ(NfxGetClient(), &host);
        EXPECT_EQ(ReferencesTo(&host), 0);
        EXPECT_NE(NfxGetMemory(), nullptr);
        EXPECT_NE(NfxGetStringIdManager(), nullptr);
        EXPECT_EQ(NfxGetMainThreadId(), GetCurrentThreadId());
    }
    ExpectStopped();
    EXPECT_TRUE(NfxTerminate());
}

TEST_F(HostBridge, AColourNeedsBothTheSkinAndItsColours)
{
    EXPECT_EQ(NfxGetColor(SkinColor::InactiveCaptionText), standin::Palette::DimText);

    for (const GUID& missing : {NISkinService::kIid, NISkinColors::kIid}) {
        host.offers.Withhold(missing);
        EXPECT_EQ(NfxGetColor(SkinColor::InactiveCaptionText), 0u);
        host.offers.Withhold(missing, false);
    }
}

TEST_F(HostBridge, ACallFromAWorkerRunsOnTheMainThreadOrNotAtAll)
{
    DWORD ranOn = 0;
    std::thread(NfxThreadSafeFunction::ExecInMainThread, NoteThread, &ranOn).join();
    EXPECT_TRUE(WaitUntil([&] { return ranOn == GetCurrentThreadId(); }));

    ranOn = 0;
    host.offers.Withhold(NIMainThreadService::kIid);
    NfxThreadSafeFunction::ExecInMainThread(NoteThread, &ranOn);
    PumpMessages();
    EXPECT_EQ(ranOn, 0u);
}

} // namespace
