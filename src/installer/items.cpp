#include "installer/items.h"

#include "base/heap.h"
#include "base/no_throw.h"
#include "host/host_access.h"
#include "installer/addresses.h"
#include "installer/file_route.h"
#include "installer/language_text.h"
#include "installer/safe_names.h"
#include "installer/setting_folder.h"
#include "installer/staging.h"
#include "installer/work_record.h"
#include "installer/worker_thread.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

NKavalonItemBase::NKavalonItemBase() = default;
NKavalonItemBase::NKavalonItemBase(const NKavalonItemBase&) = default;
NKavalonItemBase& NKavalonItemBase::operator=(const NKavalonItemBase&) = default;
NKavalonItemBase::~NKavalonItemBase() = default;

NPluginItem::NPluginItem() = default;
NPluginItem::NPluginItem(const NPluginItem&) = default;
NPluginItem& NPluginItem::operator=(const NPluginItem&) = default;
NPluginItem::~NPluginItem() = default;

NSkinItem::NSkinItem() = default;
NSkinItem::NSkinItem(const NSkinItem&) = default;
NSkinItem& NSkinItem::operator=(const NSkinItem&) = default;
NSkinItem::~NSkinItem() = default;

NStyleItem::NStyleItem() = default;
NStyleItem::NStyleItem(const NStyleItem&) = default;
NStyleItem& NStyleItem::operator=(const NStyleItem&) = default;
NStyleItem::~NStyleItem() = default;

namespace norvane {
namespace {

constexpr DWORD kCompletionShownMs = 500;

template <class Interface>
class ForwardingItem : public Interface {
public:
    explicit ForwardingItem(std::shared_ptr<NKavalonItemImpl> common) : m_pCommon(std::move(common)) {}

    bool IsRestartRequired() override { return m_pCommon->IsRestartRequired(); }
    bool IsInstallPending() override { return m_pCommon->IsInstallPending(); }
    bool IsUninstallPending() override { return m_pCommon->IsUninstallPending(); }
    int GetUpdateCheckResult() override { return m_pCommon->GetUpdateCheckResult(); }
    bool StartUpdateCheck(void* context, NKavalonCallback callback) override
    {
        return m_pCommon->StartUpdateCheck(context, callback);
    }
    bool StartUpdate(void* context, NKavalonCallback callback) override
    {
        return m_pCommon->StartUpdate(context, callback);
    }
    bool RequestUninstall() override { return m_pCommon->RequestUninstall(); }
    void GetProductName(wchar_t** out) override { m_pCommon->GetProductName(out); }
    void GetAuthor(wchar_t** out) override { m_pCommon->GetAuthor(out); }
    void GetAuthorUri(wchar_t** out) override { m_pCommon->GetAuthorUri(out); }
    unsigned GetVersion() override { return m_pCommon->GetVersion(); }
    int GetKaVersion() override { return m_pCommon->GetKaVersion(); }
    unsigned GetSpec() override { return m_pCommon->GetSpec(); }
    void GetDescription(wchar_t** out) override { m_pCommon->GetDescription(out); }
    void GetIconFileName(wchar_t** out) override { m_pCommon->GetIconFileName(out); }
    int GetWorkerState() override { return m_pCommon->GetWorkerState(); }
    bool IsPreInstall() override { return Properties().preInstall; }

protected:
    const KaProperties& Properties() const { return m_pCommon->Properties(); }

    std::shared_ptr<NKavalonItemImpl> m_pCommon;
};

class NPluginItemImpl : public ForwardingItem<NPluginItem> {
public:
    using ForwardingItem::ForwardingItem;

    bool IsOffSettingEnabled() override { return Properties().offSettingEnabled; }

    bool IsEnabled() override
    {
        return NoThrow([this] {
            return IsOffSettingEnabled() ? m_pCommon->Definition().IsStyleApplied() : !IsFixedKnownPlugin(Properties());
        });
    }

    bool SetEnabled(bool enable) override
    {
        m_pCommon->MarkRestartRequired();
        return NoThrow([&] { return m_pCommon->Definition().ApplyStyles(enable); });
    }

