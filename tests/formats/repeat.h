/*
 * Joins a text to itself; zero or negative times gives an empty string.
 */
#pragma once

#include <string>

inline std::wstring Repeat(const std::wstring& text, int times)
{
    std::wstring all;
    while (times-- > 0)
        all += text;
    return all;
}
