#include <norvane/os/helper_link.h>

#include "base/module.h"
#include "base/no_throw.h"
#include "base/system_library.h"
#include "os/file.h"
#include "os/path.h"
#include "text/text_tools.h"

#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <utility>

using namespace norvane;

namespace {

// Most commands take moments, so the first looks come sooner.
constexpr DWORD kFirstPollMs = 10;
constexpr DWORD kLongestPollMs = 500;

// The process that was started may hand over to a copy of itself with raised rights, so its end alone proves nothing:
// the copy waits at the elevation prompt for as long as the person takes, which is minutes, not seconds. One who has
// left it for longer than this is taken to have refused.
constexpr DWORD kPatienceMs = 10 * 60 * 1000;
// Once no process of the helper's program is left, none is waiting at a prompt, and a refused prompt or a crash leaves
// nothing to wait for. The hand-over itself may leave a moment without one.
constexpr DWORD kVanishingMs = 3 * 1000;

constexpr size_t kLongestRegistrationName = 31;

// The link that was last told to quit: whether its helper was still there then, and the process started for it.
bool s_bHelperQuitting = false;
UniqueKernelHandle s_hQuittingHelper;

bool HasEnded(HANDLE process)
{
    return !process || WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
}

std::wstring HelperPath()
{
    return NoThrow([] { return BesideHostExecutable(L"Ve.exe"); });
}

/// `path` with the long form of each name, as a process reports its program. As it stands when that is unknown.
std::wstring LongFormOf(const std::wstring& path)
{
    std::wstring result(MAX_PATH, L'\0');
    for (DWORD length = result.size(); length >= result.size();) {
        result.resize(length);
        length = GetLongPathNameW(path.c_str(), result.data(), result.size());
        if (length == 0)
            return path;
    }
    return result.c_str();
}

/// The path of the program that `process` runs; empty when it cannot be read, as before Windows Vista.
std::wstring ProgramOf(DWORD process)
{
    static constinit LateEntry<decltype(QueryFullProcessImageNameW)> s_fnQueryPath(
        [] { return GetModuleHandleW(L"kernel32.dll"); }, "QueryFullProcessImageNameW");

    const UniqueKernelHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    return handle && s_fnQueryPath(handle.get(), 0, path, &length) ? LongFormOf(std::wstring(path, length))
                                                                   : std::wstring();
}

/// Whether a process runs `program`. One of its file name whose path cannot be read counts too, and so does any when
/// the processes cannot be listed.
bool IsRunning(const std::wstring& program)
{
    const UniqueKernelHandle snapshot(NullIfInvalid(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
    if (!snapshot || program.empty())
        return true;

    const std::wstring_view name = FileNameOf(program);
    const std::wstring longForm = LongFormOf(program);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (!PathEquals(entry.szExeFile, name))
            continue;
        const std::wstring path = ProgramOf(entry.th32ProcessID);
        if (path.empty() || PathEquals(path, longForm))
            return true;
    }
    return false;
}

/// Until every command in `block` is consumed, by whichever process does it. False once there has been no sign of life
/// for kPatienceMs: nothing consumed, and `process`, the one that was started, has ended. False sooner when no process
/// of the helper's program has been running for kVanishingMs.
bool WaitForConsumer(const NVeBlock& block, HANDLE process)
{
    const std::wstring program = HelperPath();
    DWORD lastSignOfLife = GetTickCount(), lastSeen = lastSignOfLife;
    for (DWORD pause = kFirstPollMs;; pause = std::min(2 * pause, kLongestPollMs)) {
        const unsigned consumed = block.consumed;
        if (consumed >= block.produced)
            return true;

        Sleep(pause);
        const DWORD now = GetTickCount();
        if (block.consumed != consumed || !HasEnded(process))
            lastSignOfLife = lastSeen = now;
        else if (NoThrow(true, [&] { return IsRunning(program); }))
            lastSeen = now;
        if (now - lastSignOfLife > kPatienceMs || now - lastSeen > kVanishingMs)
            return false;
    }
}

/// The process may be null even so: the shell does not always name it.
bool StartHelper(HANDLE& process)
{
    const std::wstring path = HelperPath();
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    request.lpVerb = L"open";
    request.lpFile = path.c_str();
    request.lpParameters = L"Ve.exe Brisvel";
    request.nShow = SW_SHOWNORMAL;
    if (!FileExists(path) || !ShellExecuteExW(&request))
        return false;
    process = request.hProcess;
    return true;
}

/// False when the text had to be cut.
template <size_t Size>
bool Store(const wchar_t* text, wchar_t (&field)[Size])
{
    return CopyCut(View(text), field, Size) == View(text).size();
}

NVeEntry Registration(const wchar_t* company, const wchar_t* product, const wchar_t* application)
{
    NVeEntry entry{};
    wchar_t* end = entry.a;
    for (const wchar_t* const name : {company, product, application}) {
        end += CopyCut(View(name), end, kLongestRegistrationName + 1);
        *end++ = L'\t';
    }
    end[-1] = L'\0';
    return entry;
}

} // namespace

NKaVe* NKaVe::m_oInstance = nullptr;

NKaVe::NKaVe() = default;

NKaVe::~NKaVe()
{
    Disconnect();
}

NKaVe* NKaVe::GetInstance()
{
    if (!m_oInstance)
        m_oInstance = new NKaVe;
    if (m_oInstance && !m_oInstance->m_pBlock && !m_oInstance->InvokeProcess())
        delete std::exchange(m_oInstance, nullptr);
    return m_oInstance;
}

void NKaVe::DeleteInstance()
{
    if (m_oInstance && m_oInstance->m_pBlock)
        m_oInstance->StopProcess();
    delete std::exchange(m_oInstance, nullptr);
}

void NKaVe::AddEntry(NVE_SHMEM_TYPE command, const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d)
{
    // A path that is cut names another file, and the helper has the rights to delete it.
    NVeEntry entry{};
    entry.command = command;
    const bool fits = Store(a, entry.a) && Store(b, entry.b) && Store(c, entry.c) && Store(d, entry.d);

    // A helper that turns up after all must still learn that it may go.
    if (!fits || (m_bHelperGone && command != NVE_QUIT) || !MakeRoom()) {
        m_bCommandLost = true;
        return;
    }

    // Any process can write to the block, so its counter is no safe index as it stands.
    const unsigned index = m_pBlock->produced % NVeBlock::kCapacity;
    m_pBlock->entries[index] = entry;
    MemoryBarrier();
    m_pBlock->produced = index + 1;
}

int NKaVe::InvokeProcess()
{
    Disconnect();

    const bool isQuitting = std::exchange(s_bHelperQuitting, false);
    const UniqueKernelHandle previous = std::move(s_hQuittingHelper);
    SetLastError(ERROR_SUCCESS);
    m_hMapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(NVeBlock), NVeBlock::kName);
    const bool isHeldElsewhere = m_hMapping && GetLastError() == ERROR_ALREADY_EXISTS;
    if (m_hMapping)
        m_pBlock = static_cast<NVeBlock*>(MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, sizeof(NVeBlock)));
    if (m_pBlock) {
        // The block has one name: a helper that has not yet read its last command would take the new one's work. That
        // need not be the process that was started, which may have handed over to a copy of itself.
        if (isQuitting && isHeldElsewhere)
            WaitForConsumer(*m_pBlock, previous.get());
        m_pBlock->produced = 0;
        m_pBlock->consumed = 0;
        if (StartHelper(m_hProcess))
            return 1;
    }
    Disconnect();
    return 0;
}

