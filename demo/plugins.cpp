/*
 * Publishes the sample plug-in on a local site, starts the plug-in manager, and loads modules from
 * the plugins folder and then the built-in one. Load() asks each module's object which interfaces
 * it has and files it as a status-bar pane, an action, or both. The destructor releases those
 * objects before finalizing the modules, and shuts the manager down last.
 */
#include "plugins.h"

#include "commands.h"
#include "packer/sample_extensions.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

std::string Ascii(const std::wstring& address)
{
    // Narrows character by character, which keeps the text intact for ASCII alone.
    return {address.begin(), address.end()};
}

} // namespace

Plugins::Plugins(BrowserHost& host) : m_oHost(host)
{
    const fs::path program = host.folders.at(HostFolder::Program);
    const standin::Extension sample = standin::SamplePlugin(program / L"Sample.fx");
    m_strSampleAddress = sample.DefinitionAddress();
    m_oSite.Serve(Ascii(sample.DefinitionAddress()), sample.Definition());
    m_oSite.Serve(Ascii(sample.ArchiveAddress()), sample.Archive());

    NKavalonManager::KavalonInitialize();
    NKavalonManager::ShowInstallLogDialog();

    // With an error code, a missing folder yields an empty iteration instead of an exception.
    std::error_code noneInstalled;
    for (const fs::directory_entry& file : fs::directory_iterator(program / L"plugins", noneInstalled)) {
        if (file.path().extension() == L".fx")
            Load(file.path());
    }
    Load(standin::kBuiltInPlugin);
}

Plugins::~Plugins()
{
    // What a plug-in has handed out goes back before its code does.
    m_vecActions.clear();
    m_oHost.statusBar.panes.clear();
    for (NPlugin& plugin : m_lstLoaded)
        plugin.FinalizePlugin();
    m_lstLoaded.clear();
    NKavalonManager::KavalonFinalize();
}

void Plugins::Load(const fs::path& module)
{
    NPlugin plugin;
    // A module that fails either step is skipped and contributes nothing.
    if (!plugin.Load(module.c_str()) || !plugin.InitializePlugin())
        return;
    const NComPtr<NIPlugin> object(m_lstLoaded.emplace_back(plugin).GetPluginInterface());

    if (const auto pane = NfxQueryInterface<NIStatusBarItemData4>(object.Get()))
        m_oHost.statusBar.panes.push_back(pane);
    if (const auto action = NfxQueryInterface<NIActionData2>(object.Get())) {
        // The command is FirstAction plus the index in the vector, so the third action gets
        // FirstAction + 2. Removing or reordering entries would break that link.
        m_vecActions.push_back(
            {Command::FirstAction + m_vecActions.size(), action, NfxQueryInterface<NIToolBarButtonData>(object.Get())});
    }
}

const Plugins::Action* Plugins::FindAction(std::wstring_view name) const
{
    for (const Action& action : m_vecActions) {
        // The first match wins. The pointer leads into the vector, which grows only while the
        // constructor loads modules.
        if (TextFrom(action.data.Get(), &NIActionData2::GetActionName) == name)
            return &action;
    }
    return nullptr;
}

NPluginItem* Plugins::Sample()
{
    NKavalonManager* const manager = NKavalonManager::GetPluginManager();
    for (unsigned index = 0; index < manager->GetCount(); ++index) {
        if (TextFrom(manager->GetItem(index), &NKavalonItemBase::GetProductName) == L"Sample")
            return static_cast<NPluginItem*>(manager->GetItem(index));
    }
    return nullptr;
}

void Plugins::InstallSample()
{
    const wchar_t* const address = m_strSampleAddress.c_str();
    NKavalonManager::Download(address, NKavalonManager::IsValidKaUri(address));
}

} // namespace demo
