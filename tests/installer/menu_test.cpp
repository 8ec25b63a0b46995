/*
 * Checks how fragments of menu markup are merged into a product's copies of the main menu and
 * taken out again. A test lays out source menus and fragments as files, calls AddPluginMenu or
 * RemovePluginMenu, and mostly compares the outcome as a one-line outline, so that the layout of
 * the markup doesn't count. The fixture's small English menu is the common starting point, and a
 * removal has to lead back to its outline. Later tests put faults in the way, such as a hooked
 * import, locked neighbours or a failing file step, and look at what the copies hold then.
 */
#include "engine_fixture.h"

#include <norvane/formats/xml_document.h>

#include "installer/menu_editing.h"
#include "support/failing_step.h"
#include "text/encoding.h"

using namespace norvane;
using namespace support;

namespace {

/// Commands by their action, separators as "-", and all else by its name with what it holds in parentheses.
std::wstring Outline(NXmlElement& parent)
{
    std::wstring outline;
    for (NXmlElement* const child : parent.m_vecChildren) {
        // An action wins over a name. A separator has no action, so its name "-" shows as it is.
        const std::wstring action = child->GetValue(L"action").c_str();
        outline += (outline.empty() ? L"" : L" ") + (action.empty() ? child->GetValue(L"name").c_str() : action);
        // Anything but an item gets parentheses even when it holds nothing, so an empty folder
        // can't pass for a command.
        if (!(child->m_strName == L"item"))
            outline += L'(' + Outline(*child) + L')';
    }
    return outline;
}

std::wstring Outline(const fs::path& file)
{
    NXmlDocument document;
    document.Parse(DecodeUtf8File(ReadBytes(file)).c_str());
    return Outline(*document.GetRootElement());
}

std::string Command(const std::string& action)
{
    return R"(<item action=")" + action + R"("/>)";
}

// Fails with a device error and not with one that means "nothing found", since only the last error
// lets a caller of FindFirstFileW tell an absent file from a folder that can't be read.
HANDLE WINAPI FailToFind(const wchar_t*, WIN32_FIND_DATAW*)
{
    SetLastError(ERROR_IO_DEVICE);
    return INVALID_HANDLE_VALUE;
}

const std::string kSeparator = R"(<item name="-"/>)";
constexpr wchar_t kPlainMenu[] = L"File(NewTab - Exit) Tools(Options)";

// Puts a short English source menu in place before each test, so that expected outlines stay
// readable.
class Menus : public ProductTest {
protected:
    Menus()
    {
        WriteBytes(product / L"resources/languages/default/english/MainMenu.xml",
                   R"(<menubar><menu name="File" id="file">)" + Command("NewTab") + kSeparator + Command("Exit") +
                       R"(</menu><menu name="Tools" id="tools">)" + Command("Options") + "</menu></menubar>");
    }

    // Puts a UTF-8 byte order mark before the markup, so the tests that use this also need the
    // mark to be skipped. The id picks the menu that takes the content; with an empty one the
    // content ends up under Plug-ins.
    fs::path Fragment(const std::string& id, const std::string& content, const fs::path& name = L"F.xml",
                      const fs::path& language = L"english")
    {
        return WriteBytes(product / L"resources/menus/languages/default" / language / name,
                          "\xEF\xBB\xBF<fragment id=\"" + id + "\">" + content + "</fragment>");
    }