void NKaVe::StopProcess()
{
    if (!m_pBlock)
        return;

    Join();
    AddEntry(NVE_QUIT, L"", L"", L"", L"");
    s_bHelperQuitting = !m_bHelperGone;
    s_hQuittingHelper.reset(std::exchange(m_hProcess, nullptr));
    Disconnect();
}

void NKaVe::CopyFileW(const wchar_t* source, const wchar_t* target)
{
    AddEntry(NVE_COPY_FILE, source, target, L"", L"");
}

void NKaVe::MoveFileW(const wchar_t* source, const wchar_t* target)
{
    AddEntry(NVE_MOVE_FILE, source, target, L"", L"");
}

void NKaVe::DeleteFileW(const wchar_t* path)
{
    AddEntry(NVE_DELETE_FILE, path, L"", L"", L"");
}

void NKaVe::CreateDirectoryW(const wchar_t* path)
{
    AddEntry(NVE_CREATE_DIRECTORY, path, L"", L"", L"");
}

void NKaVe::RemoveDirectoryW(const wchar_t* path)
{
    AddEntry(NVE_REMOVE_DIRECTORY, path, L"", L"", L"");
}

void NKaVe::WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                       const wchar_t* file)
{
    AddEntry(NVE_WRITE_PROFILE_STRING, file, value, section, key);
}

