/*
 * Starts the library with a host object, answers its callbacks and ends it again. The Host
 * constructor fills in the folders and the sibling's paths first, because the library receives the
 * host itself in NfxInit(). From then on the public fields decide the answers, while opened
 * addresses and status texts are recorded. MainThreadService brings calls from other threads to
 * its own thread through a hidden window's message queue.
 */
#include "host/host.h"

#include <norvane/formats/regular_expression.h>
#include <norvane/library.h>

#include <stdexcept>

namespace standin {
namespace {

constexpr UINT kRunMessage = WM_APP;

constexpr std::pair<unsigned, const wchar_t*> kFolders[] = {
    {HostFolder::Program, L"bin"},
    {HostFolder::Skin, L"skins\\default"},
    {HostFolder::Skins, L"skins"},
    {HostFolder::Styles, L"styles"},
    {HostFolder::PluginList, L"prefs"},
    {HostFolder::ResourceRoot, L"resources"},
    {HostFolder::SharedResources, L"resources\\shared"},
    {HostFolder::SharedResourcesFallback, L"resources\\shared-fallback"},
    {HostFolder::MenuFragments, L"resources\\menus"},
    {HostFolder::Data, L"data"},
    {HostFolder::InstalledDefinitions, L"data\\installed"},
    {HostFolder::Staging, L"data\\staging"},
    {HostFolder::SecondInstallRoot, L"users"},
    {HostFolder::UserSetting, L"users\\default\\setting"},
    {HostFolder::UserResources, L"users\\default\\resources"},
    {HostFolder::UserResourcesFallback, L"users\\default\\resources-fallback"},
};

LRESULT CALLBACK RunPostedCalls(HWND window, UINT message, WPARAM function, LPARAM argument)
{
    if (message != kRunMessage)
        return DefWindowProcW(window, message, function, argument);
    // The two message parameters carry a function pointer and its argument, as packed by
    // MainThreadService::Run().
    reinterpret_cast<void (*)(void*)>(function)(reinterpret_cast<void*>(argument));
    return 0;
}

} // namespace

MainThreadService::MainThreadService(Offers& offers)
    : Service(offers), m_hWnd(CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    // A window under HWND_MESSAGE is never shown and just receives messages. Replacing its
    // procedure is what gives kRunMessage its meaning.
    SetWindowLongW(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG>(RunPostedCalls));
}

MainThreadService::~MainThreadService()
{
    DestroyWindow(m_hWnd);
}

HRESULT MainThreadService::Run(void (*function)(void*), void* argument)
{
    // Posting returns at once, so S_OK means queued and not done. The argument must stay valid
    // until the message loop has run the function.
    const bool posted =
        PostMessageW(m_hWnd, kRunMessage, reinterpret_cast<WPARAM>(function), reinterpret_cast<LPARAM>(argument));
    return posted ? S_OK : E_FAIL;
}

Sibling& LoadSibling()
{
    // The library exports one lookup function, which is asked by name for the function that
    // returns the object. The module is never freed here, since the returned reference points to
    // an object that it provides.
    const auto getFunction = reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"Duza.ro"), "GetFunction"));
    if (!getFunction)
        throw std::runtime_error("Duza.ro is not beside the executable");
    return *reinterpret_cast<Sibling* (*)()>(reinterpret_cast<NGetFunction*>(getFunction)("GetSibling"))();
}

Host::Host(const std::filesystem::path& root)
{
    for (const auto& [id, path] : kFolders)
        folders[id] = root / path;

    preferences.file = folders[HostFolder::PluginList] / L"prefs.ini";

    sibling.Reset();
    sibling.SetPath(L"rc.langs.default.lang", (root / L"langs").c_str());
    // Appending an empty path adds the closing separator: "prefs" becomes "prefs\".
    // GetFolderPath() does the same.
    sibling.SetPath(L"client.prefs", (folders[HostFolder::PluginList] / L"").c_str());
    sibling.SetPath(L"file.prefs.ini", preferences.file.c_str());
    sibling.SetPath(L"file.user.ini", (folders[HostFolder::UserSetting] / L"user.ini").c_str());

    InitCommonControls();
    _NfxSetMainThreadId(GetCurrentThreadId());
    NfxInit(this, &m_oMemory);
}

Host::~Host()
{
    // This runs before the members are destroyed, so the memory manager and the services still
    // exist while the library shuts down.
    NfxTerminate();
    sibling.Reset();
}

// Regular expressions are the one kind of object made here. For other ids, or with createsObjects
// off, the result is null and E_NOINTERFACE.
HRESULT Host::CreateObject(REFIID id, void** out)
{
    *out = createsObjects && id == NIRegularExpression::kIid ? NRegularExpression::CreateInstance() : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
}

bool Host::GetFolderPath(unsigned folder, wchar_t** out)
{
    const auto entry = folders.find(folder);
    // For an erased or unknown folder, the output is left untouched.
    if (entry == folders.end())
        return false;
    *out = NfxThreadSafeFunction::DupString((entry->second / L"").c_str());
    return true;
}

IUnknown* Host::OpenAddress(const wchar_t*, const wchar_t* address, int)
{
    openedAddresses.emplace_back(address);
    return nullptr;
}

void Host::ShowStatusText(const wchar_t* text)
{
    const std::scoped_lock lock(m_oStatusLock);
    m_vecStatusTexts.emplace_back(text);
}

std::vector<std::wstring> Host::StatusTexts()
{
    // The copy is made under the lock, so the caller can read it while worker threads add more.
    const std::scoped_lock lock(m_oStatusLock);
    return m_vecStatusTexts;
}

void Host::GetSplitterLimits(int* left, int* top, int* right, int* bottom)
{
    *left = splitterLimits.left;
    *top = splitterLimits.top;
    *right = splitterLimits.right;
    *bottom = splitterLimits.bottom;
}

} // namespace standin
