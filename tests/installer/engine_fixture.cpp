/*
 * Prepares a product folder for a test and wraps installing, removing and reading back results in
 * short calls. The constructor settles the file route before it fills the folder, then points TMP
 * into it, and the destructor puts the former TMP back. Install and Uninstall hand a log to
 * NKaInfo, and TakeLog reads and deletes what they logged.
 */
#include "engine_fixture.h"

#include "installer/install_log.h"
#include "os/direct_files.h"
#include "product/product.h"
#include "support/registry.h"
#include "text/text_tools.h"

using namespace norvane;

namespace support {
namespace {

// The library asks once, and is shown a registry of this process's own for that moment.
void SettleRoute(DWORD accountControl)
{
    const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
    machine.Set(L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", L"EnableLUA", accountControl);
    IsDirectWriteAllowed();
}

} // namespace

void SetUpFiles(const fs::path& root)
{
    standin::SetUpProduct(ExecutablePath().replace_filename(L"product"), root);
}

Product::Product(const fs::path& folder, bool accountControl)
    : root(folder), host(folder), m_strFormerTemporaryFolder(fs::temp_directory_path())
{
    SettleRoute(accountControl);
    // The allowed roots are kept too, and must take in the folders of later products.
    IsInsideAllowedRoot(L"C:\\");

    // A process started on an existing product finds "prefs" there and copies nothing over it.
    if (!fs::exists(root / L"prefs"))
        SetUpFiles(root);
    for (const wchar_t* const name : {L"bin", L"temp", L"data/staging/plugins", L"data/installed/plugins",
                                      L"data/installed/skins", L"data/installed/styles"})
        fs::create_directories(root / name);
    SetEnvironmentVariableW(L"TMP", (root / L"temp").c_str());
}

Product::~Product()
{
    SetEnvironmentVariableW(L"TMP", m_strFormerTemporaryFolder.c_str());
}

Texts Product::TakeLog() const
{
    const std::wstring text = ReadInstallLog(TemporaryInstallLogPath()).value_or(L"");
    fs::remove(TemporaryInstallLogPath());
    Texts lines = Split(ReplaceAll(text, L"\r\n", L"\n"), L'\n');
    // Text that ends in a line break leaves an empty last item, so "a", "b", "" becomes "a", "b".
    lines.pop_back();
    return lines;
}

Texts Product::StyleList(const std::wstring& section) const
{
    Texts values;
    // Keys count from one, as ToolBar1 and ToolBar2, and the first missing or empty value ends the
    // list.
    for (wchar_t value[1024];; values.push_back(value)) {
        const std::wstring key = section + std::to_wstring(values.size() + 1);
        if (!GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, std::size(value),
                                      (*this / L"prefs/plugins.ini").c_str()))
            return values;
    }
}

fs::path Product::Menu(const fs::path& language, const fs::path& style) const
{
    return host.folders.at(HostFolder::UserSetting) / L"setting" / L"Override" / style / language / L"MainMenu.xml";
}

bool Product::Install(const standin::Extension& extension) const
{
    InstallLog log;
    NKaInfo info(&log);
    EXPECT_TRUE(info.Load(extension.Stage(host.folders.at(HostFolder::Staging))));
    const bool installed = info.InstallExtension();
    EXPECT_TRUE(info.FinishStaged(!installed));
    return installed;
}

bool Product::Uninstall(const fs::path& name) const
{
    // Declared before info, which is given its address, and so destroyed after it.
    InstallLog log;
    NKaInfo info(&log);
    EXPECT_TRUE(info.Load(host.folders.at(HostFolder::InstalledDefinitions) / name));
    const bool removed = info.UninstallExtension();
    // The definition goes whether or not the removal succeeded.
    fs::remove(info.Path());
    return removed;
}

} // namespace support
