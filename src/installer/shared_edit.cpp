#include "installer/shared_edit.h"

namespace norvane {
namespace {

// Windows keeps such names apart for each logon: the user's own processes share it, whichever installation they run.
constexpr wchar_t kTurnName[] = L"NORVANE_BRISVEL_SHARED_FILES";

} // namespace

SharedFileEdit::SharedFileEdit() : m_hTurn(CreateMutexW(nullptr, FALSE, kTurnName))
{
    if (!m_hTurn)
        return;
    // A process killed in its edit has abandoned the turn, and lost nothing: a file is replaced in one step, and a
    // style list is written so that no value is missing at any instant.
    const DWORD result = WaitForSingleObject(m_hTurn.get(), kLongestWaitMs);
    m_bTaken = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

SharedFileEdit::~SharedFileEdit()
{
    if (m_bTaken)
        ReleaseMutex(m_hTurn.get());
}

} // namespace norvane
