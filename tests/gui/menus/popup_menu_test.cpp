/*
 * Opens real popup menus and drives them from inside their own modal loop. A Script waits until
 * the expected number of menus is open and then inspects records, sends keys or closes the menu,
 * while the test window relays its messages to the active NOwnerDrawMenu. Records exist only while
 * the menu is showing, so they have to be read there and not after ShowPopupMenu returns. The
 * nested cases replace TrackPopupMenu with a hook to control what happens inside each loop. The
 * last tests look at who owns properties, records and icons.
 */
#include <norvane/gui/menus/owner_draw_menu.h>

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/script.h"

#include <gmock/gmock.h>

#include <set>

using namespace support;
using testing::ElementsAre;

namespace {

// Starts at 1 because ShowPopupMenu answers 0 when nothing was chosen.
enum Command : UINT { NewTab = 1, Open, Print, Favourites, StatusBar, Large, Small, ZoomIn, ZoomOut, Exit };

// Makes a new icon at each call. False means that the command has none.
bool IconFor(UINT command, HICON* icon, void*, HMENU, UINT)
{
    if (command != NewTab && command != Print && command != Favourites)
        return false;
    *icon = standin::Image(command == Favourites ? standin::Glyph::Star : standin::Glyph::Page).ToIcon();
    return true;
}

HMENU SampleMenu()
{
    const HMENU zoom = CreatePopupMenu();
    AppendMenuW(zoom, MF_STRING, ZoomIn, L"Zoom &in\tCtrl++");
    AppendMenuW(zoom, MF_STRING, ZoomOut, L"Zoom &out\tCtrl+-");

    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, NewTab, L"&New tab\tCtrl+T");
    AppendMenuW(menu, MF_STRING, Open, L"&Open...\tCtrl+O");
    AppendMenuW(menu, MF_GRAYED, Print, L"&Print...\tCtrl+P");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_CHECKED, Favourites, L"&Favourites");
    AppendMenuW(menu, MF_CHECKED, StatusBar, L"Status &bar");
    AppendMenuW(menu, MF_STRING, Large, L"&Large text");
    AppendMenuW(menu, MF_STRING, Small, L"&Small text");
    // Attaching the submenu hands it to the menu, so destroying the menu destroys both.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(zoom), L"&Zoom");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, Exit, L"E&xit");
    SetMenuDefaultItem(menu, NewTab, FALSE);
    CheckMenuRadioItem(menu, Large, Small, Large, MF_BYCOMMAND);
    return menu;
}

// The item data is the address of the record, kept in a UINT, so this relies on addresses that fit
// in 32 bits. The reference is good only until the menu drops its records.
const NOwnerDrawItem& RecordAt(HMENU menu, UINT position)
{
    UINT data = 0;
    NOwnerDrawMenu::GetMenuItemData(menu, position, &data);
    return *reinterpret_cast<NOwnerDrawItem*>(data);
}

/// Such as "2 &Open checked icon", where 2 is the row.
std::vector<std::wstring> DescribeRecords(HMENU menu)
{
    std::vector<std::wstring> lines;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const NOwnerDrawItem& record = RecordAt(menu, position);
        // The separator trait has no leading blank because its text is empty: "3 " and "separator"
        // and " disabled" give "3 separator disabled".
        const std::pair<bool, const wchar_t*> traits[] = {
            {record.IsSeparator(), L"separator"},  {record.IsDefault(), L" default"},
            {record.IsDisble(), L" disabled"},     {record.IsCheck(), L" checked"},
            {record.IsRadioCheck(), L" radio"},    {record.GetIconHandle(), L" icon"},
            {record.GetMenuHandle(), L" submenu"},
        };
        std::wstring& line = lines.emplace_back(std::to_wstring(record.GetParam()) + L" " + record.GetText().c_str());
        for (const auto& [present, name] : traits)
            line += present ? name : L"";
    }
    return lines;
}

