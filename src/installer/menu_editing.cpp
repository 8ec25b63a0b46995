#include "installer/menu_editing.h"

#include "formats/shared_setting.h"
#include "host/host_access.h"
#include "installer/menu_xml_file.h"
#include "installer/preference_files.h"
#include "installer/safe_names.h"
#include "installer/setting_folder.h"
#include "installer/shared_edit.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>
#include <map>
#include <set>

namespace norvane {
namespace {

constexpr wchar_t kMenuFile[] = L"MainMenu.xml";
constexpr wchar_t kDefaultStyle[] = L"default";
constexpr wchar_t kDefaultLanguage[] = L"english";

/// Each holds a folder for every style, and that one for every language.
struct MenuFolders {
    std::wstring overrides;
    std::wstring resources;
    std::wstring fragments;
};

/// Nothing when the host does not answer the folder of the program or of the fragments, which `*hostHasNone` then
/// tells, or when the user's setting folder cannot be read.
std::optional<MenuFolders> FindMenuFolders(bool* hostHasNone = nullptr)
{
    const auto program = HostFolderPath(HostFolder::Program);
    const auto fragments = HostFolderPath(HostFolder::MenuFragments);
    if (hostHasNone)
        *hostHasNone = !program || !fragments;
    const auto user = ReadUserSettingFolder();
    if (!user || !program || !fragments)
        return std::nullopt;
    return MenuFolders{JoinPath(*user, L"setting\\Override"), FullPath(*program + L"..\\resources\\languages"),
                       *fragments + L"languages"};
}

std::wstring LanguageFile(const std::wstring& base, const std::wstring& style, const std::wstring& language,
                          const std::wstring& name)
{
    return base + L'\\' + style + L'\\' + language + L'\\' + name;
}

/// The file of the default style in `language`, or else in English.
std::wstring LocalisedFile(const std::wstring& base, const std::wstring& language, const std::wstring& name)
{
    const std::wstring file = LanguageFile(base, kDefaultStyle, language, name);
    return FileExists(file) ? file : LanguageFile(base, kDefaultStyle, kDefaultLanguage, name);
}

using Names = std::set<std::wstring>;

/// A folder that does not exist has none. False when it cannot be read.
bool CollectSubfolders(const std::wstring& folder, Names& names)
{
    const auto entries = ListFolder(folder);
    if (!entries)
        return !FolderExists(folder);
    for (const FolderEntry& entry : *entries) {
        if (entry.IsFolder() && !entry.name.starts_with(L'.'))
            names.insert(entry.name);
    }
    return true;
}

std::wstring SourceMenu(const MenuFolders& folders, const std::wstring& language)
{
    const std::wstring style = CurrentStyleName();
    const std::wstring candidates[] = {
        LanguageFile(folders.overrides, style, language, kMenuFile),
        JoinPath(folders.overrides, kMenuFile),
        LanguageFile(folders.resources, style, language, kMenuFile),
        LanguageFile(folders.resources, style, kDefaultLanguage, kMenuFile),
    };
    const auto found = std::ranges::find_if(candidates, FileExists);
    return found != std::end(candidates) ? *found : LocalisedFile(folders.resources, language, kMenuFile);
}

std::wstring PluginFolderLabel(const MenuFolders& folders, const std::wstring& language)
{
    const std::wstring texts = LocalisedFile(folders.resources, language, L"Client.ini");
    return ReadSharedSetting(texts.c_str(), L"StringTable", L"KavalonPluginMenuLabel", L"Plugin").value_or(L"");
}

/// A fragment that the plug-in does not have is an empty one.
bool LoadFragment(NMenuXmlFile& fragment, const MenuFolders& folders, const std::wstring& language,
                  const MenuEntry& entry)
{
    const std::wstring path = LocalisedFile(folders.fragments, language, entry.fileName);
    return !FileExists(path) || fragment.Load(path);
}

bool AddToCopy(const MenuFolders& folders, const std::wstring& style, const std::wstring& language,
               const MenuEntry& entry, bool* merged)
{
    const SharedFileEdit edit;
    NMenuXmlFile menu;
    NMenuXmlFile fragment;
    if (!menu.Load(SourceMenu(folders, language)) || menu.IsEmpty() ||
        !LoadFragment(fragment, folders, language, entry))
        return false;

    const bool gains = !menu.HasCommandsOf(fragment);
    const std::wstring copy = LanguageFile(folders.overrides, style, language, kMenuFile);
    if (!menu.InsertMenuFragment(fragment, entry.position, entry.reference, PluginFolderLabel(folders, language)) ||
        !EnsureFolderTree(std::wstring(FolderOf(copy))) || !menu.Store(copy))
        return false;
    if (gains && merged)
        *merged = true;
    return true;
}

/// One copy of the menu, and the language that it is in.
struct MenuCopy {
    std::wstring path;
    std::wstring language;
};

/// The copies of every style. False when a folder cannot be listed.
bool FindMenuCopies(const MenuFolders& folders, std::vector<MenuCopy>& copies)
{
    Names styles;
    if (!CollectSubfolders(folders.overrides, styles))
        return false;
    for (const std::wstring& style : styles) {
        Names languages;
        if (!CollectSubfolders(JoinPath(folders.overrides, style), languages))
            return false;
        for (const std::wstring& language : languages) {
            std::wstring copy = LanguageFile(folders.overrides, style, language, kMenuFile);
            if (FileExists(copy))
                copies.push_back({std::move(copy), language});
        }
    }
    return true;
}

using CommandsByLanguage = std::map<std::wstring, std::set<std::wstring>>;

/// The commands of the entries' fragments in the languages of the copies. Nothing when an entry is invalid or a
/// fragment cannot be read; `failedEntry` is that entry then.
std::optional<CommandsByLanguage> CollectCommands(const MenuFolders& folders, const std::vector<MenuCopy>& copies,
                                                  const std::vector<std::wstring>& entries, std::wstring& failedEntry)
{
    CommandsByLanguage commands;
    for (const MenuCopy& copy : copies)
        commands[copy.language];
    for (const std::wstring& text : entries) {
        failedEntry = text;
        const auto entry = ParseMenuEntry(text);
        if (!entry)
            return std::nullopt;
        for (auto& [language, actions] : commands) {
            NMenuXmlFile fragment;
            if (!LoadFragment(fragment, folders, language, *entry))
                return std::nullopt;
            actions.merge(fragment.Commands());
        }
    }
    failedEntry.clear();
    return commands;
}

} // namespace

std::optional<MenuEntry> ParseMenuEntry(std::wstring_view entry)
{
    const std::vector<std::wstring> parts = Split(entry, L'/');
    const auto placement = parts.size() == 2 ? ParsePlacement(parts[1]) : Placement();
    if (parts.size() > 2 || !placement || !IsSafeFileName(parts[0]))
        return std::nullopt;

    const std::wstring& argument = placement->argument;
    const size_t equals = argument.find(L'=');
    return MenuEntry{parts[0], placement->position, equals == argument.npos ? L"" : argument.substr(equals + 1)};
}

bool AddPluginMenu(const std::wstring& entry, const std::wstring& style, bool* merged)
{
    const auto parsed = ParseMenuEntry(entry);
    const auto folders = FindMenuFolders();
    if (!parsed || !folders || !IsSafeFileName(style))
        return false;

    Names languages;
    if (!CollectSubfolders(JoinPath(folders->overrides, style), languages) ||
        !CollectSubfolders(JoinPath(folders->resources, style), languages))
        return false;
    return std::ranges::all_of(
        languages, [&](const std::wstring& language) { return AddToCopy(*folders, style, language, *parsed, merged); });
}

bool MenuCommandRemoval::IsAmongFragments(const std::wstring& path) const
{
    return !fragments.empty() && IsInsideFolder(path, fragments);
}

std::optional<MenuCommandRemoval> PrepareMenuRemoval(const std::vector<std::wstring>& entries,
                                                     MenuRemovalReport& report)
{
    MenuCommandRemoval removal;
    if (entries.empty())
        return removal;
    report.failedEntry = entries.front();

    // All that can fail the removal is known before any copy changes, so that none loses a command of a plug-in that
    // then stays.
    const auto folders = FindMenuFolders(&report.noMenuFolders);
    // Without them no start could find what to take out.
    if (report.noMenuFolders) {
        report.failedEntry.clear();
        return removal;
    }
    std::vector<MenuCopy> copies;
    if (!folders || !FindMenuCopies(*folders, copies))
        return std::nullopt;
    auto commands = CollectCommands(*folders, copies, entries, report.failedEntry);
    if (!commands)
        return std::nullopt;
    removal.fragments = folders->fragments;
    for (MenuCopy& copy : copies)
        removal.copies.emplace_back(std::move(copy.path), commands->at(copy.language));
    return removal;
}

void CarryOutMenuRemoval(const MenuCommandRemoval& removal, MenuRemovalReport& report)
{
    // One copy that another program holds, or that the disk cannot give, must not keep the plug-in for ever. Only a
    // copy that changes is written: another style's copy may never have held the plug-in.
    for (const auto& [path, commands] : removal.copies) {
        const SharedFileEdit edit;
        NMenuXmlFile menu;
        if (!menu.Load(path))
            report.unreadable.push_back(path);
        else if (!menu.IsEmpty() && menu.RemoveCommands(commands) && !menu.Store(path))
            report.unwritable.push_back(path);
    }
}

bool RemovePluginMenus(const std::vector<std::wstring>& entries, MenuRemovalReport* report)
{
    MenuRemovalReport unreported;
    MenuRemovalReport& told = report ? *report : unreported;
    const std::optional<MenuCommandRemoval> removal = PrepareMenuRemoval(entries, told);
    if (removal)
        CarryOutMenuRemoval(*removal, told);
    return removal.has_value();
}

bool RemovePluginMenu(const std::wstring& entry, MenuRemovalReport* report)
{
    return RemovePluginMenus({entry}, report);
}

} // namespace norvane
