#pragma once

#include <norvane/base/memory.h>

/// Assertions that hold in release builds too.
class NORVANE_API NReleaseAssert : public NHeapObject {
public:
    struct NReleaseAssertData {
        const char* where;
        int line;
        char text[260];
    };

    /// When `condition` is 0, fills the record and raises a breakpoint exception, which stops the process unless a
    /// debugger takes it. `where` is kept as a pointer, not copied.
    static void ReleaseAssert(int condition, const char* text, const char* where, int line);

    /// For a crash reporter: where the assertion failed.
    static NReleaseAssertData* GetReleaseAssertData();

    static NReleaseAssertData m_tReleaseAssertData;
};
