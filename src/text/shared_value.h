#pragma once

#include <norvane/text/value.h>

namespace norvane {

/// A handle with a reference of its own to `value`, or over a new empty value for null.
inline NValue ShareValue(NIValue* value)
{
    return NComPtr<NIValue>::Share(value).Detach();
}

} // namespace norvane
