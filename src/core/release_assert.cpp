#include <norvane/core/release_assert.h>

NReleaseAssert::NReleaseAssertData NReleaseAssert::m_tReleaseAssertData;

void NReleaseAssert::ReleaseAssert(int condition, const char* text, const char* where, int line)
{
    if (condition)
        return;

    lstrcpynA(m_tReleaseAssertData.text, text ? text : "", sizeof(m_tReleaseAssertData.text));
    m_tReleaseAssertData.where = where;
    m_tReleaseAssertData.line = line;
    DebugBreak();
}

NReleaseAssert::NReleaseAssertData* NReleaseAssert::GetReleaseAssertData()
{
    return &m_tReleaseAssertData;
}