    static bool Add(const std::wstring& entry = L"F.xml") { return AddPluginMenu(entry, L"default"); }
};

// The cases cover the fallbacks too. Without a place the commands go last, an "after" that finds
// no command puts them first, and a "before" that finds none puts them last. Case counts: "exit"
// misses Exit, and the id "File" misses the menu "file", so a Plug-ins menu is made.
TEST_F(Menus, TakeAFragmentAtItsPlaceOnceAndGiveItUpAgain)
{
    const struct {
        const char* id;
        const wchar_t *entry, *menu;
    } cases[] = {
        {"file", L"F.xml", L"File(NewTab - Exit X Y) Tools(Options)"},
        {"file", L"F.xml/first", L"File(X Y NewTab - Exit) Tools(Options)"},
        {"file", L"F.xml/after(action=NewTab)", L"File(NewTab X Y - Exit) Tools(Options)"},
        {"file", L"F.xml/before(any=Exit)", L"File(NewTab - X Y Exit) Tools(Options)"},
        {"file", L"F.xml/after(action=exit)", L"File(X Y NewTab - Exit) Tools(Options)"},
        {"tools", L"F.xml/before(Options)", L"File(NewTab - Exit) Tools(Options X Y)"},
        {"File", L"F.xml/last", L"File(NewTab - Exit) Tools(Options) Plug-ins(X Y)"},
    };
    for (const auto& [id, entry, menu] : cases) {
        SCOPED_TRACE(fs::path(entry));
        Fragment(id, Command("X") + Command("Y"));
        // The second call has to succeed without adding anything, as the outline has one X and one
        // Y.
        EXPECT_TRUE(Add(entry) && Add(entry));
        EXPECT_EQ(Outline(product.Menu()), menu);
        EXPECT_TRUE(RemovePluginMenu(entry));
        // For the id "File" this also needs the emptied Plug-ins menu to go.
        EXPECT_EQ(Outline(product.Menu()), kPlainMenu);
    }
}

TEST_F(Menus, ShareOneFolderInEachLanguageAlsoWithinASecondAndWithTheCacheOn)
{
    product.host.useFileCache = true;
    Fragment("", Command("X"), L"A.xml");
    Fragment("", Command("Y"), L"B.xml");
    Fragment("", R"(<folder name="和">)" + Command("Z") + "</folder>", L"B.xml", L"japanese");
    EXPECT_TRUE(Add(L"A.xml") && Add(L"B.xml"));

    EXPECT_EQ(Outline(product.Menu()), L"File(NewTab - Exit) Tools(Options) Plug-ins(X Y)");
    EXPECT_EQ(Outline(product.Menu(L"japanese")), L"ファイル(Exit) プラグイン(X 和(Z))");
}

TEST_F(Menus, AreCopiedFromTheFirstSourceThatExists)
{
    const fs::path resources = product / L"resources/languages";
    const fs::path copy = product.Menu(L"french", L"compact");
    fs::create_directories(resources / L"compact/french");
    fs::create_directories(resources / L"compact/.hidden");
    WriteBytes(product / L"prefs/prefs.ini", "[General]\nStyle=brisvel");
    const fs::path sources[] = {
        product.Menu(L"french", L"brisvel"),        product.Menu(L"", L""),
        resources / L"brisvel/french/MainMenu.xml", resources / L"brisvel/english/MainMenu.xml",
        resources / L"default/french/MainMenu.xml", resources / L"default/english/MainMenu.xml",
    };
    // Each source holds a single command named by its rank, so the outline of the copy tells which
    // one was taken.
    for (int index = 0; const fs::path& source : sources)
        WriteBytes(source, "<menubar>" + Command(std::to_string(index++)) + "</menubar>");

    // Every round removes the source just used, so the next in rank must be taken, although the
    // copy from the round before is still there. The fragment itself doesn't exist, which is no
    // failure.
    for (int index = 0; const fs::path& source : sources) {
        EXPECT_TRUE(AddPluginMenu(L"Missing.xml", L"compact"));
        EXPECT_EQ(Outline(copy), std::to_wstring(index++));
        fs::remove(source);
    }
    EXPECT_FALSE(AddPluginMenu(L"Missing.xml", L"compact"));
    // With no source left the call fails, and the copy keeps what the last round gave it.
    EXPECT_EQ(Outline(copy), L"5");
    EXPECT_FALSE(fs::exists(product.Menu(L".hidden", L"compact")));
}

// Removing X from "A - X - x - F(...)" leaves doubled and trailing separators and folders without
// commands. All of these go, as does the menu that was empty before, which leaves "A - x". The
// command "x" stays because case counts.
TEST_F(Menus, OfAllStylesAreTidiedAfterARemoval)
{
    Fragment("", R"(<folder>)" + Command("X") + "</folder>");
    const fs::path copy =
        WriteBytes(product.Menu(L"german", L"other"),
                   "<menubar>" + Command("X") + kSeparator + R"(<menu name="M">)" + Command("A") + kSeparator +
                       Command("X") + kSeparator + Command("x") + kSeparator + R"(<folder name="F"><folder>)" +
                       kSeparator + Command("X") + R"(</folder></folder></menu><menu name="Empty"/></menubar>)");
    // An empty copy is neither a failure nor something to rewrite.
    const fs::path blank = WriteBytes(product.Menu(), "");

    EXPECT_TRUE(RemovePluginMenu(L"F.xml"));
    EXPECT_EQ(Outline(copy), L"M(A - x)");
    EXPECT_EQ(ReadBytes(blank), "");
}

TEST_F(Menus, AreNotTouchedForAnInvalidOrHostileEntry)
{
    // This file is what "..\Outside.xml" leads to from the English fragment folder, so that entry
    // can't fail merely because nothing is there.
    WriteBytes(product / L"resources/menus/languages/default/Outside.xml", "<fragment>" + Command("X") + "</fragment>");
    const auto before = Snapshot(product.root);
    for (const wchar_t* const entry : {L"F.xml/middle", L"F.xml/first/last", L"F.xml/after(", L"/first",
                                       L"..\\Outside.xml", L"con.xml", L"F.xml:a"}) {
        EXPECT_FALSE(Add(entry)) << entry;
        EXPECT_FALSE(RemovePluginMenu(entry)) << entry;
    }
    EXPECT_FALSE(AddPluginMenu(L"F.xml", L"..\\languages\\default"));
    EXPECT_EQ(Snapshot(product.root), before);
}

// Either reading of the tag is accepted, as an item or as some other element, which the outline
// shows as "X()". What matters is that the menu around it stays complete.
TEST_F(Menus, StayWholeAroundAFragmentOfCarelessMarkup)
{
    for (const char* const tag : {R"(<item action="X" / >)", "<\t!-- action=\"X\"/>", "<\t/menu action=\"X\"/>"}) {
        Fragment("file", tag);
        // Starting without a copy makes the outline depend on this tag alone.
        fs::remove(product.Menu());
        ASSERT_TRUE(Add(L"F.xml/first")) << tag;
        EXPECT_THAT(Outline(product.Menu()),
                    testing::AnyOf(L"File(X NewTab - Exit) Tools(Options)", L"File(X() NewTab - Exit) Tools(Options)"));
    }
}

TEST_F(Menus, ThatCannotBeListedFailTheStep)
{
    Fragment("file", Command("X"));
    ASSERT_TRUE(Add());
    // Hooked only after the first Add, which has to succeed so that there is something to remove.
    const ImportHook unreadable("FindFirstFileW", FailToFind);
    EXPECT_FALSE(Add());
    EXPECT_FALSE(RemovePluginMenu(L"F.xml"));
}

// None of the folders is closed, and code that recursed once per level could run out of stack.
// Outline recurses too, so it is called only once the nest has been removed.
TEST_F(Menus, SurviveAFragmentOfAnyDepth)
{
    std::string nested;
    for (int depth = 0; depth < 20'000; ++depth)
        nested += "<folder>";
    fs::remove_all(product / L"resources/languages/default/japanese");
    Fragment("file", nested + Command("X"));

    EXPECT_TRUE(Add() && RemovePluginMenu(L"F.xml"));
    EXPECT_EQ(Outline(product.Menu()), kPlainMenu);
}

TEST_F(Menus, AreWrittenThroughFilesOfTheirWritersOwn)
{
    // Another installation of the user writes the same copies, through names of its own.
    Fragment("tools", Command("X"));
    const fs::path copy = product.Menu();
    // Both are names that a writer might pick for its temporary file, and both are locked, so a
    // writer that insisted on either would fail.
    const fs::path others[] = {copy.native() + L"0", copy.native() + L".tmp"};
    std::vector<std::shared_ptr<void>> held;
    for (const fs::path& other : others)
        held.push_back(Lock(WriteBytes(other, "another's")));

    EXPECT_TRUE(Add());
    EXPECT_EQ(Outline(copy), L"File(NewTab - Exit) Tools(Options X)");
    MenuRemovalReport skipped;
    EXPECT_TRUE(RemovePluginMenu(L"F.xml", &skipped));
    EXPECT_TRUE(skipped.unreadable.empty() && skipped.unwritable.empty());
    EXPECT_EQ(Outline(copy), kPlainMenu);
    held.clear();
    for (const fs::path& other : others)
        EXPECT_EQ(ReadBytes(other), "another's") << other;
}

// Each round lets one later file step fail, until a round ends in which none was struck. Whatever
// the step, the copy must equal the old bytes if the call reported failure and the new ones if it
// reported success.
TEST_F(Menus, AreOldOrNewAndWholeWhicheverFileStepFails)
{
    fs::remove_all(product / L"resources/languages/default/japanese");
    Fragment("tools", Command("X"));
    ASSERT_TRUE(Add());
    const std::string with = ReadBytes(product.Menu());
    ASSERT_TRUE(RemovePluginMenu(L"F.xml"));
    // Taken after a removal and not from the first copy, since rewriting may lay out the same menu
    // in other bytes.
    const std::string without = ReadBytes(product.Menu());

    for (const bool adding : {true, false}) {
        const std::string& before = adding ? without : with;
        const std::string& after = adding ? with : without;
        int failures = 0;
        for (int step = 0;; ++step) {
            // Written before the fault is armed, so that the numbering starts with the steps of
            // the call under test.
            WriteBytes(product.Menu(), before);
            std::optional<FailingStep> failing(step);
            // A copy that cannot be read or written is left out of a removal, which tells so.
            MenuRemovalReport skipped;
            const bool done = adding ? Add()
                                     : RemovePluginMenu(L"F.xml", &skipped) && skipped.unreadable.empty() &&
                                           skipped.unwritable.empty();
            const bool struck = failing->HasStruck();
            // Disarmed before the copy is read back, or the check itself could be struck.
            failing.reset();

            EXPECT_EQ(ReadBytes(product.Menu()), done ? after : before) << "step " << step;
            failures += !done;
            if (!struck)
                break;
        }
        EXPECT_GE(failures, 7) << "two files are read, one is made and written, and two are renamed";
    }
}

} // namespace
