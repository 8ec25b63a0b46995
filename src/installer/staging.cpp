#include "installer/staging.h"

#include <norvane/os/misc.h>

#include "base/lock.h"
#include "base/no_throw.h"
#include "host/host_access.h"
#include "installer/addresses.h"
#include "installer/file_route.h"
#include "installer/kpk_archive.h"
#include "installer/setting_folder.h"
#include "installer/work_record.h"
#include "os/known_folders.h"
#include "text/text_tools.h"

#include <algorithm>

namespace norvane {
namespace {

// A download and the updates of several items may stage at the same time.
CriticalSection s_csStaging;

/// Where the archive of a staged definition lies, expanded.
std::optional<std::wstring> StagedArchivePath(const KaProperties& extension)
{
    // An address that is not an archive's could name another extension's staged definition.
    if (ClassifyKpkUri(extension.kpkUri) == NPK_INVALID)
        return std::nullopt;
    const std::optional<std::wstring> archive = KindFilePath(HostFolder::Staging, extension.kind, extension.kpkUri);
    return archive ? ExpandedArchivePath(*archive) : std::nullopt;
}

/// The archive of the definition staged at `definition`, when it is an installation.
std::optional<std::wstring> ArchiveOfStaged(const std::wstring& definition)
{
    NKaInfo staged;
    if (IsRemovalRequestName(FileNameOf(definition)) || !staged.Load(definition))
        return std::nullopt;
    return StagedArchivePath(staged.Properties());
}

/// Whether a staged definition other than `definition` has its archive at `archive`.
bool IsArchiveOfAnother(const std::wstring& definition, const std::wstring& archive)
{
    for (const FolderEntry& entry : ListDefinitions(std::wstring(FolderOf(definition)))) {
        if (PathEquals(entry.name, FileNameOf(definition)) || IsRemovalRequestName(entry.name))
            continue;
        NKaInfo other;
        const std::optional<std::wstring> itsArchive =
            other.Load(entry.path) ? StagedArchivePath(other.Properties()) : std::nullopt;
        if (itsArchive && PathEquals(*itsArchive, archive))
            return true;
    }
    return false;
}

/// A new file in the place of a staged one, which goes aside under `former` and gets its place back unless the new one
/// is kept.
class PlacedFile {
public:
    PlacedFile(const std::wstring& file, std::wstring place, std::wstring former)
        : m_strPlace(std::move(place)), m_strFormer(std::move(former))
    {
        if (FileExists(m_strPlace) && !MoveFileW(m_strPlace.c_str(), m_strFormer.c_str()))
            return;
        m_bPlaced = MoveFileW(file.c_str(), m_strPlace.c_str());
        if (!m_bPlaced)
            MoveFileW(m_strFormer.c_str(), m_strPlace.c_str());
    }
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

    ~PlacedFile()
    {
        if (!m_bPlaced)
            return;
        if (m_bKept)
            ForceDeleteFile(m_strFormer);
        else if (ForceDeleteFile(m_strPlace))
            MoveFileW(m_strFormer.c_str(), m_strPlace.c_str());
    }

