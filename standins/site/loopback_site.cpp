#include "site/loopback_site.h"

#include <winsock2.h>

#include <wininet.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace standin {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// How long a silent client can hold up the site's destruction.
constexpr DWORD kPatienceMs = 30'000;

SOCKET Listen(unsigned short& port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    auto* const name = reinterpret_cast<sockaddr*>(&address);

    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (bind(listener, name, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, name, &size) != 0) {
        closesocket(listener);
        throw std::runtime_error("The loopback site found no port");
    }
    port = ntohs(address.sin_port);
    return listener;
}

bool ReceiveMore(SOCKET client, std::string& bytes)
{
    char block[4096];
    const int size = recv(client, block, sizeof block, 0);
    if (size > 0)
        bytes.append(block, size);
    return size > 0;
}

/// Takes what precedes `separator`, and the separator, off the front of `bytes`.
std::string TakeUpTo(std::string& bytes, std::string_view separator)
{
    const std::string taken = bytes.substr(0, bytes.find(separator));
    bytes.erase(0, taken.size() + separator.size());
    return taken;
}

/// Wine spells the port out, and Windows does not.
std::string WithoutDefaultPort(std::string address)
{
    constexpr std::string_view kScheme = "http://";
    constexpr std::string_view kPort = ":80";
    const std::string origin = address.substr(0, address.find('/', kScheme.size()));
    return origin.ends_with(kPort) ? address.erase(origin.size() - kPort.size(), kPort.size()) : address;
}

size_t BodySize(const std::string& headers)
{
    constexpr std::string_view kName = "Content-Length:";
    const size_t found = headers.find(kName);
    return found == headers.npos ? 0 : std::atoi(headers.c_str() + found + kName.size());
}

std::optional<SiteRequest> Receive(SOCKET client)
{
    constexpr std::string_view kHeadEnd = "\r\n\r\n";

    SiteRequest request;
    while (request.body.find(kHeadEnd) == std::string::npos) {
        if (!ReceiveMore(client, request.body))
            return std::nullopt;
    }
    request.headers = TakeUpTo(request.body, kHeadEnd).append(kLineEnd);

    std::string firstLine = TakeUpTo(request.headers, kLineEnd);
    request.method = TakeUpTo(firstLine, " ");
    request.address = WithoutDefaultPort(TakeUpTo(firstLine, " "));

    while (request.body.size() < BodySize(request.headers)) {
        if (!ReceiveMore(client, request.body))
            return std::nullopt;
    }
    return request;
}

void Send(SOCKET client, std::string_view bytes)
{
    while (!bytes.empty()) {
        const int size = send(client, bytes.data(), bytes.size(), 0);
        if (size <= 0)
            return;
        bytes.remove_prefix(size);
    }
}

LoopbackSite::Handler Always(std::string response)
{
    return [response = std::move(response)](const SiteRequest&) { return response; };
}

} // namespace

LoopbackSite::LoopbackSite()
{
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);

    unsigned short port = 0;
    m_hListener = Listen(port);
    m_oAcceptor = std::thread(&LoopbackSite::Accept, this);
    m_oProxy.emplace(port);
}

LoopbackSite::~LoopbackSite()
{
    m_oProxy.reset();
    m_bStopping = true;
    m_oAcceptor.join();
    closesocket(m_hListener);
    WSACleanup();
}

void LoopbackSite::Serve(const std::string& address, const std::string& body)
{
    ServeWith(address, Always(Response(HTTP_STATUS_OK, body)));
}

void LoopbackSite::ServeError(const std::string& address, int status)
{
    ServeWith(address, Always(Response(status, "The site has nothing to give.")));
}

void LoopbackSite::ServeCutShort(const std::string& address, const std::string& body, size_t sentSize)
{
    const std::string whole = Response(HTTP_STATUS_OK, body);
    ServeWith(address, Always(whole.substr(0, whole.size() - body.size() + sentSize)));
}

void LoopbackSite::ServeWith(const std::string& address, Handler handler)
{
    const std::lock_guard lock(m_oLock);
    m_mapHandlers[address] = std::move(handler);
}

std::vector<SiteRequest> LoopbackSite::Requests() const
{
    const std::lock_guard lock(m_oLock);
    return m_vecRequests;
}

std::string LoopbackSite::Response(int status, const std::string& body, const std::string& extraHeaders)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void LoopbackSite::Accept()
{
    constexpr timeval kStopPoll = {0, 20'000};

    std::vector<std::jthread> connections;
    while (!m_bStopping) {
        fd_set waiting = {1, {m_hListener}};
        timeval timeout = kStopPoll;
        if (select(0, &waiting, nullptr, nullptr, &timeout) > 0)
            connections.emplace_back([this, client = accept(m_hListener, nullptr, nullptr)] { Answer(client); });
    }
}

void LoopbackSite::Answer(Socket client)
{
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&kPatienceMs), sizeof kPatienceMs);
    if (const auto request = Receive(client))
        Send(client, Record(*request)(*request));
    shutdown(client, SD_SEND);
    closesocket(client);
}

LoopbackSite::Handler LoopbackSite::Record(const SiteRequest& request)
{
    const std::lock_guard lock(m_oLock);
    m_vecRequests.push_back(request);

    auto found = m_mapHandlers.find(request.address);
    if (found == m_mapHandlers.end())
        found = m_mapHandlers.find(request.address.substr(0, request.address.find('?')));
    return found == m_mapHandlers.end() ? Always(Response(HTTP_STATUS_NOT_FOUND, "")) : found->second;
}

} // namespace standin
