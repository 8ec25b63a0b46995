#include <norvane/gui/window/wait_cursor.h>

NWaitCursor::NWaitCursor() : m_hPrevious(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

NWaitCursor::~NWaitCursor()
{
    SetCursor(m_hPrevious);
}
