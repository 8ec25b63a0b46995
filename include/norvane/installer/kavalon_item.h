#pragma once

#include <norvane/base/memory.h>

class NKavalonItemBase;

/// Called once, on the worker's thread. `item` answers for the extension, but is not the pointer that its manager hands
/// out: tell items apart by `context`. It is valid during the call even when the manager was cleared.
using NKavalonCallback = void (*)(void* context, NKavalonItemBase* item, bool ok);

/// What NKavalonItemBase::GetUpdateCheckResult() answers.
namespace UpdateCheckResult {
enum : int {
    NotChecked = 0,
    NewerVersion = 1,
    /// Also when the newer version is one that this host would refuse: made for another interface level or another
    /// application, or needing a newer host.
    Current = 2,
};
}

/// What NKavalonItemBase::GetWorkerState() answers.
namespace WorkerState {
enum : int { Idle = 0, Running = 1, Finished = 2, Failed = 3 };
}

/// An installed or downloaded extension. It belongs to its manager, and to the main thread. Changes are only staged:
/// they take effect when the host next starts. Texts are handed out for the caller to free with NfxFree().
class NORVANE_API NKavalonItemBase : public NHeapObject {
public:
    NKavalonItemBase();
    NKavalonItemBase(const NKavalonItemBase& other);
    NKavalonItemBase& operator=(const NKavalonItemBase& other);
    virtual ~NKavalonItemBase();

    virtual bool IsRestartRequired() = 0;
    virtual bool IsInstallPending() = 0;
    virtual bool IsUninstallPending() = 0;

    virtual int GetUpdateCheckResult() = 0;
    /// Each starts a worker. False for an item without a definition, and until the last worker's callback has returned.
    virtual bool StartUpdateCheck(void* context, NKavalonCallback callback) = 0;
    /// The callback's `ok` says that a newer version was staged.
    virtual bool StartUpdate(void* context, NKavalonCallback callback) = 0;

    /// Always answers false. IsUninstallPending() tells whether it worked.
    virtual bool RequestUninstall() = 0;

    virtual void GetProductName(wchar_t** out) = 0;
    virtual void GetAuthor(wchar_t** out) = 0;
    virtual void GetAuthorUri(wchar_t** out) = 0;
    virtual unsigned GetVersion() = 0;
    /// The version of the definition's format.
    virtual int GetKaVersion() = 0;
    /// The level of the interface that the extension was made for.
    virtual unsigned GetSpec() = 0;
    virtual void GetDescription(wchar_t** out) = 0;
    virtual void GetIconFileName(wchar_t** out) = 0;

    virtual int GetWorkerState() = 0;
};

class NORVANE_API NPluginItem : public NKavalonItemBase {
public:
    NPluginItem();
    NPluginItem(const NPluginItem& other);
    NPluginItem& operator=(const NPluginItem& other);
    ~NPluginItem() override;

    /// Whether it came with the host.
    virtual bool IsPreInstall() = 0;
    /// Whether the user may switch it off.
    virtual bool IsOffSettingEnabled() = 0;
    virtual bool IsEnabled() = 0;
    /// Puts its values into the active style's lists, or takes them out.
    virtual bool SetEnabled(bool enable) = 0;
    virtual int GetAddStyleCount() = 0;
    /// The empty text when there is no such entry.
    virtual void GetAddStyle(int index, wchar_t** out) = 0;
};

class NORVANE_API NSkinItem : public NKavalonItemBase {
public:
    NSkinItem();
    NSkinItem(const NSkinItem& other);
    NSkinItem& operator=(const NSkinItem& other);
    ~NSkinItem() override;

    virtual bool IsPreInstall() = 0;
    virtual void GetPreviewFileName(wchar_t** out) = 0;
    virtual int GetToolBarButtonWidth() = 0;
    virtual int GetToolBarButtonHeight() = 0;
};

class NORVANE_API NStyleItem : public NKavalonItemBase {
public:
    NStyleItem();
    NStyleItem(const NStyleItem& other);
    NStyleItem& operator=(const NStyleItem& other);
    ~NStyleItem() override;

    virtual bool IsPreInstall() = 0;
};
