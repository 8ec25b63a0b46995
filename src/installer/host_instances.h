#pragma once

#include "base/unique_handle.h"

// The hosts of one installation share its staging folder, and so the plug-ins that its staged work replaces. They know
// of each other through named objects that derive from that folder itself, not from the way its path is spelled: a
// short name or a link reaches the same installation. Its path names them too, so that a host is still seen after the
// folder was made anew. Windows keeps such names apart for each logon, so another user's hosts are not seen, and those
// of another installation have names of their own. For the main thread.

namespace norvane {

/// Whether another host of this installation has done its start-up and runs.
bool IsAnotherHostRunning();

/// Tells the other hosts of this installation that this one runs, until the process ends.
void AnnounceHost();

/// Whether AnnounceHost() was called.
bool HasAnnouncedHost();

/// The turn at the staged work of this installation, which one start has at a time. A thread that has the turn gets it
/// again at once; it goes back when the last object that took it has gone.
class StartupTurn {
public:
    /// Takes the turn, unless another start has it. Without a host there is no one to share it with.
    StartupTurn();
    StartupTurn(const StartupTurn&) = delete;
    StartupTurn& operator=(const StartupTurn&) = delete;
    ~StartupTurn();

    /// Tries again, and answers whether the turn is taken now.
    bool Take();

    explicit operator bool() const { return m_bTaken; }

private:
    UniqueKernelHandle m_hTurn;
    bool m_bTaken = false;
};

} // namespace norvane