    /// False when the new file could not take the place, which then is as it was.
    explicit operator bool() const { return m_bPlaced; }
    void Keep() { m_bKept = true; }

private:
    std::wstring m_strPlace;
    std::wstring m_strFormer;
    bool m_bPlaced = false;
    bool m_bKept = false;
};

/// The name in its folder of the spare file that `place` goes aside under, when there is a file there.
std::wstring FormerName(const std::wstring& place, const std::wstring& spare)
{
    return FileExists(place) ? std::wstring(FileNameOf(spare)) : std::wstring();
}

/// Gives the staged file `name` of a re-staging that was cut short its former content back: the file set aside under
/// `former`, or none where there was none. A file set aside is still in its place when it is not found aside, and a new
/// one has taken the place where there was none once it is not found under its own name. False when it cannot be
/// done.
bool TakeBack(const std::wstring& folder, const std::wstring& name, const std::wstring& former,
              const std::wstring& replacement)
{
    const std::wstring place = JoinPath(folder, name);
    if (former.empty())
        return FileExists(JoinPath(folder, replacement)) || ForceDeleteFile(place);
    const std::wstring aside = JoinPath(folder, former);
    return !FileExists(aside) || MoveFileExW(aside.c_str(), place.c_str(), MOVEFILE_REPLACE_EXISTING);
}

/// Gives a definition whose re-staging was cut short, and its archive, their former content back, and forgets the
/// re-staging. False when that cannot be done now.
bool TakeBackRestaging(const std::wstring& folder, const Restaging& restaging)
{
    // The definition goes last, so that no start finds it with an archive of another version.
    return TakeBack(folder, restaging.archive, restaging.formerArchive, restaging.newArchive) &&
           TakeBack(folder, restaging.definition, restaging.formerDefinition, restaging.newDefinition) &&
           ForceDeleteFile(JoinPath(folder, restaging.newArchive)) &&
           ForceDeleteFile(JoinPath(folder, restaging.newDefinition)) &&
           ForgetRestaging(JoinPath(folder, restaging.definition));
}

} // namespace

std::vector<FolderEntry> ListDefinitions(const std::wstring& folder)
{
    std::vector<FolderEntry> entries = ListFolder(folder, L"*.ka").value_or(std::vector<FolderEntry>());
    std::erase_if(entries, [](const FolderEntry& entry) {
        return entry.IsFolder() || entry.name.find(L".ka") == std::wstring::npos;
    });
    return entries;
}

bool IsRemovalRequestName(std::wstring_view name)
{
    // As `RequestUninstall` writes it: "Uninstall_Tool.ka" was always an installation.
    return name.starts_with(kRemovalMark);
}

bool WouldPassForRemovalRequest(const std::wstring& file)
{
    return IsRemovalRequestName(FileNameOf(file)) || std::ranges::any_of(NamesOnDisk(file), IsRemovalRequestName);
}

std::vector<std::wstring> NamesOnDisk(const std::wstring& file)
{
    std::vector<std::wstring> names;
    if (const auto found = ListFolder(std::wstring(FolderOf(file)), FileNameOf(file))) {
        for (const FolderEntry& entry : *found)
            names.push_back(entry.name);
    }
    return names;
}

std::vector<std::wstring> SparesLeftIn(const std::wstring& folder)
{
    // A file that a cut re-staging set aside may be the only copy of a staged definition, until it is taken back.
    std::vector<std::wstring> kept;
    for (const Restaging& restaging : RestagingsIn(folder))
        kept.insert(kept.end(), {restaging.formerDefinition, restaging.formerArchive, restaging.newDefinition,
                                 restaging.newArchive});
    std::vector<std::wstring> leftovers;
    for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
        if (!entry.IsFolder() && IsSpareNameOfAnother(entry.name) &&
            std::ranges::none_of(kept, [&](const std::wstring& name) { return PathEquals(name, entry.name); }))
            leftovers.push_back(entry.path);
    }
    return leftovers;
}

bool HasCutRestagings(const std::wstring& folder)
{
    return !RestagingsIn(folder).empty();
}

void TakeBackCutRestagings(const std::wstring& folder)
{
    for (const Restaging& restaging : RestagingsIn(folder))
        TakeBackRestaging(folder, restaging);
}

std::optional<std::wstring> CreateStagingFolder()
{
    const std::optional<std::wstring> folder = HostFolderPath(HostFolder::Staging);
    if (!folder || !EnsureFolder(*folder))
        return std::nullopt;
    SetFileAttributesW(folder->c_str(), FILE_ATTRIBUTE_HIDDEN);
    return folder;
}

std::optional<std::wstring> CreateStagingFolder(ProductKind kind)
{
    const std::optional<std::wstring> folder = KindFolderPath(HostFolder::Staging, kind);
    return folder && CreateStagingFolder() && EnsureFolder(*folder) ? folder : std::nullopt;
}

FetchedDefinition::FetchedDefinition(std::wstring address, const std::wstring& localName)
    : m_strAddress(std::move(address))
{
    // Another installation of the user, or another host, may be fetching the same definition.
    const std::optional<std::wstring> place = TemporaryFilePath(localName);
    if (place && CreateNewFileBeside(*place, m_strLocalCopy))
        m_oInfo.DownloadKaFile(m_strAddress, m_strLocalCopy);
    else
        m_strLocalCopy.clear();
}

FetchedDefinition::~FetchedDefinition()
{
    if (!m_strLocalCopy.empty())
        DeleteFileW(m_strLocalCopy.c_str());
}

