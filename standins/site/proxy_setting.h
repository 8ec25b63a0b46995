#pragma once

#include <string>
#include <vector>

namespace standin {

/// Sends this process's WinINet requests to a loopback port while it lives; under Wine also those of the processes that
/// it starts. Other programs and the registry are left alone.
class ProxySetting {
public:
    explicit ProxySetting(unsigned short port);
    ProxySetting(const ProxySetting&) = delete;
    ProxySetting& operator=(const ProxySetting&) = delete;
    ~ProxySetting();

private:
    /// An INTERNET_PROXY_INFO, followed by its texts.
    std::vector<char> m_vecFormerOption;
    std::wstring m_strFormerVariable;
};

} // namespace standin
