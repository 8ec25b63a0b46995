/*
 * Checks how NPlugin loads, initialises, finalises and unloads a plug-in, which is either a module
 * or an object built into the test host. Sample.fx is the well-behaved module, while Odd.fx fails
 * in the way that the variable ODD_PLUGIN names. An object from Odd.fx shows a status text when
 * destroyed, so the tests count the host's status texts to learn how many objects have ended.
 */
#include <norvane/plugin/action_data.h>
#include <norvane/plugin/plugin.h>

#include "handed_out.h"
#include "support/host_test.h"
#include "support/probe.h"

using namespace support;

namespace {

fs::path Beside(const wchar_t* name)
{
    // Swaps the last part of the executable's path: C:\t\tests.exe gives C:\t\Sample.fx.
    return ExecutablePath().replace_filename(name);
}

class Loader : public HostTest {
protected:
    // The environment outlives a test, so a fault left set would reach the next one. The
    // destructor also runs when an ASSERT ends the test early.
    ~Loader() override { SetEnvironmentVariableA("ODD_PLUGIN", nullptr); }

    // The temporary NComPtr takes over the reference that GetPluginInterface hands out and drops
    // it at the end of the statement; the result keeps its own. With no plug-in the answer is
    // null.
    template <class Interface>
    NComPtr<Interface> Contribution()
    {
        return NfxQueryInterface<Interface>(NComPtr(plugin.GetPluginInterface()).Get());
    }