FetchedDefinition::Staging FetchedDefinition::Stage() const
{
    // The archive need not be fetched for nothing.
    if (const Staging obstacle = Obstacle(); obstacle != Staging::Done)
        return obstacle;
    const KaProperties& extension = m_oInfo.Properties();
    const std::optional<std::wstring> definition = DefinitionPlace();
    const std::optional<std::wstring> archive = StagedArchivePath(extension);
    if (!definition || !archive || !CreateStagingFolder(extension.kind))
        return Staging::NoDefinition;

    const std::wstring newDefinition = SpareName(*definition);
    const std::wstring newArchive = SpareName(*archive);
    const ScopeExit deleteLeftovers([&] {
        ForceDeleteFile(newDefinition);
        ForceDeleteFile(newArchive);
    });
    // A copy inherits the staging folder's rights. A moved file would stay closed to whoever else starts the host.
    if (!CopyFileW(m_oInfo.Path().c_str(), newDefinition.c_str(), TRUE))
        return Staging::NoDefinition;
    if (!NoThrow([&] { return FetchArchive(newArchive); }))
        return Staging::NoArchive;

    const ScopedLock lock(s_csStaging);
    // Another staging or a removal request may have come while the archive was fetched.
    if (const Staging obstacle = Obstacle(); obstacle != Staging::Done)
        return obstacle;
    // A re-staging of this definition that was cut short has set aside what may be the only copy of the staged
    // version, which the record would no longer name once this one is under way: it is taken back first. Another host
    // that stages this definition at this very instant would cross this staging's moves in any case.
    const std::wstring folder(FolderOf(*definition));
    for (const Restaging& cut : RestagingsIn(folder)) {
        if (PathEquals(cut.definition, FileNameOf(*definition)) && !TakeBackRestaging(folder, cut))
            return Staging::NoDefinition;
    }
    // A mark that an earlier definition of this path left would keep this one's plug-in from its call. It goes before
    // the new file comes, so that no kill in between leaves the two together.
    if (!ForgetStagedFile(*definition))
        return Staging::NoDefinition;
    // An earlier version may have had its archive under another name, which nothing would ever remove.
    const std::optional<std::wstring> replacedArchive = ArchiveOfStaged(*definition);

    // Neither file is moved in one step with the other: a kill between the moves would leave neither version, or the
    // definition of one with the archive of the other. The record says what goes aside, for the next start to take
    // back, until both are in place.
    const std::wstring formerDefinition = SpareName(*definition);
    const std::wstring formerArchive = SpareName(*archive);
    const Restaging restaging{std::wstring(FileNameOf(*definition)),     std::wstring(FileNameOf(*archive)),
                              FormerName(*definition, formerDefinition), FormerName(*archive, formerArchive),
                              std::wstring(FileNameOf(newDefinition)),   std::wstring(FileNameOf(newArchive))};
    if (!KeepRestaging(folder, restaging))
        return Staging::NoDefinition;
    bool whole = false;
    // After the files that were set aside have their places back.
    const ScopeExit forget([&] {
        if (!whole)
            ForgetRestaging(*definition);
    });
    PlacedFile placedDefinition(newDefinition, *definition, formerDefinition);
    if (!placedDefinition)
        return Staging::NoDefinition;
    PlacedFile placedArchive(newArchive, *archive, formerArchive);
    if (!placedArchive)
        return Staging::NoArchive;
    // Before the report, at which the host may restart: without this file the next start installs nothing.
    if (!WriteUserSettingFolder())
        return Staging::NoRecord;
    whole = ForgetRestaging(*definition);
    if (!whole)
        return Staging::NoDefinition;
    placedDefinition.Keep();
    placedArchive.Keep();
    if (replacedArchive && !PathEquals(*replacedArchive, *archive) &&
        !IsArchiveOfAnother(*definition, *replacedArchive))
        ForceDeleteFile(*replacedArchive);
    return Staging::Done;
}

FetchedDefinition::Staging FetchedDefinition::Obstacle() const
{
    const std::optional<std::wstring> definition = DefinitionPlace();
    // The next start would carry out such a definition's lists as a removal, or lose the request whose place it took.
    if (definition && WouldPassForRemovalRequest(*definition))
        return Staging::TakenForRemoval;
    // A folder in its place stays there.
    if (!definition || FolderExists(*definition))
        return Staging::NoDefinition;
    const std::optional<std::wstring> archive = StagedArchivePath(m_oInfo.Properties());
    if (!archive)
        return Staging::NoArchive;
    // The layout leaves one archive of that name, and the other definition would meet this one's.
    return IsArchiveOfAnother(*definition, *archive) ? Staging::ArchiveTaken : Staging::Done;
}

std::optional<std::wstring> FetchedDefinition::DefinitionPlace() const
{
    return KindFilePath(HostFolder::Staging, m_oInfo.Properties().kind, m_strAddress);
}

bool FetchedDefinition::FetchArchive(const std::wstring& file) const
{
    // A compressed archive is left expanded under the name without ".gz".
    const bool compressed = m_oInfo.Properties().kpkUri.ends_with(L".gz");
    return DownloadKpkFile(m_oInfo.GetKpkDownloadUri(), compressed ? file + L".gz" : file);
}

Refusal ReasonToRefuse(const KaProperties& extension)
{
    const bool knownLevel = extension.kind == ProductKind::Plugin
                                ? extension.spec >= kCurrentSpec
                                : extension.kind != ProductKind::Other && extension.spec == kCurrentSpec;
    if (!knownLevel)
        return Refusal::OtherLevel;
    if (!extension.application.empty() && !EqualsIgnoringCase(extension.application, L"brisvel"))
        return Refusal::OtherApplication;
    if (static_cast<int>(NMisc::GetClientBuildNumber()) < extension.leastHostBuild)
        return Refusal::OlderHost;
    return Refusal::None;
}

} // namespace norvane
