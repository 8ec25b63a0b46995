/*
 * Races requests for a 10 MB body against ones for 1 MB, passing at up to twelve times the time.
 */
#include "bench.h"

#include <norvane/net/http_connection.h>

#include "site/loopback_site.h"

namespace bench {
namespace {

const Case kScaling("http: body, 10 times / once", kLinear, [] {
    standin::LoopbackSite site;
    return Scale(kMegabyte, [&](size_t size) {
        // Runs before the race, so making the body isn't timed; the size in the address keeps the
        // two apart.
        site.Serve("http://site.test/" + std::to_string(size), std::string(size, 'x'));
        return [size] { Require(NHttpConnection().Connect((L"http://site.test/" + std::to_wstring(size)).c_str())); };
    });
});

} // namespace
} // namespace bench
