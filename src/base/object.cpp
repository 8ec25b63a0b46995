#include <norvane/base/object.h>

// The geometry classes are all inline; compiling them here exports them.
#include <norvane/base/geometry.h>

NObject::NObject() = default;
NObject::NObject(const NObject&) = default;
NObject& NObject::operator=(const NObject&) = default;
NObject::~NObject() = default;
