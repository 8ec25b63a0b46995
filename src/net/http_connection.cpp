#include <norvane/net/http_connection.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"
#include "text/text_tools.h"

#include <wininet.h>

#include <cstdint>
#include <cstdlib>

using namespace norvane;

namespace {

using UniqueInternet = UniqueHandle<HINTERNET, InternetCloseHandle>;
using Bytes = std::vector<unsigned char>;

constexpr DWORD kReadSize = 10240;

/// Empty when the response has no such header.
std::wstring HeaderOf(HINTERNET request, DWORD header)
{
    wchar_t text[128];
    DWORD size = sizeof text;
    return HttpQueryInfoW(request, header, text, &size, nullptr) ? text : L"";
}

/// 0 when the response does not say.
std::int64_t DeclaredLength(HINTERNET request)
{
    // A transfer coding marks the end of the body itself, and overrides the length.
    if (!HeaderOf(request, HTTP_QUERY_TRANSFER_ENCODING).empty())
        return 0;
    return _wtoi64(HeaderOf(request, HTTP_QUERY_CONTENT_LENGTH).c_str());
}

std::optional<Bytes> ReadBody(HINTERNET request)
{
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0))
        return std::nullopt;

    Bytes body;
    body.reserve(available + 1);
    for (;;) {
        unsigned char block[kReadSize];
        DWORD read = 0;
        if (!InternetReadFile(request, block, sizeof block, &read))
            return std::nullopt;
        if (read == 0)
            return body;
        body.insert(body.end(), block, block + read);
        Sleep(0);
    }
}

std::optional<Bytes> ReadResponse(HINTERNET request)
{
    const int status = _wtoi(HeaderOf(request, HTTP_QUERY_STATUS_CODE).c_str());
    if (status < HTTP_STATUS_OK || status >= HTTP_STATUS_AMBIGUOUS)
        return std::nullopt;

    // WinINet reports a connection that breaks off as the end of the body.
    auto body = ReadBody(request);
    if (body && status != HTTP_STATUS_NO_CONTENT && body->size() < DeclaredLength(request))
        return std::nullopt;
    return body;
}

void Lend(const unsigned char* bytes, unsigned size, const unsigned char** outBytes, unsigned* outSize)
{
    if (outBytes)
        *outBytes = bytes;
    if (outSize)
        *outSize = size;
}

} // namespace

NHttpConnection::NHttpConnection() = default;

NHttpConnection::NHttpConnection(const NHttpConnection& other)
{
    *this = other;
}

NHttpConnection& NHttpConnection::operator=(const NHttpConnection& other)
{
    m_eMethod = other.m_eMethod;
    m_strUserAgent = other.m_strUserAgent.c_str();
    m_strRequestHeader = other.m_strRequestHeader.c_str();
    m_eState = NoThrow(State::Failed, [&] {
        m_vecRequestBody = other.m_vecRequestBody;
        m_vecResponseBody = other.m_vecResponseBody;
        return other.m_eState;
    });
    return *this;
}

NHttpConnection::~NHttpConnection() = default;

bool NHttpConnection::SetMethod(EHttpMethod method)
{
    if (m_eState != State::NotRun)
        return false;
    m_eMethod = method;
    return true;
}

bool NHttpConnection::SetUserAgent(const wchar_t* userAgent)
{
    if (m_eState != State::NotRun)
        return false;
    m_strUserAgent = userAgent;
    return true;
}

bool NHttpConnection::SetRequestHeader(const wchar_t* header)
{
    if (m_eState != State::NotRun)
        return false;
    m_strRequestHeader = header;
    return true;
}

bool NHttpConnection::SetRequestBody(const unsigned char* bytes, unsigned size)
{
    if (m_eState != State::NotRun || m_vecRequestBody || (!bytes && size > 0))
        return false;
    return NoThrow([&] {
        m_vecRequestBody.emplace(bytes, bytes + size);
        return true;
    });
}

bool NHttpConnection::Connect(const wchar_t* address)
{
    NString scheme, host, path;
    if (m_eState != State::NotRun || !DivUrl(address, scheme, host, path))
        return false;

    m_eState = HttpRequest(scheme.c_str(), host.c_str(), path.c_str()) ? State::Succeeded : State::Failed;
    return m_eState == State::Succeeded;
}

bool NHttpConnection::GetResponseBody(const unsigned char** bytes, unsigned* size) const
{
    const bool succeeded = m_eState == State::Succeeded;
    Lend(succeeded ? m_vecResponseBody.data() : nullptr, succeeded ? m_vecResponseBody.size() - 1 : 0, bytes, size);
    return succeeded;
}

bool NHttpConnection::GetResponseHeader(const unsigned char** bytes, unsigned* size) const
{
    Lend(nullptr, 0, bytes, size);
    return m_eState == State::Succeeded;
}

bool NHttpConnection::DivUrl(const wchar_t* address, NString& scheme, NString& host, NString& path)
{
    constexpr std::wstring_view kSlashes = L"//";

    const std::wstring_view whole = View(address);
    if (!whole.starts_with(L"http://") && !whole.starts_with(L"https://"))
        return false;

    const size_t schemeEnd = whole.find(kSlashes);
    const std::wstring_view rest = whole.substr(schemeEnd + kSlashes.size());
    return !rest.empty() && NoThrow([&] {
        const size_t slash = rest.find(L'/');
        scheme = std::wstring(whole.substr(0, schemeEnd)).c_str();
        host = std::wstring(rest.substr(0, slash)).c_str();
        path = slash == rest.npos ? L"" : rest.data() + slash + 1;
        return true;
    });
}

bool NHttpConnection::HttpRequest(const wchar_t* scheme, const wchar_t* host, const wchar_t* path)
{
    const UniqueInternet session(
        InternetOpenW(m_strUserAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session)
        return false;

    const bool secure = View(scheme) == L"https:";
    const INTERNET_PORT port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
    const UniqueInternet connection(
        InternetConnectW(session.get(), host, port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection)
        return false;

    const UniqueInternet request(HttpOpenRequestW(connection.get(), m_eMethod == HTTP_METHOD_POST ? L"POST" : L"GET",
                                                  path, nullptr, nullptr, nullptr, secure ? INTERNET_FLAG_SECURE : 0,
                                                  0));
    Bytes none;
    Bytes& body = m_vecRequestBody ? *m_vecRequestBody : none;
    if (!request || !HttpSendRequestW(request.get(), m_strRequestHeader.c_str(), m_strRequestHeader.GetLength(),
                                      body.data(), body.size()))
        return false;

    return NoThrow([&] {
        auto response = ReadResponse(request.get());
        if (!response)
            return false;
        response->push_back(0);
        m_vecResponseBody = std::move(*response);
        return true;
    });
}
