#pragma once

#include "base/unique_handle.h"

// The files that the installer edits by reading them and writing them anew are shared: the menu copies, "prefs.ini"
// and "plugins.ini" lie in the user's profile, which every installation of the user has in the per-user layout, and
// "KavalonState.ini" belongs to every host of its installation. Two processes that edit one of them at the same instant
// would each write what it read before the other wrote, and one edit would be lost. One edit at a time, across the
// processes of the user, lets each edit what the other wrote.

namespace norvane {

/// While it lives, the thread that made it has the turn at the shared files. A thread that has it gets it again at
/// once. Made around one edit: it waits for no one else, asks no one, and shows nothing while it lives.
class SharedFileEdit {
public:
    /// Waits for the process that has the turn, which needs well under a second for its edit. One that ended with the
    /// turn has left it; one that keeps it beyond kLongestWaitMs is stuck or slow, and the edit goes on without the
    /// turn then, as it does where the turn cannot be had at all, rather than keep a start from going on.
    SharedFileEdit();
    SharedFileEdit(const SharedFileEdit&) = delete;
    SharedFileEdit& operator=(const SharedFileEdit&) = delete;
    ~SharedFileEdit();

    static constexpr unsigned long kLongestWaitMs = 10'000;

private:
    UniqueKernelHandle m_hTurn;
    bool m_bTaken = false;
};

} // namespace norvane
