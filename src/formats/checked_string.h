#pragma once

#include <norvane/text/string.h>

#include <new>
#include <string>

namespace norvane {

/// An NString that finds no memory is silently empty, which would lose part of a document. This throws instead.
inline NString CheckedString(const wchar_t* text)
{
    if (!text || !*text)
        return {};
    const NString copy(text);
    if (copy.IsEmpty())
        throw std::bad_alloc();
    return copy;
}

inline NString CheckedString(const std::wstring& text)
{
    return CheckedString(text.c_str());
}

} // namespace norvane
