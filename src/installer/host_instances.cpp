#include "installer/host_instances.h"

#include <norvane/os/misc.h>

#include "host/host_access.h"
#include "os/path.h"

#include <optional>
#include <string>

namespace norvane {
namespace {

/// Each running host holds one of so many names. Should there be more hosts, the others do not wait for the last.
constexpr int kHostSlots = 32;

/// The name of an object of this installation, made from its staging folder. Nothing without a host.
std::optional<std::wstring> InstallationName(const wchar_t* object)
{
    const std::optional<std::wstring> staging = HostFolderPath(HostFolder::Staging);
    if (!staging)
        return std::nullopt;
    std::wstring folder = FullPath(*staging);
    CharLowerBuffW(folder.data(), static_cast<DWORD>(folder.size()));
    NString hash;
    if (!NMisc::CreateHash16(folder.c_str(), hash))
        return std::nullopt;
    return std::wstring(L"NORVANE_BRISVEL_") + object + L'_' + hash.c_str();
}

std::wstring SlotName(const std::wstring& hosts, int slot)
{
    return hosts + L'_' + std::to_wstring(slot);
}

/// An event that exists while the process lives. A host that crashes lets go of it too.
struct Presence {
    std::wstring hosts;
    std::wstring name;
    UniqueKernelHandle event;
};

Presence& OwnPresence()
{
    static Presence presence;
    return presence;
}

} // namespace

bool IsAnotherHostRunning()
{
    const std::optional<std::wstring> hosts = InstallationName(L"HOST");
    if (!hosts)
        return false;
    for (int slot = 0; slot < kHostSlots; ++slot) {
        const std::wstring name = SlotName(*hosts, slot);
        if (name != OwnPresence().name && UniqueKernelHandle(OpenEventW(SYNCHRONIZE, FALSE, name.c_str())))
            return true;
    }
    return false;
}

void AnnounceHost()
{
    const std::optional<std::wstring> hosts = InstallationName(L"HOST");
    Presence& own = OwnPresence();
    if (!hosts || own.hosts == *hosts)
        return;
    for (int slot = 0; slot < kHostSlots; ++slot) {
        std::wstring name = SlotName(*hosts, slot);
        UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        if (event && GetLastError() != ERROR_ALREADY_EXISTS) {
            own = {*hosts, std::move(name), std::move(event)};
            return;
        }
    }
}

bool HasAnnouncedHost()
{
    return static_cast<bool>(OwnPresence().event);
}

StartupTurn::StartupTurn()
{
    if (const std::optional<std::wstring> name = InstallationName(L"STARTUP"))
        m_hTurn.reset(CreateMutexW(nullptr, FALSE, name->c_str()));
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
