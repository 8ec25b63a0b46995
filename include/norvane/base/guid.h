#pragma once

#include <norvane/base/platform.h>

/// The identifier spelled "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper case. An interface of the library keeps its
/// own in a constant named `kIid`.
constexpr GUID NfxGuid(const char (&text)[37])
{
    const char* next = text;
    const auto read = [&next](int digits) {
        if (*next == '-')
            ++next;
        unsigned long value = 0;
        for (; digits > 0; --digits, ++next)
            value = value * 16 + static_cast<unsigned long>(*next <= '9' ? *next - '0' : *next - 'A' + 10);
        return value;
    };

    GUID id{};
    id.Data1 = read(8);
    id.Data2 = static_cast<unsigned short>(read(4));
    id.Data3 = static_cast<unsigned short>(read(4));
    for (unsigned char& byte : id.Data4)
        byte = static_cast<unsigned char>(read(2));
    return id;
}

inline constexpr GUID kIidUnknown = NfxGuid("00000000-0000-0000-C000-000000000046");
inline constexpr GUID kIidDispatch = NfxGuid("00020400-0000-0000-C000-000000000046");
