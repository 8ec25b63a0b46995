#include "host/offers.h"

#include <norvane/base/holders.h>

#include <algorithm>

namespace standin {

void Offers::Offer(REFIID id, IUnknown* object)
{
    const std::scoped_lock lock(m_oLock);
    EntryOf(id).object = object;
}

HRESULT Offers::Query(REFIID id, void** out)
{
    const std::scoped_lock lock(m_oLock);
    Entry& entry = EntryOf(id);
    ++entry.timesAsked;
    *out = entry.withheld ? nullptr : NComPtr<IUnknown>::Share(entry.object).Detach();
    return *out ? S_OK : E_NOINTERFACE;
}

void Offers::Withhold(REFIID id, bool withheld)
{
    const std::scoped_lock lock(m_oLock);
    EntryOf(id).withheld = withheld;
}

void Offers::WithholdAll(bool withheld)
{
    const std::scoped_lock lock(m_oLock);
    for (Entry& entry : m_vecEntries)
        entry.withheld = withheld;
}

int Offers::TimesAsked(REFIID id)
{
    const std::scoped_lock lock(m_oLock);
    return EntryOf(id).timesAsked;
}

int Offers::OpenReferences()
{
    const std::scoped_lock lock(m_oLock);
    int references = 0;
    for (const Entry& entry : m_vecEntries)
        references += entry.object ? ReferencesTo(entry.object) : 0;
    return references;
}

Offers::Entry& Offers::EntryOf(REFIID id)
{
    const auto entry = std::ranges::find_if(m_vecEntries, [&](const Entry& known) { return known.id == id; });
    return entry == m_vecEntries.end() ? m_vecEntries.emplace_back(Entry{id}) : *entry;
}

} // namespace standin
