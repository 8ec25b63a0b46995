#pragma once

#include <norvane/installer/kavalon_item.h>

#include "installer/ka_info.h"

#include <atomic>
#include <memory>

namespace norvane {

/// What the items of all kinds have in common. An item shares it with its worker, which may outlive the item.
class NKavalonItemImpl : public NKavalonItemBase, public std::enable_shared_from_this<NKavalonItemImpl> {
public:
    explicit NKavalonItemImpl(NKaInfo definition) : m_oDefinition(std::move(definition)) {}
    /// Without a definition, `name` is all that is known.
    explicit NKavalonItemImpl(std::wstring name) : m_strName(std::move(name)) {}

    bool IsRestartRequired() override { return m_bRestartRequired; }
    bool IsInstallPending() override { return m_bInstallPending; }
    bool IsUninstallPending() override { return m_bUninstallPending; }
    int GetUpdateCheckResult() override { return m_nCheckResult; }
    bool StartUpdateCheck(void* context, NKavalonCallback callback) override;
    bool StartUpdate(void* context, NKavalonCallback callback) override;
    bool RequestUninstall() override;
    void GetProductName(wchar_t** out) override;
    void GetAuthor(wchar_t** out) override;
    void GetAuthorUri(wchar_t** out) override;
    unsigned GetVersion() override { return Properties().version; }
    int GetKaVersion() override { return Properties().kaVersion; }
    unsigned GetSpec() override { return Properties().spec; }
    void GetDescription(wchar_t** out) override;
    void GetIconFileName(wchar_t** out) override;
    int GetWorkerState() override { return m_nWorkerState; }

    /// They never change, so a worker may read them. All are empty without a definition.
    const KaProperties& Properties() const { return m_oDefinition.Properties(); }

    NKaInfo& Definition() { return m_oDefinition; }

    void MarkRestartRequired() { m_bRestartRequired = true; }
    void MarkInstallPending() { m_bRestartRequired = m_bInstallPending = true; }

private:
    enum class Work { CheckForUpdate, Update };

    bool Start(Work work, void* context, NKavalonCallback callback);
    void Report(int state, bool ok);
    void RunUpdateCheck();
    void RunUpdate();
    bool MoveDefinitionToStaging() const;

    NKaInfo m_oDefinition;
    /// Only for an item without a definition.
    std::optional<std::wstring> m_strName;
    std::atomic<bool> m_bRestartRequired = false;
    std::atomic<bool> m_bInstallPending = false;
    std::atomic<bool> m_bUninstallPending = false;
    std::atomic<int> m_nWorkerState = WorkerState::Idle;
    std::atomic<int> m_nCheckResult = UpdateCheckResult::NotChecked;
    /// Whoever has set this owns the two members below.
    std::atomic<bool> m_bBusy = false;
    void* m_pContext = nullptr;
    NKavalonCallback m_fnCallback = nullptr;
};

/// Makes an NPluginItem, an NSkinItem or an NStyleItem; null when memory runs out.
using ItemFactory = std::unique_ptr<NKavalonItemBase> (*)(std::shared_ptr<NKavalonItemImpl> common);

std::unique_ptr<NKavalonItemBase> MakePluginItem(std::shared_ptr<NKavalonItemImpl> common);
std::unique_ptr<NKavalonItemBase> MakeSkinItem(std::shared_ptr<NKavalonItemImpl> common);
std::unique_ptr<NKavalonItemBase> MakeStyleItem(std::shared_ptr<NKavalonItemImpl> common);

std::wstring ProductNameOf(NKavalonItemBase& item);

} // namespace norvane
