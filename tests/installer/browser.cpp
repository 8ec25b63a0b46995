/*
 * Plays the browser around the extension manager, so installer tests can publish, download, stage
 * and register extensions and see what the user would see. The constructor starts GDI+, the host
 * and a private temporary folder; the destructor finalises the manager first and then checks that
 * nothing was left behind. Static hook functions reach the one running object through s_pRunning.
 * They and Read collect painted texts and dialogs in m_vecSeen, while GiveAnswer works through the
 * queued answers.
 */
#include "browser.h"

#include "product/product.h"

#include <objidl.h>

#include <gdiplus.h>

namespace support {
namespace {

// Read tells the dialogs apart by which of these controls they contain.
constexpr int kMessageBoxText = 0xFFFF;
constexpr int kLogText = 1002;
constexpr int kRestartText = 1016;
constexpr int kWaitText = 1020;
// HurryPanel replaces a sleep of this length by waiting for the panel to draw, and skips those
// listed below. Both compare exact values.
constexpr DWORD kFirstMessageMs = 1000;
constexpr DWORD kPanelPausesMs[] = {16, 100, 200};

} // namespace

// Prepares the folder once, before a Browser runs in it. The product's files come from the folder
// "product" beside the test program.
void SetUpBrowser(const fs::path& root)
{
    standin::SetUpProduct(ExecutablePath().replace_filename(L"product"), root);
    fs::create_directories(root / L"data");
    WriteBytes(root / L"styles/compact.ini", "[General]\r\nName=compact\r\n[ToolBar]\r\nToolBar1=Reload\r\n");
    fs::create_directories(root / L"resources/languages/compact/english");
}

// The former temporary folder is read among the initialisers, before the body points TMP
// elsewhere.
Browser::Browser(const fs::path& folder, bool accountControl)
    : root(folder), host(folder), m_bAccountControl(accountControl),
      m_strFormerTemporaryFolder(fs::temp_directory_path())
{
    s_pRunning = this;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_nGdiplus, &input, nullptr);
    standin::UseProductTexts(host, root);
    host.mainWindow = window;
    host.sibling.SetMainWindow(window);
    fs::create_directories(root / L"temp");
    // Windows looks at TMP first when asked for the temporary folder, so temporary files land
    // under the root, where the destructor can count them.
    SetEnvironmentVariableW(L"TMP", (root / L"temp").c_str());
}

Browser::~Browser()
{
    // Has to come first: the checks below look for files, dialogs and references that are still
    // open, and GDI+ must stay up until the manager is done.
    EXPECT_TRUE(NKavalonManager::KavalonFinalize());
    EXPECT_THAT(FilesIn(L"temp"), testing::IsEmpty());
    EXPECT_EQ(host.gdi.openDialogs, 0);
    EXPECT_EQ(host.offers.OpenReferences(), 0);
    SetEnvironmentVariableW(L"TMP", m_strFormerTemporaryFolder.c_str());
    Gdiplus::GdiplusShutdown(m_nGdiplus);
}

void Browser::Publish(const standin::Extension& extension)
{
    site.Serve(Narrow(extension.DefinitionAddress()), extension.Definition());
    site.Serve(Narrow(extension.ArchiveAddress()), extension.Archive());
}

// The answers are control identifiers, used in the order in which the questions appear. One left
// over means that an expected question was never asked, and fails the test.
bool Browser::Download(const standin::Extension& extension, std::deque<Answer> answers)
{
    Publish(extension);
    m_deqAnswers = std::move(answers);
    const std::wstring address = extension.DefinitionAddress();
    const bool result = NKavalonManager::Download(address.c_str(), NKavalonManager::IsValidKaUri(address.c_str()));
    EXPECT_THAT(m_deqAnswers, testing::IsEmpty());
    return result;
}

void Browser::Stage(const standin::Extension& extension) const
{
    extension.Stage(host.folders.at(HostFolder::Staging));
    // The staging folder also carries a text with the path of the user's settings, ending in a
    // backslash.
    WriteBytes(*this / L"data/staging/UserSettingFolder.txt", host.folders.at(HostFolder::UserSetting).string() + '\\');
}

