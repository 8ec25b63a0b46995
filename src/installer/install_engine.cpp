#include "installer/ka_info.h"

#include <norvane/host/client.h>

#include "base/no_throw.h"
#include "installer/file_route.h"
#include "installer/install_log.h"
#include "installer/install_steps.h"
#include "installer/kpk_archive.h"
#include "installer/menu_editing.h"
#include "installer/preference_files.h"
#include "installer/style_settings.h"
#include "installer/work_record.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>
#include <ranges>

namespace norvane {
namespace {

void DeleteUnpackedEntries(unsigned count)
{
    for (unsigned index = 0; index < count; ++index) {
        if (const auto path = TemporaryEntryPath(index))
            DeleteFileW(path->c_str());
    }
}

std::optional<std::wstring> StagedArchivePath(const KaProperties& properties)
{
    return KindFilePath(HostFolder::Staging, properties.kind, properties.kpkUri);
}

bool DeleteStagedArchive(const KaProperties& properties)
{
    const auto archive = StagedArchivePath(properties);
    if (!archive)
        return true;
    const auto expanded = ExpandedArchivePath(*archive);
    const bool deleted = ForceDeleteFile(*archive);
    return (!expanded || ForceDeleteFile(*expanded)) && deleted;
}

} // namespace

bool NKaInfo::InstallExtension() const
{
    m_bPlaced = false;
    // One route lasts for the whole work, so that the user is asked for the helper's rights only once.
    const FileRoute route;
    // The lists are read as the work goes on, and would pass for empty if the file were locked or gone by then.
    const UniqueFile definition = OpenForReading(m_strPath);
    if (!definition || !route || !EnsurePluginsIni())
        return false;

    const auto staged = StagedArchivePath(m_oProperties);
    const auto archive = staged ? ExpandedArchivePath(*staged) : std::nullopt;
    unsigned unpacked = 0;
    const ScopeExit cleanUp([&] { NoThrow([&] { DeleteUnpackedEntries(unpacked); }); });
    if (!archive || !ExpandKpkArchive(*archive, unpacked))
        return Fail(L"Kpk File Unpack Error: %s", archive.value_or(m_oProperties.kpkUri));

    // A deletion, a folder that was there and a value that was listed put nothing of this extension's in place.
    const auto addFolder = [this](const std::wstring& entry) { return AddTargetFolder(entry, &m_bPlaced); };
    const auto addStyle = [this](const std::wstring& entry) { return AddStyleEntry(entry, &m_bPlaced); };
    const auto postInstall = [this](const std::wstring& entry) { return Placed(RunPostInstall(entry)); };
    return RunList(L"DelFile", DeleteTargetFile, L"Delete File Error: %s") &&
           RunList(L"AddFolder", addFolder, L"Add Folder Error: %s") && AddFiles(unpacked) &&
           RunList(L"AddStyle", addStyle, L"Add Style Error: %s") && AddMenus(CurrentStyleName()) &&
           RunPluginList(L"PostInstall", postInstall, L"Invalid Ka File (Post Install) Error: %s",
                         L"Post Install Error: %s");
}

bool NKaInfo::UninstallExtension(const std::wstring& neverReturned, bool lastOfUnloadedTries) const
{
    // Until the files and styles are reached, all of the extension is still there.
    m_bLeftBehind = true;
    m_bUnloaded = false;
    const FileRoute route;
    const UniqueFile definition = OpenForReading(m_strPath);
    if (!definition || !route || !EnsurePluginsIni())
        return false;

    // A step that no start could ever carry out is logged and passed over, so that every extension can be removed.
    bool passedOver = false;
    constexpr wchar_t kPreUninstallFailed[] = L"Pre Uninstall Error: %s";
    const auto preUninstall = [&](const std::wstring& entry) {
        // The caller has logged the call that never returned.
        if (!neverReturned.empty() && FormatText(kPreUninstallFailed, {entry}) == neverReturned) {
            passedOver = true;
            return true;
        }
        const ModuleCall call = CallPreUninstall(entry);
        m_bUnloaded |= call == ModuleCall::NotLoaded;
        const bool neverMade = call == ModuleCall::Impossible || (call == ModuleCall::NotLoaded && lastOfUnloadedTries);
        if (neverMade)
            passedOver = !Fail(kPreUninstallFailed, entry);
        return call == ModuleCall::Done || neverMade;
    };
    if (!RunPluginList(L"PreUninstall", preUninstall, L"Invalid Ka File (Pre Uninstall) Error: %s",
                       kPreUninstallFailed)) {
        // Another kind's definition has a list that is never run.
        if (m_oProperties.kind == ProductKind::Plugin)
            return false;
        passedOver = true;
    }

    // The commands to take out are found while the fragments that name them are there, among the files.
    std::vector<std::wstring> menus = ReadList(L"AddMenu");
    std::erase_if(menus, [&](const std::wstring& entry) {
        if (ParseMenuEntry(entry))
            return false;
        passedOver = !Fail(L"Add Menu Error: %s", entry);
        return true;
    });
    MenuRemovalReport menuReport;
    const std::optional<MenuCommandRemoval> menuRemoval = PrepareMenuRemoval(menus, menuReport);
    if (menuReport.noMenuFolders) {
        for (const std::wstring& entry : menus)
            passedOver = !Fail(L"Add Menu Error: %s", entry);
    }
    if (!menuRemoval)
        return Fail(L"Add Menu Error: %s", menuReport.failedEntry);

    // A file that is gone, or that no step could ever have placed, gives a later try nothing to do; nor does a style
    // entry that could never have been added.
    m_bLeftBehind = false;
    const auto removeFile = [this](const std::wstring& entry) {
        if (RemoveTargetFile(entry))
            return true;
        m_bLeftBehind |= IsTargetPresent(entry);
        return false;
    };
    const auto removeStyle = [this](const std::wstring& entry) {
        if (RemoveStyleEntry(entry))
            return true;
        m_bLeftBehind |= ParseStyleEntry(entry).has_value();
        return false;
    };
    // An extension that stays installed, or whose removal is tried again, keeps its commands, and the fragments that a
    // later try needs to find them: both go only once nothing else of it is left.
    const auto isFragment = [&](const std::wstring& entry) {
        const std::optional<std::wstring> target = TargetPathOf(entry);
        return target && menuRemoval->IsAmongFragments(*target);
    };
    bool filesRemoved = RunWholeList(
        L"AddFile", [&](const std::wstring& entry) { return isFragment(entry) || removeFile(entry); },
        L"Delete File Error: %s");
    const bool stylesRemoved = RunWholeList(L"AddStyle", removeStyle, L"Delete Style Error: %s");
    if (!m_bLeftBehind) {
        filesRemoved &= RunWholeList(
            L"AddFile", [&](const std::wstring& entry) { return !isFragment(entry) || removeFile(entry); },
            L"Delete File Error: %s");
    }
    if (!m_bLeftBehind) {
        CarryOutMenuRemoval(*menuRemoval, menuReport);
        for (const std::wstring& copy : menuReport.unreadable)
            WriteInstallLogLine(m_pLog, L"Read Menu File Error: %s", {copy});
        for (const std::wstring& copy : menuReport.unwritable)
            WriteInstallLogLine(m_pLog, L"Write Menu File Error: %s", {copy});
    }
    // A folder that still holds something stays, and that is no failure.
    const std::vector<std::wstring> folders = ReadList(L"AddFolder");
    for (const std::wstring& folder : folders | std::views::reverse)
        RemoveTargetFolder(folder);
    return filesRemoved && stylesRemoved && !passedOver;
}

bool NKaInfo::FinishStaged(bool discard) const
{
    const FileRoute route;
    if (!route || !m_bLoaded)
        return false;

    const bool archiveDeleted = DeleteStagedArchive(m_oProperties);
    if (discard)
        return ForceDeleteFile(m_strPath) && archiveDeleted;

    const auto installed = KindFolderPath(HostFolder::InstalledDefinitions, m_oProperties.kind);
    return installed && route.Replace(m_strPath, *installed + InstalledFileName()) && archiveDeleted;
}

std::vector<std::wstring> NKaInfo::PlacesOfFiles() const
{
    std::vector<std::wstring> folders;
    const auto add = [&](const std::optional<std::wstring>& folder) {
        if (folder &&
            std::ranges::none_of(folders, [&](const std::wstring& known) { return PathEquals(known, *folder); }))
            folders.push_back(*folder);
    };
    add(KindFolderPath(HostFolder::InstalledDefinitions, m_oProperties.kind));
    for (const std::wstring& entry : ReadList(L"AddFile")) {
        if (const auto target = TargetPathOf(entry))
            add(std::wstring(FolderOf(*target)));
    }
    return folders;
}

bool NKaInfo::ApplyMenus(const std::wstring& style) const
{
    return m_bLoaded && EnsurePluginsIni() && AddMenus(style);
}

bool NKaInfo::RunList(const wchar_t* section, const Step& step, const wchar_t* failure) const
{
    for (const std::wstring& entry : ReadList(section)) {
        if (!step(entry))
            return Fail(failure, entry);
    }
    return true;
}

bool NKaInfo::RunPluginList(const wchar_t* section, const Step& step, const wchar_t* misplaced,
                            const wchar_t* failure) const
{
    if (m_oProperties.kind == ProductKind::Plugin) {
        // A plug-in that crashes or hangs in its call must not take down every start.
        const auto marked = [&](const std::wstring& entry) {
            const CallUnderWay call(m_strPath, FormatText(failure, {entry}));
            return step(entry);
        };
        return RunList(section, marked, failure);
    }
    const std::vector<std::wstring> entries = ReadList(section);
    return entries.empty() || Fail(misplaced, entries.front());
}

bool NKaInfo::RunWholeList(const wchar_t* section, const Step& step, const wchar_t* failure) const
{
    bool done = true;
    for (const std::wstring& entry : ReadList(section))
        done &= step(entry) || Fail(failure, entry);
    return done;
}

bool NKaInfo::AddFiles(unsigned unpacked) const
{
    // A temporary file with a higher number is not from this archive.
    unsigned added = 0;
    const auto addNext = [&](const std::wstring& entry) {
        return added < unpacked && Placed(AddTargetFile(entry, added++));
    };
    if (!RunList(L"AddFile", addNext, L"Add File Error: %s"))
        return false;
    return added == unpacked || Fail(L"Kpk File Count Error");
}

bool NKaInfo::AddMenus(const std::wstring& style) const
{
    const auto add = [&](const std::wstring& entry) { return AddPluginMenu(entry, style, &m_bPlaced); };
    return RunList(L"AddMenu", add, L"Add Menu Error: %s");
}

bool NKaInfo::Placed(bool done) const
{
    m_bPlaced |= done;
    return done;
}

} // namespace norvane
