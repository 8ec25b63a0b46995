// A plug-in to start from. It counts clicks, and contributes an action that counts, a toolbar button that runs the
// action, and a status-bar pane that shows the count.
//
// Each contribution derives from one of the library's records, which brings the reference count and the default
// answers. A text goes to the host as a copy on the library's heap, since the host frees it.

#include <norvane/norvane.h>

namespace {

constexpr wchar_t kActionName[] = L"Sample.CountClick";

void HandOut(const wchar_t* text, wchar_t** out)
{
    *out = NfxThreadSafeFunction::DupString(text);
}

HICON CreateSmallIcon()
{
    // The status bar draws an icon in its own size, and has room for 16 pixels.
    constexpr int kSide = 16;
    const HICON large = LoadIconW(nullptr, IDI_INFORMATION);
    return static_cast<HICON>(CopyImage(large, IMAGE_ICON, kSide, kSide, LR_COPYFROMRESOURCE));
}

class CountAction : public NActionData {
public:
    explicit CountAction(NIClient* client) : m_pClient(client) {}
    CountAction(const CountAction&) = delete;
    ~CountAction() override { DestroyIcon(m_hIcon); }

    int Count() const { return m_nCount; }
    void Reset() { m_nCount = 0; }

    bool Execute() override
    {
        ++m_nCount;
        m_pClient->ShowStatusText(L"The sample plug-in has counted a click.");
        return true;
    }

    unsigned GetActionId() override { return NfxGetStringIdManager()->StringToId(kActionName); }
    void GetLabel(wchar_t** out) override { HandOut(L"&Count a Click", out); }
    void GetDescription(wchar_t** out) override { HandOut(L"Adds one to the count in the status bar.", out); }
    void GetCategory(wchar_t** out) override { HandOut(L"Sample", out); }
    WORD GetDefaultShortcut() override { return 0; }
    HICON GetIcon() override { return m_hIcon; }

private:
    NIClient* m_pClient;
    HICON m_hIcon = CreateSmallIcon();
    int m_nCount = 0;
};

class CountButton : public NToolBarButtonData {
public:
    explicit CountButton(NComPtr<CountAction> action) : m_pAction(std::move(action))
    {
        SetButtonText(L"Count");
        SetButtonRightLabel(true);
    }

    void GetActionName(wchar_t** out) override { m_pAction->GetActionName(out); }
    int GetCommandID() override { return static_cast<int>(m_pAction->GetActionId()); }

private:
    NComPtr<CountAction> m_pAction;
};

/// The host repaints the pane after a click that it has handled.
class CountPane : public NStatusBarItemData {
public:
    explicit CountPane(NComPtr<CountAction> action) : m_pAction(std::move(action)) {}

    unsigned GetPaneStyle() override { return PaneStyle::Icon | PaneStyle::Text; }
    unsigned GetPaneWidth() override { return kWidth; }
    HICON GetPaneIconHandle() override { return m_pAction->GetIcon(); }
    NIImage* GetPaneImage() override { return nullptr; }

    void GetPaneText(wchar_t** out) override
    {
        wchar_t text[32];
        wsprintfW(text, L"Clicks: %d", m_pAction->Count());
        HandOut(text, out);
    }

    void GetToolTipText(wchar_t** out) override { HandOut(L"Click to count, right-click to start again.", out); }

    bool OnPaneAction() override { return m_pAction->Execute(); }

    bool OnPaneMenu() override
    {
        m_pAction->Reset();
        return true;
    }

private:
    static constexpr unsigned kWidth = 110;

    NComPtr<CountAction> m_pAction;
};

/// Between InitializePlugin() and FinalizePlugin() the host finds each contribution by asking this object for its
/// interface.
class SamplePlugin : public NSingleBase<NIPlugin> {
public:
    explicit SamplePlugin(NIClient* client) : m_pClient(client) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id == NIActionData2::kIid && m_pAction)
            return m_pAction->QueryInterface(id, out);
        if (id == NIToolBarButtonData::kIid && m_pButton)
            return m_pButton->QueryInterface(id, out);
        if (id == NIStatusBarItemData4::kIid && m_pPane)
            return m_pPane->QueryInterface(id, out);
        return NRefCounted::QueryInterface(id, out);
    }

    bool InitializePlugin() override
    {
        m_pAction = NComPtr<CountAction>(NfxCreate<CountAction>(m_pClient));
        if (!m_pAction)
            return false;
        m_pButton = NComPtr<NIToolBarButtonData>(NfxCreate<CountButton>(m_pAction));
        m_pPane = NComPtr<NIStatusBarItemData4>(NfxCreate<CountPane>(m_pAction));
        return m_pButton && m_pPane;
    }

    bool FinalizePlugin() override
    {
        m_pPane.Reset();
        m_pButton.Reset();
        m_pAction.Reset();
        return true;
    }

private:
    NIClient* m_pClient;
    NComPtr<CountAction> m_pAction;
    NComPtr<NIToolBarButtonData> m_pButton;
    NComPtr<NIStatusBarItemData4> m_pPane;
};

} // namespace

/// The one export that makes a module a plug-in.
extern "C" __declspec(dllexport) IUnknown* NPI_CreateInstance(NIClient* client)
{
    return client ? NfxCreate<SamplePlugin>(client) : nullptr;
}
