/*
 * Runs the tests of a suite or, in a process begun by Installation::Start(), just the body it was
 * started for. The exit code is the result that Finished() reads there.
 */
#include "support/import_hook.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <ole2.h>

namespace {

class BodyTest : public testing::Test {
    void TestBody() override { support::RequestedBody()(); }
};

/// Makes the requested body this process's only test, and keeps quiet about all but its failures.
void RunOnlyTheBody()
{
    struct FailurePrinter : testing::EmptyTestEventListener {
        void OnTestPartResult(const testing::TestPartResult& result) override { std::cout << result << std::endl; }
    };

    testing::RegisterTest("Installation", "Body", nullptr, nullptr, __FILE__, __LINE__, [] { return new BodyTest; });
    // Set after the framework's start, this replaces a filter that came with the inherited
    // environment.
    GTEST_FLAG_SET(filter, "Installation.Body");
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Release() hands the printer over to the caller, who has to delete it.
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (support::RequestedBody())
        RunOnlyTheBody();

    if (const char* const debug = std::getenv("WINEDEBUG"); debug && strstr(debug, "warn+heap"))
        support::ValidateBlocksWhenFreed();

    OleInitialize(nullptr);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();

    // RUN_ALL_TESTS() counts an empty run as a success, so a mistyped filter would pass unnoticed.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::cout << "No test matches the filter" << std::endl;
        return 1;
    }
    return result;
}