void NKaVe::WritePrivateProfileStringNULL(const wchar_t* section, const wchar_t* key, const wchar_t* file)
{
    AddEntry(NVE_DELETE_PROFILE_STRING, file, L"", section, key);
}

bool NKaVe::Join()
{
    const bool consumed = !m_pBlock || WaitUntilConsumed();
    return !std::exchange(m_bCommandLost, false) && consumed;
}

void NKaVe::RegisterProgID(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                           const wchar_t* program, const wchar_t* menuText)
{
    NKaVe::RegisterProgIDEx(company, product, application, program, menuText, L"");
}

void NKaVe::UnRegisterProgID(const wchar_t* first, const wchar_t* second)
{
    NVeEntry cut{};
    Store(first, cut.c);
    Store(second, cut.d);
    AddEntry(NVE_REGISTER_PROGID, L"", L"", cut.c, cut.d);
}

int NKaVe::UpgradeVista()
{
    AddEntry(NVE_UPGRADE_VISTA, L"", L"", L"", L"");

    // A command that was lost earlier says nothing about the upgrade, and is still for Join() to report.
    return m_pBlock && WaitUntilConsumed() && m_pBlock->result == 0;
}

void NKaVe::RegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                             const wchar_t* program, const wchar_t* menuText, const wchar_t* description)
{
    NVeEntry cut = Registration(company, product, application);
    Store(program, cut.b);
    Store(menuText, cut.c);
    Store(description, cut.d);
    AddEntry(NVE_REGISTER_PROGID, cut.a, cut.b, cut.c, cut.d);
}

void NKaVe::UnRegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application)
{
    AddEntry(NVE_UNREGISTER_PROGID, Registration(company, product, application).a, L"", L"", L"");
}

void NKaVe::RegisterAPI(const wchar_t* text)
{
    AddEntry(NVE_REGISTER_API, text, L"", L"", L"");
}

void NKaVe::UnRegisterAPI()
{
    AddEntry(NVE_UNREGISTER_API, L"", L"", L"", L"");
}

void NKaVe::DoPostInstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot)
{
    AddEntry(NVE_POST_INSTALL, module, hostExecutable, profileRoot, L"");
}

void NKaVe::DoPreUninstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot)
{
    AddEntry(NVE_PRE_UNINSTALL, module, hostExecutable, profileRoot, L"");
}

bool NKaVe::WaitUntilConsumed()
{
    m_bHelperGone = m_bHelperGone || !WaitForConsumer(*m_pBlock, m_hProcess);
    return !m_bHelperGone;
}

bool NKaVe::MakeRoom()
{
    if (!m_pBlock)
        return false;
    if (m_pBlock->produced < NVeBlock::kCapacity)
        return true;
    if (!WaitUntilConsumed())
        return false;

    // In the other order the helper would see a full queue and do it all again.
    m_pBlock->produced = 0;
    m_pBlock->consumed = 0;
    return true;
}

void NKaVe::Disconnect()
{
    if (m_pBlock)
        UnmapViewOfFile(std::exchange(m_pBlock, nullptr));
    for (HANDLE* const handle : {&m_hMapping, &m_hProcess}) {
        if (*handle)
            CloseHandle(std::exchange(*handle, nullptr));
    }
    m_bHelperGone = false;
}
