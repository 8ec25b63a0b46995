#pragma once

#include <norvane/base/ref_counted.h>

namespace standin {

/// An interface object that is a member or a variable: it counts references, but the last Release() leaves it alive.
template <class Interface, const GUID&... OtherIds>
class Embedded : public NSingleBase<Interface, OtherIds...> {
public:
    Embedded() { this->m_bDeleteWhenUnreferenced = false; }
};

inline int ReferencesTo(IUnknown* object)
{
    object->AddRef();
    return static_cast<int>(object->Release());
}

} // namespace standin
