#pragma once

#include <norvane/formats/json_value.h>

#include <memory>

// What the JSON values and their containers have in common.

namespace norvane {

using UniqueJson = std::unique_ptr<NIJsonValue>;

/// Gives `value` to an out-parameter, which may be null.
template <class Value>
bool Give(const Value& value, Value* out)
{
    if (out)
        *out = value;
    return true;
}

/// `value`, which may be null, as the class of `type`; null when it is of another.
template <class Class, class Value>
Class* As(Value* value, NIJsonValue::JsonValueType type)
{
    return value && value->IsType(type) ? static_cast<Class*>(value) : nullptr;
}

template <class Class>
bool GiveAs(NIJsonValue* value, NIJsonValue::JsonValueType type, Class** out)
{
    Class* const typed = As<Class>(value, type);
    return typed && Give(typed, out);
}

template <class Value>
bool GiveWith(const NIJsonValue* value, bool (NIJsonValue::*getter)(Value*) const, Value* out)
{
    return value && (value->*getter)(out);
}

/// Readies `value`, which leaves its tree for a caller who may keep it longer than the tree: it stays where it is, and
/// what it holds in the blocks of the tree's texts moves into blocks of its own.
void Detached(NIJsonValue& value) noexcept;

/// What becomes of a value that was taken out of its container.
inline bool GiveOrDelete(NIJsonValue* value, NIJsonValue** out)
{
    if (!out) {
        delete value;
        return true;
    }
    Detached(*value);
    *out = value;
    return true;
}

/// Puts `value` into a container's `slot`, which may hold it already.
inline bool Replace(NIJsonValue*& slot, UniqueJson value)
{
    if (slot != value.get())
        delete slot;
    slot = value.release();
    return true;
}

} // namespace norvane
