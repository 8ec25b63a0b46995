#pragma once

#include "installer/ka_info.h"
#include "os/file.h"

// Downloads, updates and removals wait in the hidden staging folder for the host's next start.

namespace norvane {

/// `RequestUninstall` stages a definition under its name with this in front, to ask for its removal.
constexpr wchar_t kRemovalMark[] = L"uninstall_";

/// Whether a staged file is a removal request. Only names that begin with the mark, in its case, are: a site may well
/// call a definition "tool_uninstall_helper.ka".
bool IsRemovalRequestName(std::wstring_view name);

/// Whether a definition staged as `file` would be taken for a removal request at the next start, or would take the
/// place of one that waits: the file system takes "Uninstall_Tool.ka" for "uninstall_Tool.ka". A download or an update
/// is never staged so.
bool WouldPassForRemovalRequest(const std::wstring& file);

/// The names, as the folder spells them, of the files that the file system takes `file` for: itself in another case,
/// or one of which it is the short name. Empty when there is none.
std::vector<std::wstring> NamesOnDisk(const std::wstring& file);

/// The interface level of today's extensions. Plug-ins may have a higher one.
constexpr int kCurrentSpec = 100;

/// The ".ka" files of a folder, in the order of the file system.
std::vector<FolderEntry> ListDefinitions(const std::wstring& folder);

/// What stagings and replacements of files that were cut short may have left in a folder: files under the spare names
/// of other processes, but for those of a re-staging that is still to be taken back. They are leftovers only while no
/// other host of the installation runs, which may be staging.
std::vector<std::wstring> SparesLeftIn(const std::wstring& folder);

/// Whether a re-staging in that folder was cut short, whose files the next start takes back.
bool HasCutRestagings(const std::wstring& folder);

/// Gives each definition in that folder whose re-staging was cut short, and its archive, the former content back,
/// which is a whole staged version, or none where there was none. Only while no other host of the installation runs,
/// which may be staging. What cannot be taken back now stays for a later start.
void TakeBackCutRestagings(const std::wstring& folder);

/// Creates the staging folder, hidden, and answers its path.
std::optional<std::wstring> CreateStagingFolder();
/// The same for the folder of one kind in it.
std::optional<std::wstring> CreateStagingFolder(ProductKind kind);

/// A definition that was fetched into the user's temporary folder. That file goes with the object.
class FetchedDefinition {
public:
    enum class Staging {
        Done,
        NoDefinition,
        NoArchive,
        /// Another staged definition has its archive under the same name.
        ArchiveTaken,
        /// "UserSettingFolder.txt" could not be written, without which the next start installs nothing.
        NoRecord,
        /// Its name would pass for a removal request.
        TakenForRemoval,
    };

    /// The definition is fetched into the user's temporary folder, under `localName`, a safe file name, with the
    /// process and a count added, so that no other process meets it there.
    FetchedDefinition(std::wstring address, const std::wstring& localName);
    FetchedDefinition(const FetchedDefinition&) = delete;
    FetchedDefinition& operator=(const FetchedDefinition&) = delete;
    ~FetchedDefinition();

    /// Whether it could be fetched.
    explicit operator bool() const { return m_oInfo.IsLoaded(); }
    const NKaInfo& Info() const { return m_oInfo; }
    const KaProperties* operator->() const { return &m_oInfo.Properties(); }

    /// Puts the definition into the staging folder, under the name in its address, with its archive beside it, and
    /// records the user's setting folder. Both files are fetched under names of their own and take the places of
    /// staged ones only once they are complete, so after a failure the staged files are as they were. The archive of a
    /// staged definition that this one replaces goes too, unless another staged definition has it. A name that would
    /// pass for a removal request is refused. What was kept about an earlier file of the same path is forgotten.
    Staging Stage() const;

    /// Whether Stage() could put it in place, as far as that is known before its archive is fetched.
    bool CanBeStaged() const { return Obstacle() == Staging::Done; }

private:
    /// What keeps Stage() from putting it in place now, before its archive is fetched; Done when nothing does.
    Staging Obstacle() const;
    std::optional<std::wstring> DefinitionPlace() const;
    bool FetchArchive(const std::wstring& file) const;

    std::wstring m_strAddress;
    /// Empty when it could not be made.
    std::wstring m_strLocalCopy;
    NKaInfo m_oInfo;
};

/// Why this host cannot take an extension, for a download and an update alike.
enum class Refusal { None, OtherLevel, OtherApplication, OlderHost };

/// The first reason, in this order: the interface level, the application, the host's build.
Refusal ReasonToRefuse(const KaProperties& extension);

} // namespace norvane
