#pragma once

#include <norvane/installer/kavalon_item.h>
#include <norvane/installer/permission_kind.h>

/// Posted to the host's main window when the user has chosen to restart.
constexpr UINT NWM_RESTART_HOST = 0x7E8;

/// The extension installer, and the list of the extensions of one kind. Nothing is installed or removed while the host
/// runs: the work is staged, and KavalonInitialize() does it at the next start. For the main thread. The host starts
/// GDI+ first, for the progress panel.
class NORVANE_API NKavalonManager : public NHeapObject {
public:
    /// Creates the installer's folders and does the staged work, once no other host of this installation runs: none
    /// that has done its start-up with the same staging folder. Of two starts at the same time, one does the work and
    /// the other waits for it. Call it before any plug-in is loaded. Always true: what failed is in the install log. A
    /// removal that fails while something of its extension is still there is tried again at the next two starts, and
    /// its extension then stays installed; one that could only fail again is not. An
    /// installation that fails after it has put something of its own in place is kept among the installed extensions,
    /// so that it can be removed; a failed update that has placed nothing leaves the installed version as it was. A
    /// plug-in that takes a start down in NPI_PostInstall or NPI_PreUninstall has that step counted as failed at the
    /// next start, and is not called again for it.
    static bool KavalonInitialize();
    /// Clears the three managers. Always true.
    static bool KavalonFinalize();

    /// While the staging folder holds "initial_startup", stages the removal of the plug-ins whose interface level is
    /// too old. Part of KavalonInitialize().
    static void CheckInitialStartup();

    /// Shows what failed at start-up, if anything did, and moves it to the permanent log.
    static void ShowInstallLogDialog();

    /// The managers, loaded. Their items are NPluginItems, NSkinItems and NStyleItems. Never delete a manager.
    static NKavalonManager* GetPluginManager();
    static NKavalonManager* GetSkinManager();
    static NKavalonManager* GetStyleManager();

    /// The same as they are.
    static NKavalonManager* GetPluginManagerNotInit();
    static NKavalonManager* GetSkinManagerNotInit();
    static NKavalonManager* GetStyleManagerNotInit();

    static EPermissionKind IsValidKaUri(const wchar_t* address);
    static EPermissionKind IsValidKpkUri(const wchar_t* address);

    /// Fetches the definition at `address`, checks it, asks the user, stages the extension and offers a restart. `kind`
    /// is the verdict of IsValidKaUri(); nothing is done unless it is NPK_TRUSTED. False only when the program folder
    /// is not writable or the staging failed, so true also for a refusal.
    static bool Download(const wchar_t* address, EPermissionKind kind);

    /// The texts of the restart notice, for the caller to free with NfxFree(). There are some from a Download() that
    /// left the notice to the current view until the next Download().
    static bool GetRestartInfomation(wchar_t** buttonText, wchar_t** message);

    /// Makes `style` the active one, and carries the installed plug-ins' settings and menus over to it.
    static void ChangeStyle(const wchar_t* style);

    /// Whether the user is an administrator, elevated or not.
    static bool IsBelongToAdministrators();

    NKavalonManager();
    NKavalonManager(const NKavalonManager& other);
    NKavalonManager& operator=(const NKavalonManager& other);
    virtual ~NKavalonManager();

    /// Reads the list, unless it was read since the last Clear().
    virtual bool Load() = 0;
    /// Deletes the items. Their workers run to their end.
    virtual void Clear() = 0;
    virtual unsigned GetCount() = 0;
    /// Null from GetCount() on.
    virtual NKavalonItemBase* GetItem(unsigned index) = 0;
    /// Does the staged work of this kind. False when it could not be run; a single failure only goes to the log.
    virtual bool ApplyPendingUpdates() = 0;
};