void Browser::Register(const standin::Extension& extension) const
{
    // Throws if the extension has no ProductKind, so an incomplete one cannot be registered
    // silently.
    const std::wstring kind = extension.properties.at(L"ProductKind");
    // Any kind other than Skin or Style goes to the plugins.
    const fs::path folder = kind == L"Skin" ? L"skins" : kind == L"Style" ? L"styles" : L"plugins";
    WriteBytes(*this / L"data/installed" / folder / fs::path(extension.DefinitionAddress()).filename(),
               extension.Definition());
}

// Hands over what was seen so far and leaves the list empty, so the next call reports only newer
// entries.
Texts Browser::TakeSeen()
{
    return std::exchange(m_vecSeen, {});
}

bool Browser::WasAskedToRestart()
{
    // The request may still be waiting in the queue, so messages are delivered before looking.
    // Everything received is then forgotten, and a second call answers for later requests only.
    PumpMessages();
    const bool asked = !window.Received(0x7E8).empty();
    window.ForgetReceived();
    return asked;
}

Texts Browser::FilesIn(const fs::path& folder) const
{
    Texts files;
    // Takes the error for a folder that does not exist, which then counts as having no files.
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(*this / folder, missing)) {
        if (!entry.is_directory())
            files.push_back(entry.path().lexically_relative(*this / folder).generic_wstring());
    }
    // The file system promises no order, and the tests compare whole lists.
    std::ranges::sort(files);
    return files;
}

// A missing key and an empty value both come back as an empty string.
std::wstring Browser::Preference(const wchar_t* key) const
{
    wchar_t value[MAX_PATH];
    GetPrivateProfileStringW(L"General", key, L"", value, MAX_PATH, host.preferences.file.c_str());
    return value;
}

Texts Browser::ToolBar() const
{
    Texts values;
    // Reads ToolBar1, ToolBar2 and so on until a key is missing or empty. The value is added in
    // the loop's step, so only after a successful read. With just ToolBar1=Reload the second read
    // gets nothing, and the result is one entry.
    for (wchar_t value[MAX_PATH];; values.push_back(value)) {
        const std::wstring key = L"ToolBar" + std::to_wstring(values.size() + 1);
        if (!GetPrivateProfileStringW(L"ToolBar", key.c_str(), L"", value, MAX_PATH,
                                      (*this / L"prefs/plugins.ini").c_str()))
            return values;
    }
}

std::string Browser::Menu(const fs::path& style, const fs::path& language) const
{
    return ReadBytes(host.folders.at(HostFolder::UserSetting) / L"setting/Override" / style / language /
                     L"MainMenu.xml");
}

// The questions and the panel paint their texts themselves.
int WINAPI Browser::ReadPaintedText(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format)
{
    // Questions are recognised by exactly this pair of flags, the panel by its ellipsis flag.
    if (format == (DT_WORDBREAK | DT_NOPREFIX)) {
        s_pRunning->m_strQuestion = text;
    } else if ((format & DT_END_ELLIPSIS) && *text && IsWindowVisible(WindowFromDC(dc))) {
        Texts& seen = s_pRunning->m_vecSeen;
        // A text that is redrawn is listed once, but each drawing counts as a frame, which
        // HurryPanel relies on.
        if (const std::wstring line = L"panel: " + std::wstring(text); seen.empty() || seen.back() != line)
            seen.push_back(line);
        ++s_pRunning->m_nPanelFrames;
    }
    return DrawTextW(dc, text, length, rect, format);
}

// The panel does not linger, but a task's first message stays until it was drawn, however slow this machine is.
void WINAPI Browser::HurryPanel(DWORD milliseconds)
{
    if (std::ranges::count(kPanelPausesMs, milliseconds))
        return;
    // Other durations are none of the panel's and are slept in full.
    if (milliseconds != kFirstMessageMs)
        return Sleep(milliseconds);
    const int frames = s_pRunning->m_nPanelFrames;
    // Waits for two more frames, for example from 5 to 7, because the first may have begun before
    // the message was set.
    EXPECT_TRUE(WaitUntil([&] { return s_pRunning->m_nPanelFrames > frames + 1; }));
}

LSTATUS WINAPI Browser::AnswerAccountControl(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                                             DWORD* size)
{
    // Asks the registry first and changes only a successful answer. A call without a buffer, which
    // merely asks for the size, passes unchanged.
    const LSTATUS status = RegQueryValueExW(key, name, reserved, type, data, size);
    if (status == ERROR_SUCCESS && data && lstrcmpW(name, L"EnableLUA") == 0)
        *data = s_pRunning->m_bAccountControl;
    return status;
}