// Copying fails for a handle that was destroyed, which makes the copy a test of life. It is
// released at once.
bool IsIcon(HICON icon)
{
    const HICON copy = CopyIcon(icon);
    return copy && DestroyIcon(copy);
}

class PopupMenu : public HostTest {
protected:
    PopupMenu()
    {
        // The system sends the menu messages to the owner window, and without this relay the items
        // would be neither converted nor drawn.
        window.handler = [](HWND, const Message& message) {
            LRESULT result = 0;
            const bool handled = NOwnerDrawMenu::RelayEvent(message.id, message.wParam, message.lParam, &result);
            return handled ? std::optional(result) : std::nullopt;
        };
    }
    ~PopupMenu() override { DestroyMenu(handle); }

    // ShowPopupMenu returns only when the menu has closed, so the script must be set up before the
    // call, and whenOpen has to end the menu or send keys that do. Answers the chosen command, or
    // 0.
    int Show(const std::function<void()>& whenOpen)
    {
        Script script;
        script.When([] { return OpenPopupMenus() == 1; }, whenOpen);
        return menu.ShowPopupMenu(0, {150, 150});
    }

    std::vector<std::wstring> ShowAndDescribe()
    {
        std::vector<std::wstring> lines;
        Show([&] {
            lines = DescribeRecords(handle);
            EndMenu();
        });
        return lines;
    }

    TestWindow window;
    HMENU handle = SampleMenu();
    NOwnerDrawMenu menu{window, handle, IconFor};
};

TEST_F(PopupMenu, EveryItemGetsARecordAtEveryShowing)
{
    // The second showing has to give the same list, although the records of the first were dropped
    // when it closed. Separators repeat the row number of the item above, so the shading goes on
    // evenly after them.
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_THAT(ShowAndDescribe(),
                    ElementsAre(L"1 &New tab\tCtrl+T default icon", L"2 &Open...\tCtrl+O",
                                L"3 &Print...\tCtrl+P disabled icon", L"3 separator disabled",
                                L"4 &Favourites checked icon", L"5 Status &bar checked", L"6 &Large text checked radio",
                                L"7 &Small text", L"8 &Zoom submenu", L"8 separator disabled", L"9 E&xit"));
        EXPECT_FALSE(NOwnerDrawMenu::IsShowMenu());
        EXPECT_EQ(NOwnerDrawMenu::s_pActiveMenu, nullptr);
    }

    std::set<unsigned> parts;
    for (const standin::Drawing& drawing : host.drawn.All())
        parts.insert(drawing.state);
    // The log covers both showings, and a set lists the parts in ascending order. Favourites gets
    // the icon frame, Status bar the check mark and Large the radio mark.
    EXPECT_THAT(parts, ElementsAre(MenuPart::OddRow, MenuPart::EvenRow, MenuPart::Separator, MenuPart::CheckMark,
                                   MenuPart::RadioMark, MenuPart::CheckedIconFrame, MenuPart::Gutter));
    // The theme colours are loaded once and kept for the second showing.
    EXPECT_EQ(host.menuColors.themeColorLoads, 1);
}

TEST_F(PopupMenu, WorksFromTheKeyboard)
{
    // In the fourth case two steps up lead from Exit past the separator to Zoom, right opens the
    // submenu at its first item, and down reaches ZoomOut. In the fifth the submenu is closed
    // again, and B must still be found in the outer menu. An unknown key such as Q leaves the menu
    // open.
    const struct {
        std::vector<BYTE> keys;
        int command;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, Open},
        {{VK_UP, VK_RETURN}, Exit},
        {{'X'}, Exit},
        {{VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, ZoomOut},
        {{'Z', VK_LEFT, 'B'}, StatusBar},
        {{'Z', 'I'}, ZoomIn},
        {{'Q', VK_DOWN, VK_ESCAPE}, 0},
    };
    for (const auto& [keys, command] : cases) {
        EXPECT_EQ(Show([&] { std::ranges::for_each(keys, SendKey); }), command);
        EXPECT_FALSE(NOwnerDrawMenu::IsShowMenu());
        // Messages left over from one menu must not reach the next.
        PumpMessages();
    }
}

