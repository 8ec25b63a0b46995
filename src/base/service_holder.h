#pragma once

#include <norvane/base/holders.h>

/// Keeps what a lookup in Duza.ro found until it has been converted to the interface that the caller needs. The last
/// holder frees the record.
class NServiceHolder : public NHeapObject {
public:
    /// A record with one holder that takes the reference over; null without an object or without memory.
    template <class Interface>
    static NServiceHolder* Hold(NComPtr<Interface> object)
    {
        return object ? new NServiceHolder(object) : nullptr;
    }

    /// The service with a reference of its own, in exchange for one hold on `record`, which may be null.
    static NComPtr<IUnknown> Take(NServiceHolder* record)
    {
        if (!record)
            return {};
        NComPtr<IUnknown> service = record->m_pService;
        if (InterlockedDecrement(&record->m_nHolders) == 0)
            delete record;
        return service;
    }

private:
    template <class Interface>
    explicit NServiceHolder(NComPtr<Interface>& object) : m_pService(object.Detach())
    {}

    NComPtr<IUnknown> m_pService;
    LONG m_nHolders = 1;
};
