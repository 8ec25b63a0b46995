#include "installer/staging.h"

#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "host/host_access.h"
#include "installer/addresses.h"
#include "installer/kpk_archive.h"
#include "os/known_folders.h"
#include "text/text_tools.h"

namespace norvane {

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
    constexpr size_t kMarkLength = std::size(kRemovalMark) - 1;
    return name.size() >= kMarkLength && _wcsnicmp(name.data(), kRemovalMark, kMarkLength) == 0;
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
    if (const std::optional<std::wstring> localCopy = TemporaryFilePath(localName))
        m_oInfo.DownloadKaFile(m_strAddress, *localCopy);
}

FetchedDefinition::~FetchedDefinition()
{
    if (m_oInfo.IsLoaded())
        DeleteFileW(m_oInfo.Path().c_str());
}

FetchedDefinition::Staging FetchedDefinition::Stage() const
{
    const ProductKind kind = m_oInfo.Properties().kind;
    const std::optional<std::wstring> staged = KindFilePath(HostFolder::Staging, kind, m_strAddress);
    // The next start would carry out such a definition's lists as a removal.
    if (!staged || IsRemovalRequestName(FileNameOf(*staged)) || !CreateStagingFolder(kind) || !ForceDeleteFile(*staged))
        return Staging::NoDefinition;

    // A copy inherits the staging folder's rights. A moved file would stay closed to whoever else starts the host.
    const bool copied = CopyFileW(m_oInfo.Path().c_str(), staged->c_str(), TRUE);
    if (copied && NoThrow([this] { return FetchArchive(); }))
        return Staging::Done;
    DeleteFileW(staged->c_str());
    return copied ? Staging::NoArchive : Staging::NoDefinition;
}

bool FetchedDefinition::FetchArchive() const
{
    const KaProperties& extension = m_oInfo.Properties();
    const std::optional<std::wstring> archive = KindFilePath(HostFolder::Staging, extension.kind, extension.kpkUri);
    // An address that is not an archive's could name another extension's staged definition.
    if (!archive || ClassifyKpkUri(extension.kpkUri) == NPK_INVALID)
        return false;
    ForceDeleteFile(*archive);
    return DownloadKpkFile(m_oInfo.GetKpkDownloadUri(), *archive);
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
