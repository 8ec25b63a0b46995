#include "installer/startup.h"

#include <norvane/os/helper_session.h>

#include "host/host_access.h"
#include "installer/file_route.h"
#include "installer/host_instances.h"
#include "installer/install_log.h"
#include "installer/install_log_dialog.h"
#include "installer/item_managers.h"
#include "installer/kpk_archive.h"
#include "installer/language_text.h"
#include "installer/progress_dialog.h"
#include "installer/setting_folder.h"
#include "installer/staging.h"
#include "installer/wait_host_close_dialog.h"
#include "installer/work_record.h"
#include "os/version.h"

#include <algorithm>
#include <map>

namespace norvane {
namespace {

constexpr ProductKind kKinds[] = {ProductKind::Plugin, ProductKind::Skin, ProductKind::Style};

/// A removal that keeps failing is tried at so many starts. Its definition then goes back among the installed ones,
/// from where the user can ask for it again.
constexpr int kRemovalStarts = 3;

/// A line of the log, as the user's language has it.
struct LogText {
    const wchar_t* english;
    const wchar_t* japanese;
};

constexpr LogText kInstallFailed = {L"Install %s Failed.", L"%s のインストールに失敗しました。\r\n"};
constexpr LogText kKeptInstalled = {L"%s Is Kept Installed, So That It Can Be UnInstalled.",
                                    L"%s をアンインストールできるよう、インストール済みとして残します。"};
constexpr LogText kRemovalFailed = {L"UnInstall %s Failed.", L"%s のアンインストールに失敗しました。\r\n"};
constexpr LogText kRemovalRetried = {L"UnInstall %s Will Be Retried At Next Start.",
                                     L"%s のアンインストールは次回の起動時に再試行します。"};
constexpr LogText kRemovalGivenUp = {L"%s Stays Installed. UnInstall It Again To Retry.",
                                     L"%s はインストールされたままです。もう一度アンインストールしてください。"};
constexpr LogText kRemovalDropped = {L"UnInstall %s Is Dropped: It Has Been Installed Again Since.",
                                     L"%s は再びインストールされているため、以前のアンインストールを取りやめます。"};

enum class Job { Install, Remove };
using FailureCounts = std::map<std::pair<Job, ProductKind>, int>;

constexpr struct {
    Job job;
    ProductKind kind;
    const wchar_t* english;
    const wchar_t* japanese;
} kSummaryLines[] = {
    {Job::Install, ProductKind::Plugin, L"Install %d Plugins Failed.",
     L"%d 個のプラグインのインストールに失敗しました。"},
    {Job::Install, ProductKind::Skin, L"Install %d Skins Failed.", L"%d 個のスキンのインストールに失敗しました。"},
    {Job::Install, ProductKind::Style, L"Install %d Styles Failed.", L"%d 個のデザインのインストールに失敗しました。"},
    {Job::Remove, ProductKind::Plugin, L"UnInstall %d Plugins Failed.",
     L"%d 個のプラグインのアンインストールに失敗しました。"},
    {Job::Remove, ProductKind::Skin, L"UnInstall %d Skins Failed.", L"%d 個のスキンのアンインストールに失敗しました。"},
    {Job::Remove, ProductKind::Style, L"UnInstall %d Styles Failed.",
     L"%d 個のデザインのアンインストールに失敗しました。"},
};

bool IsRemoval(const FolderEntry& file)
{
    return IsRemovalRequestName(file.name);
}

/// The removals, the last one found first, and then the installations.
std::vector<FolderEntry> ListStagedWork(const std::wstring& folder)
{
    std::vector<FolderEntry> files = ListDefinitions(folder);
    std::reverse(files.begin(), std::stable_partition(files.begin(), files.end(), IsRemoval));
    return files;
}

/// A start that was killed while it replaced an installed file left the former one beside it under a spare name. The
/// start that installs the extension again clears them, while no other host runs that could be replacing a file.
void RemoveSparesBeside(const NKaInfo& definition)
{
    for (const std::wstring& folder : definition.PlacesOfFiles()) {
        for (const std::wstring& file : SparesLeftIn(folder))
            ForceDeleteFile(file);
    }
}

/// One run through the staged work of a folder, on the progress dialog's worker thread.
class StagedWork {
public:
    explicit StagedWork(NProgressDialog& dialog) : m_oDialog(dialog) {}

