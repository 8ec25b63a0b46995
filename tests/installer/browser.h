#pragma once

#include <norvane/installer/kavalon_manager.h>

#include "packer/sample_extensions.h"
#include "site/loopback_site.h"
#include "support/desktop.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <deque>

namespace support {

using Texts = std::vector<std::wstring>;

/// The buttons of the installer's questions.
enum Answer { Yes = 1104, No = 1105, Restart = 1018, Later = IDCANCEL };

/// Gives `root` all that a fresh Brisvel has, and a second style, "compact".
void SetUpBrowser(const fs::path& root);

/// One run of a host, as the exported installer sees it: with a main window, the extension site, and a user who reads
/// every dialog, closes the message boxes and gives the prepared answers.
class Browser {
public:
    /// The first browser of a process decides the route from Windows Vista on: direct with `accountControl`, else
    /// through the helper.
    explicit Browser(const fs::path& folder = InstallationRoot(), bool accountControl = true);
    Browser(const Browser&) = delete;
    ~Browser();

    fs::path operator/(const fs::path& name) const { return (root / name).make_preferred(); }

    void Publish(const standin::Extension& extension);
    /// Publishes and downloads it. Every answer has to be asked for.
    bool Download(const standin::Extension& extension, std::deque<Answer> answers);

    /// Leaves it staged, or installed with nothing but its definition.
    void Stage(const standin::Extension& extension) const;
    void Register(const standin::Extension& extension) const;

    /// What the user saw since the last call, each as "box: ", "question: ", "restart: ", "log: ", "wait: " or
    /// "panel: " and its text.
    Texts TakeSeen();
    bool WasAskedToRestart();

    /// The files below a folder, by their relative paths.
    Texts FilesIn(const fs::path& folder) const;
    std::wstring Preference(const wchar_t* key) const;
    Texts ToolBar() const;
    std::string Menu(const fs::path& style = L"default", const fs::path& language = L"english") const;

    const fs::path root;
    standin::Host host;
    TestWindow window;
    standin::LoopbackSite site;
    /// Gets each dialog before the user answers it.
    std::function<void(HWND dialog)> onDialog;

private:
    static int WINAPI ReadPaintedText(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format);
    static void WINAPI HurryPanel(DWORD milliseconds);
    static LSTATUS WINAPI AnswerAccountControl(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                                               DWORD* size);
    void Read(HWND dialog);
    void GiveAnswer(HWND dialog);

    static inline Browser* s_pRunning = nullptr;

    bool m_bAccountControl;
    ULONG_PTR m_nGdiplus = 0;
    std::wstring m_strFormerTemporaryFolder;
    std::deque<Answer> m_deqAnswers;
    Texts m_vecSeen;
    std::wstring m_strQuestion;
    std::atomic<int> m_nPanelFrames = 0;
    ImportHook m_oTextHook{"DrawTextW", ReadPaintedText};
    ImportHook m_oSleepHook{"Sleep", HurryPanel};
    ImportHook m_oRegistryHook{"RegQueryValueExW", AnswerAccountControl};
    DialogWatch m_oUser{[this](HWND dialog) { Read(dialog); }};
};

/// A test in the suite's own process, which has no images for the progress panel.
class BrowserTest : public testing::Test {
protected:
    BrowserTest() { SetUpBrowser(folder.Path()); }

    TempFolder folder;
    Browser browser{folder.Path()};
};

/// A test that makes its browsers in processes of their own. File routes need that: they learn their folders once.
class InstalledBrowserTest : public testing::Test {
protected:
    InstalledBrowserTest() { SetUpBrowser(installation.Root()); }

    Installation installation;
};

std::string Narrow(const std::wstring& address);

template <class Item, class Getter>
std::wstring TextFrom(Item* item, Getter getter)
{
    NAllocString text;
    (item->*getter)(text.ReleaseAndGetAddress());
    EXPECT_TRUE(text);
    return text.c_str();
}

Texts NamesIn(NKavalonManager* manager);

/// The last item of that name, or null.
template <class Item = NKavalonItemBase>
Item* ItemNamed(NKavalonManager* manager, const std::wstring& name)
{
    const Texts names = NamesIn(manager);
    const auto found = std::find(names.rbegin(), names.rend(), name);
    return found == names.rend() ? nullptr : static_cast<Item*>(manager->GetItem(names.rend() - found - 1));
}

/// Starts one of an item's workers, waits until its thread has ended, and answers what it reported.
bool RunWorker(NKavalonItemBase* item, bool (NKavalonItemBase::*start)(void*, NKavalonCallback),
               const std::function<void()>& meanwhile = {});

} // namespace support
