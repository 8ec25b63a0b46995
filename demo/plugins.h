#pragma once

#include "browser_host.h"
#include "packer/packer.h"
#include "site/loopback_site.h"

#include <list>

namespace demo {

/// The loaded plug-ins with what they contribute, and the site from which the sample plug-in is installed. Their panes
/// are in the host's status-bar service.
class Plugins {
public:
    struct Action {
        UINT command;
        NComPtr<NIActionData2> data;
        /// May be empty.
        NComPtr<NIToolBarButtonData> button;
    };

    /// Does the installer's staged work, and then loads the built-in plug-in and the installed ones.
    explicit Plugins(BrowserHost& host);
    Plugins(const Plugins&) = delete;
    ~Plugins();

    const std::vector<Action>& Actions() const { return m_vecActions; }
    const Action* FindAction(std::wstring_view name) const;

    /// The sample plug-in as the installer lists it; null when it is neither installed nor staged.
    static NPluginItem* Sample();
    const std::wstring& SampleAddress() const { return m_strSampleAddress; }
    void InstallSample();

private:
    void Load(const std::filesystem::path& module);

    BrowserHost& m_oHost;
    standin::LoopbackSite m_oSite;
    std::wstring m_strSampleAddress;
    std::list<NPlugin> m_lstLoaded;
    std::vector<Action> m_vecActions;
};

/// Whether the item is installed or removed at the next start.
inline bool IsPending(NKavalonItemBase& item)
{
    return item.IsInstallPending() || item.IsUninstallPending();
}

/// The text that `getter` hands out.
template <class Object, class Getter>
std::wstring TextFrom(Object* object, Getter getter)
{
    NAllocString text;
    (object->*getter)(text.ReleaseAndGetAddress());
    return text.c_str();
}

} // namespace demo
