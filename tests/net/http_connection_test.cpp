#include <norvane/net/http_connection.h>

#include "site/loopback_site.h"

#include <gmock/gmock.h>

#include <future>

using standin::LoopbackSite;
using standin::SiteRequest;
using testing::HasSubstr;

namespace {

std::optional<std::string> BodyOf(const NHttpConnection& connection)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>("stale");
    unsigned size = 5;
    if (connection.GetResponseBody(&bytes, &size)) {
        EXPECT_EQ(bytes[size], 0);
        return std::string(bytes, bytes + size);
    }
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(size, 0u);
    return std::nullopt;
}

std::optional<std::string> Fetch(const wchar_t* address)
{
    NHttpConnection connection;
    const bool connected = connection.Connect(address);
    const auto body = BodyOf(connection);
    EXPECT_EQ(connected, body.has_value());
    return body;
}

class Http : public testing::Test {
protected:
    LoopbackSite site;
};

TEST_F(Http, FetchesALargeBinaryBodyOnSeveralThreadsAtOnce)
{
    std::string body(300'001, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i % 251);
    site.Serve("http://host.test/dir/f.ka", body);

    auto other = std::async(std::launch::async, Fetch, L"http://host.test/dir/f.ka?v=1");
    EXPECT_TRUE(Fetch(L"http://host.test/dir/f.ka?v=1") == body);
    EXPECT_TRUE(other.get() == body);

    ASSERT_EQ(site.Requests().size(), 2u);
    EXPECT_EQ(site.Requests()[0].method, "GET");
    EXPECT_EQ(site.Requests()[0].address, "http://host.test/dir/f.ka?v=1");
}

TEST_F(Http, SucceedsOnlyForAWholeResponseWithASuccessStatus)
{
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    const struct {
        std::string response;
        std::optional<std::string> body;
    } cases[] = {
        {LoopbackSite::Response(200, ""), ""},
        {LoopbackSite::Response(299, "edge"), "edge"},
        {LoopbackSite::Response(300, "choose"), std::nullopt},
        {LoopbackSite::Response(404, "missing"), std::nullopt},
        {LoopbackSite::Response(302, "", "Location: http://host.test/moved\r\n"), "moved"},
        {"HTTP/1.0 200 OK\r\n\r\nno length", "no length"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\ncut", std::nullopt},
        {"HTTP/1.0 200 OK\r\nContent-Length: 4294967299\r\n\r\ncut", std::nullopt},
        {chunked + "2\r\nab\r\n1\r\nc\r\n0\r\n\r\n", "abc"},
        {"", std::nullopt},
    };
    site.Serve("http://host.test/moved", "moved");
    for (const auto& test : cases) {
        site.ServeWith("http://host.test/", [&](const SiteRequest&) { return test.response; });
        EXPECT_EQ(Fetch(L"http://host.test"), test.body) << test.response;
    }

    site.ServeCutShort("http://host.test/cut", std::string(50'000, 'x'), 49'999);
    EXPECT_EQ(Fetch(L"http://host.test/cut"), std::nullopt);
}

TEST_F(Http, PostsItsOwnCopyOfTheBodyWithTheAgentAndTheHeaders)
{
    site.Serve("http://host.test/form", "thanks");
    unsigned char form[] = {'a', 0, 'b'};

    NHttpConnection prepared;
    EXPECT_TRUE(prepared.SetMethod(HTTP_METHOD_POST));
    EXPECT_TRUE(prepared.SetUserAgent(L"Agent/1"));
    EXPECT_TRUE(prepared.SetRequestHeader(L"X-One: 1\r\nX-Two: 2"));
    EXPECT_TRUE(prepared.SetRequestBody(form, sizeof form));
    EXPECT_FALSE(prepared.SetRequestBody(form, 1));
    form[0] = 'z';

    NHttpConnection copy = prepared;
    ASSERT_TRUE(copy.Connect(L"http://host.test/form"));
    EXPECT_EQ(BodyOf(prepared), std::nullopt);
    prepared = copy;
    EXPECT_EQ(BodyOf(prepared), "thanks");

    const SiteRequest request = site.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, std::string("a\0b", 3));
    for (const char* line : {"User-Agent: Agent/1\r\n", "X-One: 1\r\n", "X-Two: 2\r\n"})
        EXPECT_THAT(request.headers, HasSubstr(line));
}

TEST_F(Http, RunsOneRequestAndDoesNotCountRefusedAddresses)
{
    site.Serve("http://host.test/a", "a");
    NHttpConnection connection;
    for (const wchar_t* address :
         {L"ftp://host.test/a", L"http://", L"HTTP://host.test/a", L"", (const wchar_t*)nullptr})
        EXPECT_FALSE(connection.Connect(address));
    EXPECT_FALSE(connection.GetResponseHeader(nullptr, nullptr));

    EXPECT_TRUE(connection.Connect(L"http://host.test/a"));
    EXPECT_FALSE(connection.Connect(L"http://host.test/a"));
    EXPECT_FALSE(connection.SetMethod(HTTP_METHOD_POST));
    EXPECT_FALSE(connection.SetUserAgent(L"late"));
    EXPECT_FALSE(connection.SetRequestHeader(L"late"));
    EXPECT_FALSE(connection.SetRequestBody(nullptr, 0));
    EXPECT_TRUE(connection.GetResponseHeader(nullptr, nullptr));
    EXPECT_EQ(BodyOf(connection), "a");
    EXPECT_EQ(site.Requests().size(), 1u);
}

TEST_F(Http, AsksForATunnelToTheSecurePortForHttps)
{
    EXPECT_EQ(Fetch(L"https://host.test/secret"), std::nullopt);
    EXPECT_EQ(site.Requests().at(0).method, "CONNECT");
    EXPECT_EQ(site.Requests().at(0).address, "host.test:443");
}

} // namespace
