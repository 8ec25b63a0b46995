#pragma once

#include <norvane/base/memory.h>

/// The root of the library's polymorphic classes.
class NORVANE_API NObject : public NHeapObject {
public:
    NObject();
    NObject(const NObject& other);
    NObject& operator=(const NObject& other);
    virtual ~NObject();
};
