#pragma once

#include <norvane/base/holders.h>
#include <norvane/host/plugin_interface.h>
#include <norvane/plugin/status_bar_item_data.h>

namespace standin {

/// The plug-in that Duza.ro has built in. Once initialised it answers a pane that names the page's encoding.
class EncodingPlugin : public NSingleBase<NIPlugin> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id == NIStatusBarItemData4::kIid && m_pPane)
            return m_pPane->QueryInterface(id, out);
        return NRefCounted::QueryInterface(id, out);
    }

    bool InitializePlugin() override
    {
        m_pPane = NComPtr<NIStatusBarItemData4>(NfxCreate<Pane>());
        return static_cast<bool>(m_pPane);
    }

    bool FinalizePlugin() override
    {
        m_pPane.Reset();
        return true;
    }

private:
    class Pane : public NStatusBarItemData {
        void GetPaneText(wchar_t** out) override { *out = NfxThreadSafeFunction::DupString(L" UTF-8"); }
        void GetToolTipText(wchar_t** out) override { *out = NfxThreadSafeFunction::DupString(L"Encoding"); }
        HICON GetPaneIconHandle() override { return nullptr; }
        NIImage* GetPaneImage() override { return nullptr; }
    };

    NComPtr<NIStatusBarItemData4> m_pPane;
};

} // namespace standin
