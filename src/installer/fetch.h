#pragma once

#include <norvane/net/http_connection.h>

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

/// The body at `address`, which belongs to `connection`; nothing when the request fails.
inline std::optional<std::string_view> Fetch(NHttpConnection& connection, const std::wstring& address)
{
    const unsigned char* body = nullptr;
    unsigned size = 0;
    if (!connection.Connect(address.c_str()) || !connection.GetResponseBody(&body, &size) || !body)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(body), size);
}

} // namespace norvane
