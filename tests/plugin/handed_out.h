#pragma once

#include <norvane/base/holders.h>

#include <memory>
#include <string>

/// The text that `getter` hands out after `arguments`; "(none)" when it hands out none.
template <class Pointer, class Getter, class... Arguments>
std::wstring HandedOut(const Pointer& record, Getter getter, Arguments... arguments)
{
    NAllocString text;
    (std::to_address(record)->*getter)(arguments..., text.ReleaseAndGetAddress());
    return text ? text.c_str() : L"(none)";
}

/// The pointer with which `object` answers `id`, or null.
inline void* AnswerTo(IUnknown* object, REFIID id)
{
    return NfxQueryInterface<IUnknown>(object, id).Get();
}
