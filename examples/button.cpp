// A plug-in with one toolbar button and the action that a click on it runs. host.cpp is the other side: it asks the
// plug-in's object for each of them by its interface, between InitializePlugin() and FinalizePlugin().
//
// Each derives from one of the library's records, which brings the reference count and the default answers. A text
// goes to the host as a copy on the library's heap, which the host frees.

#include <norvane/norvane.h>

namespace {

/// Found through the string-identifier manager, which gives it a number: the button's command.
constexpr wchar_t kActionName[] = L"Button.Greet";

wchar_t* Copy(const wchar_t* text)
{
    return NfxThreadSafeFunction::DupString(text);
}

class Greet : public NActionData {
public:
    explicit Greet(NIClient* client) : m_pClient(client) {}

    bool Execute() override
    {
        m_pClient->ShowStatusText(L"Hello from Button.fx");
        return true;
    }

    unsigned GetActionId() override { return NfxGetStringIdManager()->StringToId(kActionName); }
    void GetLabel(wchar_t** out) override { *out = Copy(L"&Greet"); }
    void GetDescription(wchar_t** out) override { *out = Copy(L"Says hello in the status bar."); }
    void GetCategory(wchar_t** out) override { *out = Copy(L"Examples"); }
    WORD GetDefaultShortcut() override { return 0; }
    HICON GetIcon() override { return nullptr; }

private:
    NIClient* m_pClient;
};

/// Shows its label beside the image, and names the action that a click runs.
class GreetButton : public NToolBarButtonData {
public:
    explicit GreetButton(NComPtr<Greet> action) : m_pAction(std::move(action))
    {
        SetButtonText(L"Greet");
        SetButtonRightLabel(true);
    }

    void GetActionName(wchar_t** out) override { m_pAction->GetActionName(out); }
    int GetCommandID() override { return static_cast<int>(m_pAction->GetActionId()); }

private:
    NComPtr<Greet> m_pAction;
};

/// Hands out the action and the button, each with a reference for the host, while it is started.
class ButtonPlugin : public NSingleBase<NIPlugin> {
public:
    explicit ButtonPlugin(NIClient* client) : m_pClient(client) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id == NIActionData2::kIid && m_pAction)
            return m_pAction->QueryInterface(id, out);
        if (id == NIToolBarButtonData::kIid && m_pButton)
            return m_pButton->QueryInterface(id, out);
        return NRefCounted::QueryInterface(id, out);
    }

    bool InitializePlugin() override
    {
        m_pAction = NComPtr<Greet>(NfxCreate<Greet>(m_pClient));
        m_pButton = NComPtr<GreetButton>(m_pAction ? NfxCreate<GreetButton>(m_pAction) : nullptr);
        return static_cast<bool>(m_pButton);
    }

    bool FinalizePlugin() override
    {
        m_pButton.Reset();
        m_pAction.Reset();
        return true;
    }

private:
    NIClient* m_pClient;
    NComPtr<Greet> m_pAction;
    NComPtr<GreetButton> m_pButton;
};

} // namespace

extern "C" __declspec(dllexport) IUnknown* NPI_CreateInstance(NIClient* client)
{
    return client ? NfxCreate<ButtonPlugin>(client) : nullptr;
}