TEST_F(PopupMenu, TheRecordsOutlastASubmenuButNotTheMenu)
{
    HICON icon = nullptr;
    Script script;
    script.When([] { return OpenPopupMenus() == 1; }, [] { SendKey('Z'); })
        .When([] { return OpenPopupMenus() == 2; },
              [&] {
                  EXPECT_STREQ(RecordAt(GetSubMenu(handle, 8), 1).GetText().c_str(), L"Zoom &out\tCtrl+-");
                  icon = RecordAt(handle, 0).GetIconHandle();
                  SendKey(VK_LEFT);
              })
        .When([] { return OpenPopupMenus() == 1; },
              [&] {
                  // Back in the outer menu, its icon and its mnemonics must have survived the
                  // closing of the submenu. Exit is at position 10.
                  EXPECT_TRUE(NOwnerDrawMenu::IsShowMenu());
                  EXPECT_TRUE(IsIcon(icon));
                  EXPECT_EQ(SendMessageW(window, WM_MENUCHAR, L'x', LPARAM(handle)), MAKELRESULT(10, MNC_EXECUTE));
                  EndMenu();
              });
    menu.ShowPopupMenu(0, {150, 150});

    EXPECT_FALSE(IsIcon(icon));
    LRESULT result = -1;
    // Called directly, the object still answers, but without records no character matches.
    // RelayEvent has no active menu by then and leaves the message alone.
    EXPECT_TRUE(menu.OnMenuChar(L'x', 0, handle, &result));
    EXPECT_EQ(result, MNC_IGNORE);
    EXPECT_FALSE(NOwnerDrawMenu::RelayEvent(WM_MENUCHAR, L'x', LPARAM(handle), &result));
}

TEST_F(PopupMenu, TheHostsOptionsAndTheMenusPropertiesThinItOut)
{
    host.options.values[HostOption::PopupMenuIcons] = 0;
    menu.SetProperty(MenuProperty::RemoveDisabledItems, TRUE);
    // Print is grey from the start, so only New tab and Zoom remain. The separators stay, although
    // they count as disabled too, and the rows are numbered anew.
    for (const UINT command : {Open, Favourites, StatusBar, Large, Small, Exit})
        EnableMenuItem(handle, command, MF_GRAYED);
    EXPECT_THAT(ShowAndDescribe(), ElementsAre(L"1 &New tab\tCtrl+T default", L"1 separator disabled",
                                               L"2 &Zoom submenu", L"2 separator disabled"));

    // Without the option service the icons come back. Trimming then takes away the separator at
    // the end.
    host.offers.Withhold(NIOptionService::kIid);
    menu.SetProperty(MenuProperty::TrimSeparators, TRUE);
    EXPECT_THAT(ShowAndDescribe(),
                ElementsAre(L"1 &New tab\tCtrl+T default icon", L"1 separator disabled", L"2 &Zoom submenu"));
}

