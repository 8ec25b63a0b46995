/*
 * Feeds damaged extension definitions, archives and menus to the installer's code and checks what
 * is left on the disk. InstallerReaders pairs each of the three reading functions with valid
 * samples and with words for the mutator to put in. A function returns whether the input was
 * accepted, and throws through Require when the code under test breaks a promise. The three work
 * in the same product folder, so each leaves "temp" empty for the next.
 */
#include "reader.h"

#include "installer/kpk_archive.h"
#include "installer/menu_xml_file.h"
#include "os/file.h"

using namespace norvane;
using standin::PackArchive;
using support::Product;

namespace fuzz {
namespace {

// ReadMenu and EditMenu rely on these names: "Exit" is passed to the merge, and "UsersOwn" must
// still be there after a fragment is taken out.
constexpr char kMenu[] = R"(<menubar><menu name="File" id="file"><item action="New"/><item name="-"/>)"
                         R"(<item action="Exit"/></menu><menu id="user"><item action="UsersOwn"/></menu></menubar>)";
constexpr char kFragment[] = R"(<fragment id="file"><item name="和" action="A"/><item name="-"/>)"
                             R"(<folder name="More"><item action="B"></item><!-- c --></folder></fragment>)";

/// Leaves only what an installation needs, so that no input depends on those before it.
void Reset(const Product& product)
{
    // The list is complete before the first removal, so nothing is deleted while the folder is
    // being read.
    const std::vector<FolderEntry> entries = ListFolder(product.root.c_str()).value();
    for (const FolderEntry& entry : entries)
        fs::remove_all(entry.path);
    for (const wchar_t* const folder : {L"bin", L"resources", L"skins", L"temp"})
        fs::create_directory(product / folder);
    // Back and Home are also the names in the plug-in sample's after(Back,Home).
    support::WriteBytes(product / L"prefs/plugins.ini", "[Bar]\r\nBar1=Back\r\nBar2=Home\r\n");
    support::WriteBytes(product.Menu(), kMenu);
}

// Relies on the product being alone in its parent folder. A path like "../x" that got through
// would add a second entry there, and one like "x.ini" would put a file straight into the root.
void RequireNothingOutside(const Product& product)
{
    Require(ListFolder(product.root.parent_path().c_str())->size() == 1, "nothing is made beside the product");
    Require(std::ranges::all_of(ListFolder(product.root.c_str()).value(), &FolderEntry::IsFolder),
            "files go into the product's folders");
}

/// Takes the definition through the whole life of an extension, with an archive of two entries.
bool ReadDefinition(const Trial& trial)
{
    Reset(trial.product);
    NKaInfo info;
    Require(info.Load(support::WriteBytes(trial.product / L"temp/staged.ka", trial.bytes)), "any file can be loaded");
    const KaProperties& properties = info.Properties();
    // The archive goes where the kind and the URI in the input lead. If they give no path, there
    // is no archive, and the steps below run all the same.
    if (const auto archive = KindFilePath(HostFolder::Staging, properties.kind, properties.kpkUri)) {
        fs::create_directories(fs::path(*archive).parent_path());
        // Two entries, as many as each sample has under AddFile. The fragment comes first, as
        // F.xml does in the plug-in sample.
        WriteWholeFile(*archive, PackArchive({kFragment, "second"}));
        fs::create_directories(KindFolderPath(HostFolder::InstalledDefinitions, properties.kind).value());
    }

    info.GetKpkDownloadUri();
    const bool installed = info.InstallExtension();
    RequireNothingOutside(trial.product);
    info.IsStyleApplied();
    // Follows a failed installation too, so refused inputs also reach this code.
    info.UninstallExtension();
    info.FinishStaged(!installed);
    RequireNothingOutside(trial.product);

    // A Require that throws skips this step; Try then ends the process, so no later input meets
    // the leftovers.
    fs::remove_all(trial.product / L"temp");
    fs::create_directory(trial.product / L"temp");
    return installed;
}

bool ReadArchive(const Trial& trial)
{
    unsigned count = 0;
    // Whatever is counted gets checked and removed below, even if the archive as a whole is
    // refused.
    const bool whole = ExpandKpkArchive(trial.file, count);
    size_t position = 0;
    for (unsigned index = 0; index < count; ++index) {
        const std::wstring file = TemporaryEntryPath(index).value();
        const std::string entry = ReadWholeFile(file).value();
        // Searching from the end of the previous entry enforces the order. If "first" is found at
        // 8, the position becomes 13, and an empty entry after it is found right there.
        position = trial.bytes.find(entry, position);
        Require(position != std::string::npos, "the entries are parts of the archive, in its order");
        position += entry.size();
        fs::remove(file);
    }
    Require(fs::is_empty(trial.product / L"temp"), "only the entries that are counted are left");
    return whole;
}

// Searches all levels below `parent`, whose own action is not looked at.
bool HasCommand(const NXmlElement& parent, const wchar_t* action)
{
    return std::ranges::any_of(parent.m_vecChildren, [&](NXmlElement* child) {
        return child->GetValue(L"action") == action || HasCommand(*child, action);
    });
}

// False also for a file that cannot be loaded, so the check for "UsersOwn" fails too if the stored
// menu cannot be read back.
bool HasCommand(const fs::path& menu, const wchar_t* action)
{
    NXmlDocument document;
    return document.Load(menu.c_str()) && HasCommand(*document.GetRootElement(), action);
}

/// Merges the fragment into the menu in `copy` or takes it out, as the installer does.
void EditMenu(const fs::path& copy, const fs::path& fragmentFile, std::optional<Position> insertion)
{
    // Both are read from the disk on each call, so a removal works on what the merge before it has
    // stored.
    NMenuXmlFile menu;
    NMenuXmlFile fragment;
    Require(menu.Load(copy) && fragment.Load(fragmentFile), "any file can be loaded");
    if (insertion)
        Require(menu.InsertMenuFragment(fragment, *insertion, L"Exit", L"Plug-ins"), "any fragment can be merged");
    else
        menu.RemoveMenuFragment(fragment);
    Require(menu.Store(copy), "a menu can be stored");
}

/// The input serves as a plug-in's fragment, and then as the user's menu.
bool ReadMenu(const Trial& trial)
{
    constexpr Position kPositions[] = {Position::First, Position::Last, Position::After, Position::Before};
    // Depends on the length alone, so a replayed input gets the same position: 6 bytes give 6 % 4
    // = 2, which is After.
    const Position position = kPositions[trial.bytes.size() % std::size(kPositions)];
    const fs::path copy = support::WriteBytes(trial.product / L"temp/menu.xml", kMenu);

    EditMenu(copy, trial.file, position);
    // kMenu has no action "A", so it can only have come from the input.
    const bool merged = HasCommand(copy, L"A");
    EditMenu(copy, trial.file, std::nullopt);
    Require(HasCommand(copy, L"UsersOwn"), "the user's own commands outlive a plug-in");

    const fs::path fragment = support::WriteBytes(trial.product / L"temp/fragment.xml", kFragment);
    // From here the input is the menu. Its edits must succeed, but they have no say in the result.
    support::WriteBytes(copy, trial.bytes);
    EditMenu(copy, fragment, position);
    EditMenu(copy, fragment, std::nullopt);
    Require(fs::remove(copy) && fs::remove(fragment) && fs::is_empty(copy.parent_path()), "no other file is left");
    return merged;
}

} // namespace

// The first round demands that each sample is accepted, so a new one has to pass its function; for
// "menu" that takes an action "A".
std::vector<Reader> InstallerReaders()
{
    const std::string plugin =
        "[Property]\nProductKind=Plugin\nKpkUri=h/a.kpk\nOffSettingEnabled=True\n[DelFile]\n00000=bin/old.fx\n"
        "[AddFolder]\n00000=resources/menus\n00001=resources/menus/languages\n00002=resources/menus/languages/default\n"
        "[AddFile]\n00000=resources/menus/languages/default/english/F.xml\n00001=<protected>bin/a/b.fx\n"
        "[AddStyle]\n00000=Bar/A/after(Back,Home)\n00001=Bar/B/first\n[AddMenu]\n00000=F.xml/before(action=Exit)\n";
    // The detours stay inside the product: "skins/a/../b.ini" amounts to skins/b.ini, and
    // "bin/../skins/./c" to skins/c.
    const std::string skin = "[Property]\nProductKind=Skin\nKaUri=h/a.ka\nKpkUri=h/a.kpk\n[AddFolder]\n00000=skins/a/\n"
                             "[AddFile]\n00000=skins/a/../b.ini\n00001=bin/../skins/./c\n";
    standin::Extension style(L"Style", L"和");
    style.lists[L"AddFile"] = {L"skins/a.ini", L"skins/b.ini"};

    return {
        {"ka",
         ReadDefinition,
         2,
         {plugin, skin, style.Definition()},
         {"../", "..\\", "../../", "/", ".", "C:", ":a", "nul", "/com1.", "*", "bin/", "<protected>", "/last", ",",
          "\n00002=", "\n[PostInstall]\n00000=bin/a/b.fx\n", "\n[PreUninstall]\n00000=bin/a/b.fx\n"}},
        {"kpk",
         ReadArchive,
         10,
         {PackArchive({"first", "", "CheckSum=0\n"}), " +3 bytes\r\nabc#CheckSum=259\r\n"},
         {"0\n\n", "1\na\n", "256\n" + std::string(256, 'a') + '\n', "CheckSum=", "-", "+", "9"}},
        {"menu",
         ReadMenu,
         3,
         {kFragment, R"(<f><menu><item name="-"/><item action="A">a &amp; b</item></menu><item action="New"/></f>)"},
         {"<", ">", "/", "!", "?", "<!--", "-->", "<folder>", "</folder>", "<menu/>", R"(<item name="-"/>)",
          R"(<item action="Exit"/>)", R"( id="plugin")", R"( action=")", "&lt;", "\t", "!--"}},
    };
}

} // namespace fuzz