    int GetAddStyleCount() override { return m_pCommon->Definition().GetAddStyleCount(); }
    void GetAddStyle(int index, wchar_t** out) override
    {
        HandOut(View(m_pCommon->Definition().GetAddStyle(index)), out);
    }
};

class NSkinItemImpl : public ForwardingItem<NSkinItem> {
public:
    using ForwardingItem::ForwardingItem;

    void GetPreviewFileName(wchar_t** out) override { HandOut(Properties().previewFileName, out); }
    int GetToolBarButtonWidth() override { return Properties().toolBarButtonWidth; }
    int GetToolBarButtonHeight() override { return Properties().toolBarButtonHeight; }
};

using NStyleItemImpl = ForwardingItem<NStyleItem>;

void ShowStatus(const wchar_t* text)
{
    if (NIClient* const client = NfxGetClient())
        client->ShowStatusText(text);
}

void ShowUpdateProgress(const wchar_t* percent)
{
    NoThrow([&] {
        ShowStatus(FormatText(L"%s... %s%%", {PickLanguageText(L"Updating", L"更新中"), percent}).c_str());
    });
}

FetchedDefinition FetchLatest(const KaProperties& installed)
{
    // A host checks or updates all its items at once, and two of them may have the same name.
    const std::wstring product = IsSafeFileName(installed.productName) ? installed.productName : L"Extension";
    return FetchedDefinition(installed.kaUri, product + L'.' + std::to_wstring(GetCurrentThreadId()) + L".ka");
}

/// An UpdateCheckResult; NotChecked when the definition could not be fetched.
int CheckForUpdate(const KaProperties& installed)
{
    const FetchedDefinition latest = FetchLatest(installed);
    if (!latest)
        return UpdateCheckResult::NotChecked;
    // An update is offered only where it could be staged.
    const bool installable = installed.version < latest->version &&
                             ReasonToRefuse(latest.Info().Properties()) == Refusal::None && latest.CanBeStaged();
    return installable ? UpdateCheckResult::NewerVersion : UpdateCheckResult::Current;
}

enum class UpdateOutcome { Failed, NothingNewer, Staged };

UpdateOutcome StageUpdate(const KaProperties& installed)
{
    if (!GetUrlFileName(installed.kaUri))
        return UpdateOutcome::Failed;
    ShowUpdateProgress(L"0");
    const FetchedDefinition latest = FetchLatest(installed);
    if (!latest)
        return UpdateOutcome::Failed;
    ShowUpdateProgress(L"40");
    if (installed.version >= latest->version)
        return UpdateOutcome::NothingNewer;
    if (ReasonToRefuse(latest.Info().Properties()) != Refusal::None)
        return UpdateOutcome::Failed;
    ShowUpdateProgress(L"60");
    return latest.Stage() == FetchedDefinition::Staging::Done ? UpdateOutcome::Staged : UpdateOutcome::Failed;
}

} // namespace

bool NKavalonItemImpl::StartUpdateCheck(void* context, NKavalonCallback callback)
{
    return Start(Work::CheckForUpdate, context, callback);
}

bool NKavalonItemImpl::StartUpdate(void* context, NKavalonCallback callback)
{
    return Start(Work::Update, context, callback);
}

bool NKavalonItemImpl::RequestUninstall()
{
    NoThrow([this] {
        if (!MoveDefinitionToStaging())
            return;
        m_bRestartRequired = m_bUninstallPending = true;
    });
    return false;
}

void NKavalonItemImpl::GetProductName(wchar_t** out)
{
    HandOut(m_strName ? *m_strName : Properties().productName, out);
}

void NKavalonItemImpl::GetAuthor(wchar_t** out)
{
    HandOut(Properties().author, out);
}

void NKavalonItemImpl::GetAuthorUri(wchar_t** out)
{
    HandOut(Properties().authorUri, out);
}

void NKavalonItemImpl::GetDescription(wchar_t** out)
{
    HandOut(Properties().description, out);
}

void NKavalonItemImpl::GetIconFileName(wchar_t** out)
{
    HandOut(Properties().iconFileName, out);
}

bool NKavalonItemImpl::Start(Work work, void* context, NKavalonCallback callback)
{
    if (m_strName || m_bBusy.exchange(true))
        return false;
    m_pContext = context;
    m_fnCallback = callback;
    if (work == Work::CheckForUpdate)
        m_nCheckResult = UpdateCheckResult::NotChecked;
    m_nWorkerState = WorkerState::Running;

    const auto run = work == Work::CheckForUpdate ? &NKavalonItemImpl::RunUpdateCheck : &NKavalonItemImpl::RunUpdate;
    if (NoThrow([&] { return StartWorkerThread(std::bind_front(run, shared_from_this())); }))
        return true;
    m_nWorkerState = WorkerState::Failed;
    m_bBusy = false;
    return false;
}

void NKavalonItemImpl::Report(int state, bool ok)
{
    const ScopeExit allowNextStart([this] { m_bBusy = false; });
    m_nWorkerState = state;
    if (m_fnCallback)
        m_fnCallback(m_pContext, this, ok);
}

void NKavalonItemImpl::RunUpdateCheck()
{
    m_nCheckResult = NoThrow(UpdateCheckResult::NotChecked, [this] { return CheckForUpdate(Properties()); });
    const bool ok = m_nCheckResult != UpdateCheckResult::NotChecked;
    Report(ok ? WorkerState::Finished : WorkerState::Failed, ok);
}

void NKavalonItemImpl::RunUpdate()
{
    const UpdateOutcome outcome = NoThrow(UpdateOutcome::Failed, [this] { return StageUpdate(Properties()); });
    if (outcome != UpdateOutcome::Staged) {
        ShowStatus(L"");
        Report(outcome == UpdateOutcome::Failed ? WorkerState::Failed : WorkerState::Finished, false);
        return;
    }
    MarkInstallPending();
    Report(WorkerState::Finished, true);
    ShowUpdateProgress(L"100");
    Sleep(kCompletionShownMs);
    ShowStatus(L"");
}

bool NKavalonItemImpl::MoveDefinitionToStaging() const
{
    if (!m_oDefinition.IsLoaded())
        return false;
    const std::wstring fileName = m_oDefinition.InstalledFileName();
    const std::optional<std::wstring> installed = KindFolderPath(HostFolder::InstalledDefinitions, Properties().kind);
    const std::optional<std::wstring> staging = CreateStagingFolder(Properties().kind);
    if (!installed || !staging || !FileExists(*installed + fileName))
        return false;
    const FileRoute route;
    const std::wstring request = *staging + kRemovalMark + fileName;
    // The file system takes a staged installation named "Uninstall_Tool.ka" for the request, which would take its
    // place. What was kept about an earlier request of this path goes before this one comes, so that no kill in between
    // leaves it to this one.
    const auto isInstallation = [](const std::wstring& name) { return !IsRemovalRequestName(name); };
    if (std::ranges::any_of(NamesOnDisk(request), isInstallation) || !ForgetStagedFile(request) ||
        !route.Replace(*installed + fileName, request))
        return false;
    // Without the record the next start would not see the request, so it is taken back.
    if (WriteUserSettingFolder())
        return true;
    route.Replace(request, *installed + fileName);
    return false;
}

std::unique_ptr<NKavalonItemBase> MakePluginItem(std::shared_ptr<NKavalonItemImpl> common)
{
    return std::make_unique<NPluginItemImpl>(std::move(common));
}

std::unique_ptr<NKavalonItemBase> MakeSkinItem(std::shared_ptr<NKavalonItemImpl> common)
{
    return std::make_unique<NSkinItemImpl>(std::move(common));
}

std::unique_ptr<NKavalonItemBase> MakeStyleItem(std::shared_ptr<NKavalonItemImpl> common)
{
    return std::make_unique<NStyleItemImpl>(std::move(common));
}

std::wstring ProductNameOf(NKavalonItemBase& item)
{
    NAllocString name;
    item.GetProductName(name.ReleaseAndGetAddress());
    return name.c_str();
}

} // namespace norvane
