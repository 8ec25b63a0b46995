/*
 * Shares read-only settings between all managers of the process, one for each file name. The first
 * manager creates the table and the last one destroys it with its settings, so a pointer from
 * GetSetting() is good only while some manager lives. One lock guards both the count and the
 * table.
 */
#include <norvane/formats/setting_manager.h>

#include <norvane/formats/ini_profile.h>

#include "base/lock.h"
#include "base/no_throw.h"
#include "formats/shared_setting.h"
#include "text/text_tools.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace norvane;

namespace {

class SharedSetting : public NSetting {
public:
    // Needs no null check on the profile: the table takes only settings whose Open() succeeded,
    // which requires one.
    std::wstring ReadFrom(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) const
    {
        wchar_t text[kTextBufferSize];
        m_pProfile->GetString(section, key, fallback, text, kTextBufferSize, nullptr);
        return text;
    }
};

// Names are compared exactly, so "a.ini" and "A.INI" get an entry each. The setting is held by
// pointer so that its address survives growth of the table.
struct OpenSetting {
    std::wstring file;
    std::unique_ptr<SharedSetting> setting;
};

CriticalSection s_csTable;
int s_nManagers = 0;

// A plain pointer: destroying a setting writes the file cache, which must not happen under the loader lock.
std::vector<OpenSetting>* s_pTable = nullptr;

} // namespace

NSettingManager::NSettingManager()
{
    const ScopedLock lock(s_csTable);
    // If this allocation fails, later managers do not retry while the count stays above zero, and
    // GetSetting() returns null.
    if (++s_nManagers == 1)
        s_pTable = new (std::nothrow) std::vector<OpenSetting>;
}

// A copy must be counted too, since its destructor lowers the count.
NSettingManager::NSettingManager(const NSettingManager&) : NSettingManager() {}

NSettingManager::~NSettingManager()
{
    const ScopedLock lock(s_csTable);
    if (--s_nManagers == 0)
        delete std::exchange(s_pTable, nullptr);
}

NSetting* NSettingManager::GetSetting(const wchar_t* file)
{
    const ScopedLock lock(s_csTable);
    if (!s_pTable)
        return nullptr;
    if (const auto open = std::ranges::find(*s_pTable, View(file), &OpenSetting::file); open != s_pTable->end())
        return open->setting.get();

    std::unique_ptr<SharedSetting> setting(new SharedSetting);
    // A failed open is not recorded, so the next call tries the file again.
    if (!setting || !setting->Open(file, true))
        return nullptr;
    return NoThrow([&] { return s_pTable->emplace_back(OpenSetting{file, std::move(setting)}).setting.get(); });
}

std::wstring norvane::ReadSharedSetting(const NSetting& setting, const wchar_t* section, const wchar_t* key,
                                        const wchar_t* fallback)
{
    // Valid only for settings from GetSetting(), which creates each one as a SharedSetting.
    return static_cast<const SharedSetting&>(setting).ReadFrom(section, key, fallback);
}

std::optional<std::wstring> norvane::ReadSharedSetting(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                                       const wchar_t* fallback)
{
    // A manager of its own keeps the table alive, should another thread end the library meanwhile.
    NSettingManager manager;
    const NSetting* const setting = manager.GetSetting(file);
    return setting ? std::optional(ReadSharedSetting(*setting, section, key, fallback)) : std::nullopt;
}