TEST_F(PopupMenu, AnEmptyMenuIsNeitherShownNorConverted)
{
    const HMENU empty = CreatePopupMenu();
    // The answer 0 alone could also mean a cancelled menu. The missing WM_ENTERMENULOOP shows that
    // no loop was started.
    EXPECT_EQ(NOwnerDrawMenu(window, empty).ShowPopupMenu(0, {}), 0);
    EXPECT_THAT(window.Received(WM_ENTERMENULOOP), testing::IsEmpty());

    AppendMenuW(empty, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(empty, MF_SEPARATOR, 0, nullptr);
    menu.SetProperty(MenuProperty::TrimSeparators, TRUE);
    Show([&] {
        // Called while another menu is open. Trimming leaves nothing to convert, which is reported
        // as false, and the separators are really removed from the menu handle.
        EXPECT_FALSE(menu.OnInitMenuPopup(empty, 0, false));
        EndMenu();
    });
    EXPECT_EQ(GetMenuItemCount(empty), 0);
    EXPECT_FALSE(NOwnerDrawMenu::IsShowMenu());
    DestroyMenu(empty);
}

TEST_F(PopupMenu, IsTheActiveMenuAgainAfterAContextMenuOfItsOwn)
{
    const HMENU inner = SampleMenu();
    Script script;
    script.When([] { return OpenPopupMenus() == 1; },
                [&] {
                    // The outer menu is already inside the real TrackPopupMenu, so the hook
                    // catches only the inner call. Its answer 7 has to come through unchanged.
                    const ImportHook untracked(
                        "TrackPopupMenu", +[](HMENU, UINT, int, int, int, HWND, const RECT*) WINAPI { return 7; });
                    EXPECT_EQ(NOwnerDrawMenu(window, inner).ShowPopupMenu(TPM_RECURSE, {}), 7);
                    EXPECT_EQ(NOwnerDrawMenu::s_pActiveMenu, &menu);
                    EXPECT_TRUE(NOwnerDrawMenu::IsShowMenu());
                    EndMenu();
                });
    menu.ShowPopupMenu(0, {150, 150});
    DestroyMenu(inner);
}

TEST_F(PopupMenu, KeepsItsRecordsUnderAContextMenuAndMayBeDestroyedThere)
{
    // The hook plays the loop of each of the two menus.
    static std::function<void()> s_fnLoop;
    const ImportHook loop(
        "TrackPopupMenu", +[](HMENU, UINT, int, int, int, HWND, const RECT*) WINAPI {
            // The function is moved out before it runs, because it sets s_fnLoop for the next loop
            // while it is still running. The hook is a plain function pointer and cannot capture,
            // hence the static variable.
            std::exchange(s_fnLoop, nullptr)();
            return 0;
        });

    std::optional<NOwnerDrawMenu> outer(menu);
    // Runs inside the inner menu. The outer records must still answer for x, and then the outer
    // object is destroyed while its own ShowPopupMenu is on the call stack.
    const auto innerLoop = [&] {
        EXPECT_EQ(SendMessageW(window, WM_MENUCHAR, L'x', LPARAM(handle)), MAKELRESULT(10, MNC_EXECUTE));
        outer.reset();
    };
    s_fnLoop = [&] {
        // The replaced loop sends no messages, so the one that makes the records has to be sent by
        // hand.
        SendMessageW(window, WM_INITMENUPOPUP, WPARAM(handle), 0);
        s_fnLoop = [] {};
        outer->ShowPopupMenu(0, {});
        EXPECT_EQ(NOwnerDrawMenu::s_pActiveMenu, &*outer) << "after it was asked to show itself again";

        s_fnLoop = innerLoop;
        NOwnerDrawMenu(window, GetSubMenu(handle, 8)).ShowPopupMenu(TPM_RECURSE, {});
        // The outer menu would normally become active again here, but it no longer exists, so the
        // pointer has to be null and not left on the old object.
        EXPECT_EQ(NOwnerDrawMenu::s_pActiveMenu, nullptr);
        EXPECT_FALSE(NOwnerDrawMenu::IsShowMenu());
    };
    // The object disappears during this call, so ShowPopupMenu must not touch its members once the
    // loop is over.
    outer->ShowPopupMenu(0, {});
    EXPECT_FALSE(outer);
}

TEST_F(PopupMenu, AHundredOpeningsLeakNothing)
{
    menu.SetProperty(MenuProperty::Accelerators, TRUE);
    const auto openWithSubmenu = [&] {
        // Switches between the skin and the fallback look at each opening, so both are covered by
        // the hundred runs.
        host.menuSkin.enabled = !host.menuSkin.enabled;
        Show([] { std::ranges::for_each(std::array{'Z', 'I'}, SendKey); });
    };
    // One opening comes before the counting, so that what is created once and kept is not taken
    // for a leak.
    openWithSubmenu();
    const HeapWatch heap;
    EXPECT_EQ(GdiObjectsLeakedBy(openWithSubmenu, 100), 0);
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST_F(PopupMenu, PropertiesBelongToOneMenuObject)
{
    std::optional<NOwnerDrawMenu> other(menu);
    // The first property of an empty set answers the new value. Later calls answer the value
    // replaced, or 0 if there was none, hence 0 and then 6 for property 11.
    EXPECT_EQ(other->SetProperty(10, 5), 5u);
    EXPECT_EQ(other->SetProperty(11, 6), 0u);
    EXPECT_EQ(other->SetProperty(11, 7), 6u);
    EXPECT_EQ(menu.GetProperty(10, 99), 99u);
    EXPECT_EQ(other->RemoveProperty(11), 7u);
    EXPECT_EQ(other->RemoveProperty(11), 0u);
    EXPECT_EQ(other->GetProperty(11, 99), 99u);
    EXPECT_EQ(other->GetProperty(10, 99), 5u);

    other->RemoveAllProperty();
    // After the removal the set is empty again, so the new value is answered as at the start.
    EXPECT_EQ(other->SetProperty(10, 8), 8u);
    other.emplace(menu);
    EXPECT_EQ(other->GetProperty(10, 99), 99u);
}

TEST_F(PopupMenu, RecordsThatAreLeftGoWithTheirMenuObjectAndNotWithACopy)
{
    const HICON icon = standin::Image(standin::Glyph::Star).ToIcon();
    // No menu is given and none is active, so there is nobody to own a record and none is made.
    EXPECT_EQ(NOwnerDrawMenu::AddOwnerDrawText(nullptr, Open, L"Open", icon, 0, 1), 0u);

    std::optional<NOwnerDrawMenu> other(menu);
    const UINT data = NOwnerDrawMenu::AddOwnerDrawText(&*other, Open, L"Open", icon, 0, 1);
    NOwnerDrawMenu::SetMenuItemData(handle, data, NOwnerDrawMenu::kLastItem, false);
    const HICON copy = RecordAt(handle, 10).GetIconHandle();
    // Setting the data alone does not turn the entry into an owner-drawn one.
    EXPECT_FALSE(GetMenuState(handle, Exit, MF_BYCOMMAND) & MF_OWNERDRAW);

    // The temporary copy is destroyed at the end of this statement and must not take the records
    // of the original with it.
    menu = NOwnerDrawMenu(*other);
    EXPECT_TRUE(IsIcon(copy));
    other.reset();
    EXPECT_FALSE(IsIcon(copy));
    // The record had its own duplicate, so the handle passed in is still valid and belongs to the
    // caller.
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(OwnerDrawItem, ACopySharesTheIconAndAnAssignmentDuplicatesIt)
{
    const HICON icon = standin::Image(standin::Glyph::Star).ToIcon();
    NOwnerDrawItem original(Open, L"Open", icon, nullptr, 3);
    // Converted to UINT, an item is its own address, and the constructor and the assignment both
    // read the source through it. The item built this way shares the icon handle; the assigned one
    // gets its own.
    NOwnerDrawItem copy(static_cast<UINT>(original));
    NOwnerDrawItem assigned;
    assigned = static_cast<UINT>(original);

    // The icon lives until the last item that shares it lets go. Here the record took over the
    // handle itself, so the test does not destroy it.
    original.Destroy();
    EXPECT_EQ(copy.GetIconHandle(), icon);
    EXPECT_TRUE(IsIcon(icon));
    copy.Destroy();
    EXPECT_FALSE(IsIcon(icon));

    EXPECT_TRUE(IsIcon(assigned.GetIconHandle()));
    EXPECT_EQ(assigned.GetID(), Open);
    EXPECT_STREQ(assigned.GetText().c_str(), L"Open");
    EXPECT_TRUE(assigned.CheckValidate());
}

} // namespace