    /// False when the helper is needed and does not start.
    bool Run(const std::vector<FolderEntry>& files)
    {
        for (size_t i = 0; i < files.size(); ++i) {
            NKaInfo definition(&m_oLog);
            definition.Load(files[i].path);
            // A start that ended in a plug-in's call would end there again.
            const std::optional<std::wstring> cutShort = TakeUnfinishedCall(files[i].path);
            if (!IsRemoval(files[i]))
                Install(definition, cutShort);
            else if (!Remove(definition, files[i].path, cutShort))
                return false;
            if (files.size() > 1)
                m_oDialog.SetProgress(NProgressDialog::kComplete * i / (files.size() - 1));
        }
        WriteSummary();
        return true;
    }

private:
    /// `cutShort` is the line of a call that never returned, after all other steps had gone through.
    void Install(const NKaInfo& definition, const std::optional<std::wstring>& cutShort)
    {
        RemoveSparesBeside(definition);
        const bool installed = !cutShort && definition.InstallExtension();
        if (installed && definition.FinishStaged(false))
            return;

        m_oDialog.Hide();
        if (installed) {
            WriteInstallLogLine(&m_oLog, L"Failed Delete ka,kpk File.");
            WriteLine(kInstallFailed, definition);
            return;
        }
        if (cutShort)
            WriteInstallLogLine(&m_oLog, *cutShort);
        ++m_mapFailures[{Job::Install, definition.Properties().kind}];
        WriteLine(kInstallFailed, definition);
        // What the steps that went through have put in place can only be removed with its definition.
        if ((cutShort || definition.HasPlacedSomething()) && definition.FinishStaged(false))
            WriteLine(kKeptInstalled, definition);
        else
            definition.FinishStaged(true);
    }

    /// False when the helper is needed and does not start. A call into the plug-in that never returned would never
    /// return at any start: its line is logged, and the removal passes it over and goes on.
    bool Remove(const NKaInfo& definition, const std::wstring& request, const std::optional<std::wstring>& cutShort)
    {
        const FileRoute route;
        if (!route)
            return false;
        RemovalTries tries = TriesOf(request);
        // The first try comes before the installations of its start: nothing has been installed since the request.
        if (tries.failedStarts > 0 && DropIfInstalledAgain(definition, request, tries, route))
            return true;
        if (cutShort)
            WriteInstallLogLine(&m_oLog, *cutShort);
        // A module that did not load at any start that tried will not load at a later one, of which there is none.
        const bool lastOfUnloadedTries =
            tries.failedStarts + 1 >= kRemovalStarts && tries.unloadedStarts == tries.failedStarts;
        const bool removed = definition.UninstallExtension(cutShort.value_or(L""), lastOfUnloadedTries);
        if (!removed) {
            ++m_mapFailures[{Job::Remove, definition.Properties().kind}];
            WriteLine(kRemovalFailed, definition);
        }
        // The request is the only copy of the definition, which a later removal needs while something of the
        // extension is still there. A removal that could only fail again would come back at every start.
        if (removed || !definition.HasLeftSomething()) {
            KeepTries(request, {});
            route.Delete(request);
            return true;
        }
        if (tries.failedStarts == 0)
            tries.installedBefore = InstalledNames(definition, request);
        ++tries.failedStarts;
        tries.unloadedStarts += definition.HasMetUnloadedModule();
        if (tries.failedStarts < kRemovalStarts && KeepTries(request, tries)) {
            WriteLine(kRemovalRetried, definition);
            return true;
        }
        const std::optional<std::wstring> place = InstalledPlace(definition, request);
        if (place && route.Move(request, *place)) {
            KeepTries(request, {});
            WriteLine(kRemovalGivenUp, definition);
        } else if (!DropIfInstalledAgain(definition, request, tries, route)) {
            // Kept for a later start, which knows what was installed before.
            KeepTries(request, tries);
        }
        return true;
    }

