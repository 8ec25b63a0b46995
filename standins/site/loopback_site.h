#pragma once

#include "site/proxy_setting.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace standin {

struct SiteRequest {
    std::string method;
    /// As the client asked for it: "http://host/path?query", or "host:443" for the CONNECT of an HTTPS request.
    std::string address;
    /// The header lines, each with its CR LF.
    std::string headers;
    std::string body;
};

/// Every web site at once: an HTTP server on a free loopback port, which is this process's WinINet proxy for as long as
/// the object lives. It answers 404 to what it has not been told to serve, and so does not speak HTTPS.
///
/// An address is written out in full, as "http://host/path", and is served whatever query follows it. Safe from any
/// thread.
class LoopbackSite {
public:
    /// Answers the bytes of a whole response. It runs on the connection's own thread, and may wait.
    using Handler = std::function<std::string(const SiteRequest&)>;

    /// Throws when there is no port to listen on.
    LoopbackSite();
    LoopbackSite(const LoopbackSite&) = delete;
    LoopbackSite& operator=(const LoopbackSite&) = delete;
    ~LoopbackSite();

    void Serve(const std::string& address, const std::string& body);
    void ServeError(const std::string& address, int status);
    /// Declares all of `body`, and hangs up after its first `sentSize` bytes.
    void ServeCutShort(const std::string& address, const std::string& body, size_t sentSize);
    void ServeWith(const std::string& address, Handler handler);

    /// In the order of their arrival. A request is listed before it is answered.
    std::vector<SiteRequest> Requests() const;

    /// For a handler. Each of `extraHeaders` ends in CR LF.
    static std::string Response(int status, const std::string& body, const std::string& extraHeaders = {});

private:
    using Socket = std::uintptr_t;

    void Accept();
    void Answer(Socket client);
    Handler Record(const SiteRequest& request);

    mutable std::mutex m_oLock;
    std::map<std::string, Handler> m_mapHandlers;
    std::vector<SiteRequest> m_vecRequests;

    Socket m_hListener;
    std::optional<ProxySetting> m_oProxy;
    std::atomic<bool> m_bStopping = false;
    std::thread m_oAcceptor;
};

} // namespace standin
