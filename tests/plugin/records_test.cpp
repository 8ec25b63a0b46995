/*
 * Checks the ready-made classes from which a plug-in builds its actions, buttons, panes, option
 * pages, history entries and search objects. The small structs below fill in the methods that the
 * bases leave open, mostly with nothing, so that what the tests see is the behaviour of the bases.
 * Objects from NfxCreate start with one reference, which a test either gives to an NComPtr or
 * releases by hand; others live on the stack and are never released. HandedOut and AnswerTo read
 * texts and interfaces without leaving a reference behind.
 */
#include <norvane/plugin/action_data.h>
#include <norvane/plugin/history_data.h>
#include <norvane/plugin/option_dialog_data.h>
#include <norvane/plugin/search_engine.h>
#include <norvane/text/string_id_manager.h>

#include "handed_out.h"
#include "support/host_test.h"
#include "support/import_hook.h"

using namespace support;

namespace {

// The number can be changed, because the base derives the action's name from GetActionId.
struct Action : NActionData {
    unsigned id = 0;

    bool Execute() override { return true; }
    unsigned GetActionId() override { return id; }
    void GetLabel(wchar_t**) override {}
    void GetDescription(wchar_t**) override {}
    void GetCategory(wchar_t**) override {}
    WORD GetDefaultShortcut() override { return 0; }
    HICON GetIcon() override { return nullptr; }
};

struct Page : NOptionDialogData {
    void GetTitle(wchar_t**) override {}
    void GetCategory(wchar_t**) override {}
    HINSTANCE GetTemplateModule() override { return nullptr; }
    unsigned GetTemplateId() override { return 0; }
};

// GetPaneText is left to the base, whose default is checked below.
struct Pane : NStatusBarItemData {
    HICON GetPaneIconHandle() override { return nullptr; }
    NIImage* GetPaneImage() override { return nullptr; }
    void GetToolTipText(wchar_t**) override {}
};

// Takes the base as a parameter so that the plain and the extended button data go through the same
// checks.
template <class Base>
struct Button : Base {
    void GetActionName(wchar_t**) override {}
    int GetCommandID() override { return Base::kNoCommand; }
};

struct Visit : NHistoryData {
    Visit() : NHistoryData(L"", L"", 0, false) {}
};

TEST(Records, AnswerTheirIdentifiersWithOnePointerAndEndWithTheLastRelease)
{
    const HeapWatch heap;
    // Each raw pointer owns the only reference to its record. The identifiers are mostly written
    // out, so that a changed constant fails here: a plug-in already built would go on asking for
    // the former one.
    const std::pair<IUnknown*, std::vector<GUID>> cases[] = {
        {NfxCreate<Action>(),
         {NfxGuid("FB7F4E46-4871-4E69-8DC1-8D3E8CB0D1BD"), NfxGuid("04DBE292-CF85-425F-83D4-637E94A2516B")}},
        {NfxCreate<NCmdUI>(), {NfxGuid("4A02969F-C7BA-43C9-A4D5-75636C9885B8")}},
        {NfxCreate<Visit>(), {NfxGuid("5A87E0C5-67DA-47ED-BDCA-2221F59E7476")}},
        {NfxCreate<Page>(), {NfxGuid("F24E1A60-F1DE-4810-8046-D00DFF010830")}},
        {static_cast<NIStatusBarItemData4*>(NfxCreate<Pane>()),
         {NfxGuid("7C25C739-1B8C-4F97-9A2B-D023102298D8"), NfxGuid("7EB75843-7065-4EE1-A5B2-E82D793FD346"),
          NfxGuid("1EFBDFDF-C196-427D-A30A-FBFB7B2353C8"), NfxGuid("39CBCF3C-1595-4225-97EB-92776FCF64BA")}},
        {NfxCreate<Button<NToolBarButtonData>>(), {NfxGuid("C37E0D78-86B0-4AB5-9D1B-6B13BBB4A4CF")}},
        {NfxCreate<Button<NToolBarButtonDataEx>>(),
         {NIToolBarButtonData::kIid, NfxGuid("FD979B46-4FDB-49F9-BA1C-2B6FF0CF2C0B")}},
        {NSearchEngine::CreateInstance(), {NfxGuid("A2238868-57AD-4DF5-91B4-F9C0A51E382C")}},
        {NSearchEngine2::CreateInstance(), {NISearchEngine::kIid, NfxGuid("137C418A-D166-4720-97DB-072A78CB69A9")}},
        {NSearchItemCombo::CreateInstance(),
         {NfxGuid("97C7DE1E-AF88-4A50-B89A-8F4BFA48CC50"), NfxGuid("2CCFF971-9EB1-4165-864C-7A7EFF443F49")}},
        {NSearchItemList::CreateInstance(), {NfxGuid("5987D795-B93A-4691-911F-B046891398A1"), NISearchItem::kIid}},
    };
    // Every identifier must give the very same pointer. AnswerTo has released its reference by the
    // time it returns, so the count is back at one and the final Release has to reach 0.
    for (const auto& [record, ids] : cases) {
        // Names the failing row by the first part of its last identifier, in hexadecimal.
        SCOPED_TRACE(testing::Message() << std::hex << ids.back().Data1);
        for (const GUID& id : ids)
            EXPECT_EQ(AnswerTo(record, id), record);
        EXPECT_EQ(AnswerTo(record, kIidUnknown), record);
        EXPECT_EQ(AnswerTo(record, kIidDispatch), nullptr);
        EXPECT_EQ(record->Release(), 0u);
    }
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST(Records, ACopyHasTheValuesButNotTheCount)
{
    const NComPtr original(NfxCreate<Button<NToolBarButtonDataEx>>());
    original->SetButtonText(L"Back");
    // Raises the original's count to 2, so a copy that took the count along would show 2 instead
    // of 1.
    const NComPtr secondReference = original;

    const NComPtr copy(NfxCreate<Button<NToolBarButtonDataEx>>(*original.Get()));
    EXPECT_EQ(ReferencesTo(copy.Get()), 1);
    EXPECT_EQ(HandedOut(copy, &NIToolBarButtonData::GetButtonText), L"Back");

    copy->SetButtonText(L"Forward");
    *original.Get() = *copy.Get();
    // Assignment changes the values only. Taking over the count of 1 would end the object while
    // two pointers still refer to it.
    EXPECT_EQ(ReferencesTo(original.Get()), 2);
    EXPECT_EQ(HandedOut(original, &NIToolBarButtonData::GetButtonText), L"Forward");
}

TEST(Records, FactoriesAnswerNullWithoutMemory)
{
    HeapWatch heap;
    // Not even the first allocation succeeds, and the factories must answer null instead of
    // throwing.
    heap.RunOutAfter(0);
    EXPECT_EQ(NHistoryData::CreateInstance(L"", L"", 0, false), nullptr);
    EXPECT_EQ(NSearchEngine::CreateInstance(), nullptr);
    EXPECT_EQ(NSearchItemList::CreateInstance(), nullptr);
}

TEST(CmdUI, IsModifiedByAChangeOrByAnyText)
{
    NCmdUI state;
    // Enable and SetCheck return the former state, and setting what is already set does not count
    // as a change.
    EXPECT_TRUE(state.Enable(true));
    EXPECT_EQ(state.SetCheck(0), 0);
    EXPECT_FALSE(state.IsModified());

    // Enabling and checking count only when the value differs, but a text counts even when it is
    // the same, hence the repeated SetText.
    const std::function<void()> changes[] = {
        [&] {
            EXPECT_TRUE(state.Enable(false));
            EXPECT_FALSE(state.Enable(false));
        },
        [&] {
            EXPECT_EQ(state.SetCheck(2), 0);
            EXPECT_EQ(state.SetCheck(2), 2);
        },
        [&] { state.SetText(L"Stop"); },
        [&] { state.SetText(L"Stop"); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(state.IsModified());
        // Clears more than the flag: the state is enabled and unchecked again, while the text
        // stays, as the last line of the test shows.
        state.InitModifiedFlag();
        EXPECT_FALSE(state.IsModified());
        EXPECT_TRUE(state.IsEnabled());
        EXPECT_EQ(state.GetCheck(), 0);
    }
    EXPECT_EQ(HandedOut(&state, &NCmdUI::GetText), L"Stop");
}

TEST(ActionData, TakesItsNameFromItsNumberAndIsNamelessOtherwise)
{
    Action action;
    action.SetActionParam(L"tab=2");
    EXPECT_EQ(HandedOut(&action, &Action::GetActionParam), L"tab=2");
    {
        // Names can be looked up only while a host exists. The folder is declared first so that it
        // outlives the host using it.
        const TempFolder root;
        const standin::Host host(root.Path());
        EXPECT_EQ(HandedOut(&action, &Action::GetActionName), L"");
        action.id = NfxGetStringIdManager()->StringToId(L"Tabs.Close");
        EXPECT_EQ(HandedOut(&action, &Action::GetActionName), L"Tabs.Close");
    }
    // The number is still set, but without a host it no longer leads to a name.
    EXPECT_EQ(HandedOut(&action, &Action::GetActionName), L"");
}

TEST(HistoryData, FallsBackFromTitleToAddressToBlank)
{
    // An empty title is replaced by the address, and an empty address by about:blank. Null counts
    // as empty, so the last row falls through both steps.
    const struct {
        const wchar_t *title, *uri, *shownTitle, *shownUri;
    } cases[] = {
        {L"Home", L"http://a/", L"Home", L"http://a/"},
        {L"", L"http://a/", L"http://a/", L"http://a/"},
        {L"Home", L"", L"Home", L"about:blank"},
        {nullptr, nullptr, L"about:blank", L"about:blank"},
    };
    for (const auto& [title, uri, shownTitle, shownUri] : cases) {
        const NComPtr entry(NHistoryData::CreateInstance(title, uri, 7, true));
        EXPECT_EQ(HandedOut(entry, &NIHistoryData::GetTitle), shownTitle);
        EXPECT_EQ(HandedOut(entry, &NIHistoryData::GetUri), shownUri);
        EXPECT_EQ(entry->GetVisit(), 7u);
        // False, although the last argument of CreateInstance was true.
        EXPECT_FALSE(entry->HasCache());
    }
}

TEST(StatusBarItemData, ItsToolTipInterfaceReachesTheSameObject)
{
    const HeapWatch heap;
    NComPtr<NIStatusBarItemData4> pane(NfxCreate<Pane>());
    NComPtr tip = NfxQueryInterface<NIToolTip>(pane.Get(), NfxGuid("8E3CF9C2-92D0-455F-AFFA-D8A1575912AE"));
    // The pane pointer is converted to its tool tip base before the comparison, so this holds even
    // where the two addresses differ.
    EXPECT_EQ(tip.Get(), static_cast<Pane*>(pane.Get()));
    // COM requires one IUnknown pointer for an object, whichever interface is asked.
    EXPECT_EQ(AnswerTo(tip.Get(), kIidUnknown), pane.Get());

    // Both interfaces share one count: the tip alone keeps the object alive, and releasing it
    // frees the memory.
    pane.Reset();
    EXPECT_EQ(heap.LiveBlocks(), 1);
    tip.Reset();
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST(Records, HaveHarmlessDefaults)
{
    // The pointer starts out non-null, so a null afterwards must have been written by the getter.
    // The exchange restores it for the next one.
    wchar_t stale[] = L"stale";
    wchar_t* text = stale;

    Pane pane;
    EXPECT_EQ(pane.GetPaneStyle(), 1u);
    EXPECT_EQ(pane.GetPaneWidth(), 80u);
    EXPECT_TRUE(pane.IsEnableAction());
    EXPECT_FALSE(pane.OnPaneActionWithWindowRect(0, 0, 9, 9) || pane.OnPaneMenuWithWindowRect(0, 0, 9, 9));
    pane.GetPaneText(&text);
    EXPECT_EQ(std::exchange(text, stale), nullptr);

    Button<NToolBarButtonDataEx> button;
    EXPECT_EQ(button.GetButtonImageIndex(), 0xFFFFFFFF);
    EXPECT_EQ(button.GetButtonImageType(), 0u);
    EXPECT_FALSE(button.IsDropDown() || button.IsShowButtonRightLabel());
    button.GetPopupMenuFile(&text);
    EXPECT_EQ(text, nullptr);

    Page page;
    // Dialog set-up and clean-up succeed by default, while commands and notifications are reported
    // as not handled.
    EXPECT_TRUE(page.InitializeDialog(nullptr) && page.FinalizeDialog(nullptr, false));
    EXPECT_FALSE(page.OnDialogCommand(nullptr, IDOK, 0) || page.OnDialogNotify(nullptr, IDOK, 0));
}

} // namespace
