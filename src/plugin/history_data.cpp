#include <norvane/plugin/history_data.h>

#include "base/heap.h"
#include "text/text_tools.h"

using namespace norvane;

NHistoryData::NHistoryData(const wchar_t* title, const wchar_t* uri, unsigned visit, bool flag)
    : m_strTitle(title), m_strUri(uri), m_nVisit(visit), m_bFlag(flag)
{}

NIHistoryData* NHistoryData::CreateInstance(const wchar_t* title, const wchar_t* uri, unsigned visit, bool flag)
{
    return NfxReferenced(new NHistoryData(title, uri, visit, flag));
}

void NHistoryData::GetTitle(wchar_t** out)
{
    if (m_strTitle.IsEmpty())
        GetUri(out);
    else
        HandOut(View(m_strTitle), out);
}

void NHistoryData::GetUri(wchar_t** out)
{
    HandOut(m_strUri.IsEmpty() ? L"about:blank" : View(m_strUri), out);
}

unsigned NHistoryData::GetVisit()
{
    return m_nVisit;
}

bool NHistoryData::HasCache()
{
    return false;
}
