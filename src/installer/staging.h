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

/// Whether a file of this name could be a removal request, or take the place of one: the file system ignores case. A
/// download is never staged under such a name.
bool MayNameRemovalRequest(std::wstring_view name);

/// The interface level of today's extensions. Plug-ins may have a higher one.
constexpr int kCurrentSpec = 100;

/// The ".ka" files of a folder, in the order of the file system.
std::vector<FolderEntry> ListDefinitions(const std::wstring& folder);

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
    };

    /// `localName` is a safe name for the temporary file, which no other thread uses.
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
    /// staged ones only once they are complete, so after a failure the staged files are as they were. A name that
    /// would pass for a removal request is refused.
    Staging Stage() const;

private:
    bool FetchArchive(const std::wstring& file) const;

    std::wstring m_strAddress;
    NKaInfo m_oInfo;
};

/// Why this host cannot take an extension, for a download and an update alike.
enum class Refusal { None, OtherLevel, OtherApplication, OlderHost };

/// The first reason, in this order: the interface level, the application, the host's build.
Refusal ReasonToRefuse(const KaProperties& extension);

} // namespace norvane