void Browser::Read(HWND dialog)
{
    // Runs before any button is pressed, so a test can inspect the dialog while it is still open.
    if (onDialog)
        onDialog(dialog);
    if (GetDlgItem(dialog, kMessageBoxText)) {
        m_vecSeen.push_back(L"box: " + MessageOf(dialog));
        PressButton(dialog, IDOK);
    } else if (const HWND log = GetDlgItem(dialog, kLogText)) {
        m_vecSeen.push_back(L"log: " + TextOf(log));
        PressButton(dialog, IDOK);
    } else if (const HWND waiting = GetDlgItem(dialog, kWaitText)) {
        // Only noted: this dialog is not answered and stays open.
        m_vecSeen.push_back(L"wait: " + TextOf(waiting));
    } else if (const HWND message = GetDlgItem(dialog, kRestartText)) {
        m_vecSeen.push_back(L"restart: " + TextOf(message));
        GiveAnswer(dialog);
    } else if (GetDlgItem(dialog, Yes)) {
        // Forces the question to be painted now, because its text is known only from what
        // ReadPaintedText catches.
        Repaint(dialog);
        m_vecSeen.push_back(L"question: " + m_strQuestion);
        GiveAnswer(dialog);
    }
}

void Browser::GiveAnswer(HWND dialog)
{
    // An answer whose button is not in this dialog counts as none, and stays in the queue.
    const HWND button = m_deqAnswers.empty() ? nullptr : GetDlgItem(dialog, m_deqAnswers.front());
    if (!button) {
        // Read adds the dialog's text before calling, so the list has a last entry to name.
        ADD_FAILURE() << "No answer for " << testing::PrintToString(m_vecSeen.back());
        // Closes the dialog so that an unexpected question fails the test instead of blocking it.
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    m_deqAnswers.pop_front();
    SetFocus(button);
    // Posted, so the key is handled by the dialog's own message loop after this function has
    // returned. The focus was set before, as the button takes the key.
    PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
}

// Cuts each character to one byte, so the address has to be plain ASCII.
std::string Narrow(const std::wstring& address)
{
    return {address.begin(), address.end()};
}

Texts NamesIn(NKavalonManager* manager)
{
    Texts names;
    for (unsigned i = 0; i < manager->GetCount(); ++i)
        names.push_back(TextFrom(manager->GetItem(i), &NKavalonItemBase::GetProductName));
    return names;
}

// Starts a worker through the given method, runs `meanwhile` while it is under way and returns the
// success it reported. The report lives on this stack, so the wait for the thread's end must not
// be skipped.
bool RunWorker(NKavalonItemBase* item, bool (NKavalonItemBase::*start)(void*, NKavalonCallback),
               const std::function<void()>& meanwhile)
{
    struct Report {
        std::wstring name;
        bool ok = false;
        std::atomic<HANDLE> thread = nullptr;
    } report;
    const NKavalonCallback callback = [](void* context, NKavalonItemBase* reporter, bool ok) {
        auto& report = *static_cast<Report*>(context);
        report.name = TextFrom(reporter, &NKavalonItemBase::GetProductName);
        report.ok = ok;
        // Set last: a non-null handle tells the waiting side that name and result are complete. It
        // has to be a real handle, since the pseudo handle of GetCurrentThread would mean the
        // waiting thread there.
        report.thread = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
    };

    // Read before the start, so the comparison does not rely on the item after the worker is done
    // with it.
    const std::wstring name = TextFrom(item, &NKavalonItemBase::GetProductName);
    if (!(item->*start)(&report, callback)) {
        ADD_FAILURE() << "The worker did not start";
        return false;
    }
    if (meanwhile)
        meanwhile();
    // Polls with a timeout of 0, and waits for the thread itself to end, not just for its report.
    EXPECT_TRUE(WaitUntil([&] { return report.thread && WaitForSingleObject(report.thread, 0) == WAIT_OBJECT_0; }));
    CloseHandle(report.thread);
    EXPECT_EQ(report.name, name);
    return report.ok;
}

} // namespace support