    /// A definition of that extension installed since the request owns what is there now, which a try of the old
    /// request would take away. The request goes then.
    bool DropIfInstalledAgain(const NKaInfo& definition, const std::wstring& request, const RemovalTries& tries,
                              const FileRoute& route)
    {
        const std::vector<std::wstring> installed = InstalledNames(definition, request);
        const auto isNew = [&](const std::wstring& name) {
            return std::ranges::none_of(tries.installedBefore,
                                        [&](const std::wstring& old) { return PathEquals(old, name); });
        };
        if (std::ranges::none_of(installed, isNew))
            return false;
        KeepTries(request, {});
        route.Delete(request);
        WriteLine(kRemovalDropped, definition);
        return true;
    }

    /// The file names of the installed definitions of the request's extension: under the request's name, or under
    /// another with the same product name, which a download takes for the same extension. Two of one name are
    /// ordinary, as when an address changed.
    static std::vector<std::wstring> InstalledNames(const NKaInfo& definition, const std::wstring& request)
    {
        std::vector<std::wstring> names;
        const std::optional<std::wstring> place = InstalledPlace(definition, request);
        if (!place)
            return names;
        const std::wstring& product = definition.Properties().productName;
        for (const FolderEntry& file : ListDefinitions(std::wstring(FolderOf(*place)))) {
            NKaInfo installed;
            if (PathEquals(file.name, FileNameOf(*place)) ||
                (!product.empty() && installed.Load(file.path) &&
                 lstrcmpW(installed.Properties().productName.c_str(), product.c_str()) == 0))
                names.push_back(file.name);
        }
        return names;
    }

    /// Where the definition of a removal request was installed.
    static std::optional<std::wstring> InstalledPlace(const NKaInfo& definition, const std::wstring& request)
    {
        const auto installed = KindFolderPath(HostFolder::InstalledDefinitions, definition.Properties().kind);
        const std::wstring_view name = FileNameOf(request).substr(std::size(kRemovalMark) - 1);
        return installed ? std::optional(*installed + std::wstring(name)) : std::nullopt;
    }

    void WriteLine(const LogText& text, const NKaInfo& definition)
    {
        WriteInstallLogLine(&m_oLog, PickLanguageText(text.english, text.japanese),
                            {definition.Properties().productName});
    }

    void WriteSummary()
    {
        for (const auto& [job, kind, english, japanese] : kSummaryLines) {
            if (const int count = m_mapFailures[{job, kind}])
                WriteInstallLogLine(&m_oLog, PickLanguageText(english, japanese), {std::to_wstring(count)});
        }
    }

