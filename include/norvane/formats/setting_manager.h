#pragma once

#include <norvane/formats/setting.h>

/// Keeps read-only settings open, so that a file that many consult is parsed once. All manager objects share one table,
/// which lives as long as any of them; later changes to its files are not seen.
class NORVANE_API NSettingManager : public NObject {
public:
    NSettingManager();
    NSettingManager(const NSettingManager& other);
    NSettingManager& operator=(const NSettingManager& other) = default;
    ~NSettingManager() override;

    /// The setting of exactly this spelling of `file`, or null while it cannot be opened. It belongs to the table: set
    /// its section and read, but do not write to it, close it or delete it. The table is safe from any thread; the
    /// section is shared by all who ask, so use the setting on the main thread.
    NSetting* GetSetting(const wchar_t* file);
};

/// Null before NfxInit() and after NfxTerminate().
NORVANE_API NSettingManager* NfxGetSettingManager();
