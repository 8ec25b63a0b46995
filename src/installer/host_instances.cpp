#include "installer/host_instances.h"

#include <norvane/os/misc.h>

#include "host/host_access.h"
#include "os/file.h"
#include "os/path.h"

#include <tlhelp32.h>

#include <optional>
#include <string>
#include <vector>

namespace norvane {
namespace {

/// What tells this installation from every other: its staging folder itself, as its drive knows it, so that a short
/// name, a link, a substituted or mapped drive name the same installation. Nothing where the folder cannot be asked, as
/// before it exists.
std::optional<std::wstring> StagingIdentity(const std::wstring& staging)
{
    const auto identity = IdentityOfFolder(staging);
    if (!identity)
        return std::nullopt;
    wchar_t text[32];
    wsprintfW(text, L"%08lX%08lX%08lX", identity->volume, identity->indexHigh, identity->indexLow);
    return text;
}

/// The staging folder as its path spells it.
std::optional<std::wstring> PathIdentity(const std::wstring& staging)
{
    std::wstring path = FullPath(staging);
    CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    NString hash;
    if (!NMisc::CreateHash16(path.c_str(), hash))
        return std::nullopt;
    return std::wstring(hash.c_str());
}

/// The names of the objects of one kind of this installation: the first made from its folder, where that can be asked,
/// and the other from its path. A folder that is made anew, as after a user deleted it, has another identity and the
/// same path. Nothing without a host.
std::vector<std::wstring> InstallationNames(const wchar_t* object)
{
    std::vector<std::wstring> names;
    const std::optional<std::wstring> staging = HostFolderPath(HostFolder::Staging);
    if (!staging)
        return names;
    for (const std::optional<std::wstring>& identity : {StagingIdentity(*staging), PathIdentity(*staging)}) {
        if (identity)
            names.push_back(std::wstring(L"NORVANE_BRISVEL_") + object + L'_' + *identity);
    }
    return names;
}

/// The name of the event that the host in process `id` holds.
std::wstring HostName(const std::wstring& hosts, DWORD id)
{
    return hosts + L'_' + std::to_wstring(id);
}

/// Events that exist while the process lives. A host that crashes lets go of them too.
struct Presence {
    std::vector<std::wstring> hosts;
    std::vector<UniqueKernelHandle> events;
};

Presence& OwnPresence()
{
    static Presence presence;
    return presence;
}

} // namespace

bool IsAnotherHostRunning()
{
    const std::vector<std::wstring> hosts = InstallationNames(L"HOST");
    if (hosts.empty())
        return false;
    // Each host's events are named after its process, so that however many run, none goes unseen.
    const UniqueKernelHandle snapshot(NullIfInvalid(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    if (!snapshot || !Process32FirstW(snapshot.get(), &process))
        return false;
    do {
        if (process.th32ProcessID == GetCurrentProcessId())
            continue;
        for (const std::wstring& name : hosts) {
            if (UniqueKernelHandle(OpenEventW(SYNCHRONIZE, FALSE, HostName(name, process.th32ProcessID).c_str())))
                return true;
        }
    } while (Process32NextW(snapshot.get(), &process));
    return false;
}

void AnnounceHost()
{
    const std::vector<std::wstring> hosts = InstallationNames(L"HOST");
    Presence& own = OwnPresence();
    if (hosts.empty() || own.hosts == hosts)
        return;
    Presence presence{hosts, {}};
    for (const std::wstring& name : hosts) {
        if (UniqueKernelHandle event{CreateEventW(nullptr, TRUE, FALSE, HostName(name, GetCurrentProcessId()).c_str())})
            presence.events.push_back(std::move(event));
    }
    if (!presence.events.empty())
        own = std::move(presence);
}

bool HasAnnouncedHost()
{
    return !OwnPresence().events.empty();
}

StartupTurn::StartupTurn()
{
    // By the folder alone, where it can be asked: the work that a folder holds is only found through that folder.
    if (const std::vector<std::wstring> names = InstallationNames(L"STARTUP"); !names.empty())
        m_hTurn.reset(CreateMutexW(nullptr, FALSE, names.front().c_str()));
    Take();
}

StartupTurn::~StartupTurn()
{
    if (m_bTaken && m_hTurn)
        ReleaseMutex(m_hTurn.get());
}

bool StartupTurn::Take()
{
    if (m_bTaken)
        return true;
    if (!m_hTurn) {
        m_bTaken = true;
        return true;
    }
    // A start that crashed has left its turn, and its work, to the next.
    const DWORD result = WaitForSingleObject(m_hTurn.get(), 0);
    m_bTaken = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return m_bTaken;
}

} // namespace norvane
