#pragma once

#include <norvane/text/string.h>

#include "host/host.h"
#include "support/files.h"

#include <gtest/gtest.h>

inline void PrintTo(const NString& text, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(text.c_str()));
}

inline void PrintTo(const NPoint& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const NRect& rect, std::ostream* out)
{
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

namespace support {

using standin::ReferencesTo;

/// A test for which the library is started, by a host whose folders lie in `root`. It fails when the library still
/// holds a reference to a service in the end.
class HostTest : public testing::Test {
protected:
    ~HostTest() override { EXPECT_EQ(host.offers.OpenReferences(), 0); }

    TempFolder root;
    standin::Host host{root.Path()};
};

} // namespace support
