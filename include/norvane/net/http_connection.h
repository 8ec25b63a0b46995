#pragma once

#include <norvane/text/string.h>

#include <optional>
#include <vector>

enum EHttpMethod : int { HTTP_METHOD_GET = 0, HTTP_METHOD_POST = 1 };

/// One HTTP or HTTPS request, with the system's proxy settings: set it up, call Connect(), then take the body. Belongs
/// to one thread at a time. A copy is independent.
class NORVANE_API NHttpConnection : public NHeapObject {
public:
    NHttpConnection();
    NHttpConnection(const NHttpConnection& other);
    NHttpConnection& operator=(const NHttpConnection& other);
    ~NHttpConnection();

    /// All four answer false once the request has run.
    bool SetMethod(EHttpMethod method);
    bool SetUserAgent(const wchar_t* userAgent);
    /// Extra header lines, separated by CR LF.
    bool SetRequestHeader(const wchar_t* header);
    /// Keeps a copy. False too when there is a body already.
    bool SetRequestBody(const unsigned char* bytes, unsigned size);

    /// Blocks until the whole body is there. False for a status outside 200 to 299, a body that is cut short, and a
    /// second request. An address that does not begin with "http://" or "https://" is refused and does not count.
    bool Connect(const wchar_t* address);

    /// After success the body, which belongs to this object and is followed by a zero byte; else null, 0 and false.
    bool GetResponseBody(const unsigned char** bytes, unsigned* size) const;

    /// Headers are not kept: always null and 0, and true after success.
    bool GetResponseHeader(const unsigned char** bytes, unsigned* size) const;

protected:
    /// `scheme` ends in its colon, `path` lacks its first slash. A port stays part of `host`.
    bool DivUrl(const wchar_t* address, NString& scheme, NString& host, NString& path);
    bool HttpRequest(const wchar_t* scheme, const wchar_t* host, const wchar_t* path);

private:
    enum class State : unsigned { NotRun, Succeeded, Failed };

    State m_eState = State::NotRun;
    EHttpMethod m_eMethod = HTTP_METHOD_GET;
    NString m_strUserAgent;
    NString m_strRequestHeader;
    std::optional<std::vector<unsigned char>> m_vecRequestBody;
    /// With the zero byte that follows it.
    std::vector<unsigned char> m_vecResponseBody;
};