    NProgressDialog& m_oDialog;
    InstallLog m_oLog;
    FailureCounts m_mapFailures;
};

bool UpdateSystemTask(void*, NProgressDialog& dialog, const void* folder, void*)
{
    const std::wstring product = kProductCaption;
    dialog.SetMessage(product + PickLanguageText(L" Update System...", L" システムの更新中..."));
    dialog.SetProgress(0);
    Sleep(NProgressDialog::kFirstMessageMs);

    // The starts of other installations unpack at the same time.
    const UnpackFolder unpacking;
    if (!StagedWork(dialog).Run(ListStagedWork(static_cast<const wchar_t*>(folder))))
        return false;

    dialog.Finish(product + PickLanguageText(L" Update System Completed", L" システムの更新完了"));
    dialog.SetProgress(NProgressDialog::kComplete);
    Sleep(NProgressDialog::kLastMessageMs);
    return true;
}

/// Waits while another start of this installation is at its staged work. A host that runs already does not wait for
/// a start, which may be waiting for it.
bool WaitForTurn(StartupTurn& turn)
{
    return turn ||
           (!HasAnnouncedHost() && NWaitHostCloseDialog(HostMainWindow(), [&] { return !turn.Take(); }).DoModal());
}

/// Another host has the plug-ins loaded that are about to be replaced.
bool WaitUntilOnlyHost()
{
    return !IsAnotherHostRunning() || NWaitHostCloseDialog(HostMainWindow()).DoModal();
}

/// What stagings that were cut short left in the folder of one kind. Only a start that has the turn, while no other
/// host runs that could be staging, may take it for left; the next start does otherwise.
void RemoveStagingLeftovers(const std::wstring& folder)
{
    if (SparesLeftIn(folder).empty() && !HasCutRestagings(folder))
        return;
    const StartupTurn turn;
    if (!turn || IsAnotherHostRunning())
        return;
    // A cut re-staging set aside what may be the only copy of a version, which is no leftover.
    TakeBackCutRestagings(folder);
    for (const std::wstring& file : SparesLeftIn(folder))
        ForceDeleteFile(file);
}

void CreateInstallerFolders()
{
    for (const unsigned folder : {HostFolder::Data, HostFolder::InstalledDefinitions}) {
        if (const std::optional<std::wstring> path = HostFolderPath(folder))
            EnsureFolder(*path);
    }
    for (const ProductKind kind : kKinds) {
        if (const std::optional<std::wstring> path = KindFolderPath(HostFolder::InstalledDefinitions, kind))
            EnsureFolder(*path);
        CreateStagingFolder(kind);
    }
}

void RequestRemovalOfOutdatedPlugins()
{
    InstallLog log;
    for (NPluginItem* const plugin : PluginsAddedByUser()) {
        if (plugin->GetSpec() >= kCurrentSpec)
            continue;
        plugin->RequestUninstall();
        WriteInstallLogLine(&log, L"Plugin Version の差異により、起動不能になる為、 %s をアンインストールします。",
                            {ProductNameOf(*plugin)});
    }
    ManagerOf(ProductKind::Plugin).Clear();
}

} // namespace

bool ApplyPendingUpdates(const std::wstring& folder)
{
    RemoveStagingLeftovers(folder);
    if (ListDefinitions(folder).empty())
        return true;
    // Held to the end, so that the user is asked for elevation only once.
    const FileRoute route;
    StartupTurn turn;
    if (!route || !WaitForTurn(turn))
        return false;
    // The start that had the turn before may have done the work.
    if (ListDefinitions(folder).empty())
        return true;
    if (!WaitUntilOnlyHost())
        return false;
    if (!HasUserSettingFolderFile())
        return true;

    NProgressDialog dialog(HostMainWindow());
    dialog.SetTask(nullptr, UpdateSystemTask, folder.c_str(), nullptr);
    return dialog.DoModal() == NProgressDialog::Succeeded;
}

} // namespace norvane

using namespace norvane;

bool NKavalonManager::KavalonInitialize()
{
    NoThrow([] {
        const NVeSession session;
        // Kept to the end, unless another start has it: one start at a time does all the work.
        const StartupTurn turn;
        CreateInstallerFolders();
        CheckInitialStartup();
        if (GetPluginManagerNotInit()->ApplyPendingUpdates()) {
            GetSkinManagerNotInit()->ApplyPendingUpdates();
            GetStyleManagerNotInit()->ApplyPendingUpdates();
        }
        // Before the turn goes, so that the next start waits for this host rather than miss it.
        AnnounceHost();
    });
    return true;
}

bool NKavalonManager::KavalonFinalize()
{
    for (const ProductKind kind : kKinds)
        LoadedManagerOf(kind).Clear();
    return true;
}

void NKavalonManager::CheckInitialStartup()
{
    NoThrow([] {
        const std::optional<std::wstring> staging = CreateStagingFolder();
        if (!staging)
            return;
        const std::wstring marker = *staging + L"initial_startup";
        if (!PathExists(marker))
            return;
        StartupTurn turn;
        if (!WaitForTurn(turn) || !WaitUntilOnlyHost())
            return;
        RequestRemovalOfOutdatedPlugins();
        if (!IsVistaOrLater())
            SetFileAttributesW(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
    });
}

void NKavalonManager::ShowInstallLogDialog()
{
    NoThrow([] {
        const std::wstring log = TemporaryInstallLogPath();
        if (!FileExists(log))
            return;
        NInstallLogDialog(HostMainWindow(), log).DoModal();
        MoveInstallLogToHistory();
    });
}
