#pragma once

#include "host/embedded.h"

#include <mutex>
#include <vector>

namespace standin {

/// The host's services and the interfaces that are asked from them, by identifier.
class Offers {
public:
    /// Takes the place of an earlier offer of that identifier. No reference is taken.
    void Offer(REFIID id, IUnknown* object);
    HRESULT Query(REFIID id, void** out);

    void Withhold(REFIID id, bool withheld = true);
    void WithholdAll(bool withheld = true);

    int TimesAsked(REFIID id);
    /// The references to offered objects that callers hold.
    int OpenReferences();

private:
    struct Entry {
        GUID id;
        IUnknown* object = nullptr;
        bool withheld = false;
        int timesAsked = 0;
    };

    Entry& EntryOf(REFIID id);

    std::mutex m_oLock;
    std::vector<Entry> m_vecEntries;
};

/// An object that offers itself, and from which every other offer can be asked.
template <class Interface>
class Service : public Embedded<Interface> {
public:
    explicit Service(Offers& offers) : m_oOffers(offers) { offers.Offer(Interface::kIid, this); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        return id == kIidUnknown ? Embedded<Interface>::QueryInterface(id, out) : m_oOffers.Query(id, out);
    }

private:
    Offers& m_oOffers;
};

} // namespace standin