    NPlugin plugin;
};

TEST_F(Loader, TheSampleContributesAnActionAButtonAndAPaneThatCountClicks)
{
    ASSERT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
    EXPECT_TRUE(plugin.IsLoaded());
    ASSERT_TRUE(plugin.InitializePlugin());
    {
        // These pointers live in a block of their own so that they are released before Unload.
        // Releasing them later would call into a module that is gone.
        const auto action = Contribution<NIActionData2>();
        const auto button = Contribution<NIToolBarButtonData>();
        const auto pane = Contribution<NIStatusBarItemData4>();
        ASSERT_TRUE(action && button && pane);
        EXPECT_EQ(HandedOut(button, &NIToolBarButtonData::GetActionName), L"Sample.CountClick");
        EXPECT_EQ(button->GetCommandID(), static_cast<int>(action->GetActionId()));
        EXPECT_NE(HandedOut(NfxQueryInterface<NIToolTip>(pane.Get()), &NIToolTip::GetToolTipText), L"(none)");

        EXPECT_TRUE(action->Execute());
        EXPECT_TRUE(pane->OnPaneActionWithWindowRect(1, 2, 3, 4));
        // One click came from the action and one from the pane, so both share a counter. The
        // pane's menu sets it back to 0.
        EXPECT_EQ(HandedOut(pane, &NIStatusBarItemData4::GetPaneText), L"Clicks: 2");
        EXPECT_EQ(host.StatusTexts().size(), 2u);
        EXPECT_TRUE(pane->OnPaneMenuWithWindowRect(1, 2, 3, 4));
        EXPECT_EQ(HandedOut(pane, &NIStatusBarItemData4::GetPaneText), L"Clicks: 0");
    }
    EXPECT_TRUE(plugin.FinalizePlugin());
    EXPECT_TRUE(plugin.Unload());
    EXPECT_FALSE(GetModuleHandleW(L"Sample.fx"));
}

TEST_F(Loader, TheSamplesInstallStepsLeaveAndRemoveANote)
{
    ASSERT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
    // Relies on the plugin member to keep Sample.fx in memory, since GetModuleHandleW adds no
    // reference.
    const auto run = [](const char* name, const fs::path& profile) {
        const auto step = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Sample.fx"), name));
        return reinterpret_cast<NPluginInstallStep*>(step)(ExecutablePath().c_str(), profile.c_str());
    };

    EXPECT_TRUE(run("NPI_PostInstall", root.Path()));
    EXPECT_TRUE(fs::exists(root / L"Sample.txt"));
    // Appending an empty path adds a trailing separator, so the step must accept the folder in
    // either form.
    EXPECT_TRUE(run("NPI_PreUninstall", root / L""));
    EXPECT_FALSE(fs::exists(root / L"Sample.txt"));
    // The note is already gone, and removing it again still succeeds.
    EXPECT_TRUE(run("NPI_PreUninstall", root.Path()));
    EXPECT_FALSE(run("NPI_PostInstall", root / L"missing"));
}

TEST_F(Loader, FindsABuiltInPluginByTheNameAfterTheLastBackslash)
{
    // Only a backslash ends the folder part. In the last row the name is therefore
    // "no/Encoding.fx", which matches no built-in plug-in.
    const struct {
        const wchar_t* path;
        bool found;
    } cases[] = {{L"Encoding.fx", true}, {L"C:\\no\\such\\Encoding.fx", true}, {L"C:\\no/Encoding.fx", false}};
    for (const auto& [path, found] : cases) {
        SCOPED_TRACE(testing::PrintToString(path));
        EXPECT_EQ(plugin.Load(path), found);
        // A built-in plug-in has no module, so IsLoaded and Unload answer false even after a
        // successful Load. Unload still drops the object, as the null interface below shows.
        EXPECT_FALSE(plugin.IsLoaded());
        EXPECT_EQ(plugin.InitializePlugin(), found);
        EXPECT_EQ(static_cast<bool>(Contribution<NIStatusBarItemData4>()), found);
        EXPECT_EQ(plugin.FinalizePlugin(), found);
        EXPECT_FALSE(plugin.Unload());
        EXPECT_EQ(plugin.GetPluginInterface(), nullptr);
    }
    EXPECT_EQ(host.sibling.OpenReferences(), 0);
}

TEST_F(Loader, PrefersABuiltInPluginAndOtherwiseLoadsTheModule)
{
    bool destroyed = false;
    const NComPtr<NIPlugin> builtIn(NfxCreate<Probe>(destroyed));
    host.sibling.AddPlugin("Sample.fx", builtIn.Get());
    ASSERT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
    EXPECT_FALSE(plugin.IsLoaded());
    // The three references are builtIn, the host's list and the plugin.
    EXPECT_EQ(ReferencesTo(builtIn.Get()), 3);

    host.sibling.AddPlugin("Sample.fx", &host);
    ASSERT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
    EXPECT_TRUE(plugin.IsLoaded()) << "what is built in under that name is no plug-in";
    EXPECT_EQ(ReferencesTo(builtIn.Get()), 1);

    host.sibling.Withhold(NIPluginService::kName);
    EXPECT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
    EXPECT_TRUE(plugin.Unload());
    EXPECT_FALSE(GetModuleHandleW(L"Sample.fx"));
}

TEST_F(Loader, RefusesAndFreesWhatIsNoPluginAndSaysWhy)
{
    // Each row starts with Sample.fx loaded, so a refused Load must also have let go of the former
    // plug-in. "half success" answers S_FALSE with an object, which counts as having no interface.
    const struct {
        fs::path module;
        const char* fault;
        size_t objectsDestroyed;
        DWORD reason;
    } cases[] = {
        {root / L"missing.fx", "", 0, ERROR_MOD_NOT_FOUND},
        {WriteBytes(root / L"text.fx", "not a module"), "", 0, ERROR_BAD_EXE_FORMAT},
        {L"lz32.dll", "", 0, ERROR_PROC_NOT_FOUND},
        {Beside(L"Odd.fx"), "no object", 0, ERROR_DLL_INIT_FAILED},
        {Beside(L"Odd.fx"), "no interface", 1, static_cast<DWORD>(E_NOINTERFACE)},
        {Beside(L"Odd.fx"), "half success", 1, static_cast<DWORD>(E_NOINTERFACE)},
    };
    for (const auto& [module, fault, objectsDestroyed, reason] : cases) {
        SCOPED_TRACE(module.string() + " " + fault);
        ASSERT_TRUE(plugin.Load(Beside(L"Sample.fx").c_str()));
        SetEnvironmentVariableA("ODD_PLUGIN", fault);
        const size_t before = host.StatusTexts().size();

        const bool loaded = plugin.Load(module.c_str());
        // Read at once, before a check can change it. Odd.fx sets ERROR_SUCCESS as it is destroyed
        // and unloaded, so Load has to restore the real reason after cleaning up.
        const DWORD error = GetLastError();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(error, reason);
        EXPECT_FALSE(plugin.IsLoaded());
        EXPECT_EQ(plugin.GetPluginInterface(), nullptr);
        EXPECT_FALSE(GetModuleHandleW(module.filename().c_str()));
        EXPECT_FALSE(GetModuleHandleW(L"Sample.fx"));
        EXPECT_EQ(host.StatusTexts().size() - before, objectsDestroyed);
    }
    EXPECT_FALSE(plugin.Load(nullptr));
}

TEST_F(Loader, SurvivesAReleaseThatFaults)
{
    SetEnvironmentVariableA("ODD_PLUGIN", "faulting release");
    ASSERT_TRUE(plugin.Load(Beside(L"Odd.fx").c_str()));
    EXPECT_TRUE(plugin.InitializePlugin());
    // False is simply what this plug-in's FinalizePlugin returns. The fault comes with Release,
    // and Unload must report success regardless.
    EXPECT_FALSE(plugin.FinalizePlugin());
    EXPECT_TRUE(plugin.Unload());
}

TEST_F(Loader, ThePluginAndItsModuleLastAsLongAsAnyCopy)
{
    ASSERT_TRUE(plugin.Load(Beside(L"Odd.fx").c_str()));
    NPlugin assigned;
    ASSERT_TRUE(assigned.Load(Beside(L"Sample.fx").c_str()));
    // Assignment drops Sample.fx at once and makes both variables share Odd.fx.
    assigned = NPlugin(plugin);
    EXPECT_FALSE(GetModuleHandleW(L"Sample.fx"));

    EXPECT_TRUE(plugin.Unload());
    EXPECT_TRUE(assigned.InitializePlugin());
    // No status text yet: unloading one copy has not destroyed the object that the other still
    // uses.
    EXPECT_TRUE(host.StatusTexts().empty());

    EXPECT_TRUE(assigned.Unload());
    EXPECT_EQ(host.StatusTexts().size(), 1u);
    EXPECT_FALSE(GetModuleHandleW(L"Odd.fx"));
}

} // namespace
