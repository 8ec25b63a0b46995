#pragma once

#include <norvane/text/string.h>

#include <new>
#include <string>

namespace norvane {

/// An NString that finds no memory is silently empty, which would lose part of a document. This throws instead.
inline NString CheckedString(const std::wstring& text)
{
    if (!*text.c_str())
        return {};
    const NString copy(text.c_str());
    if (copy.IsEmpty())
        throw std::bad_alloc();
    return copy;
}

} // namespace norvane
