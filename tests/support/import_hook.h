#pragma once

#include <windows.h>

#include <vector>

namespace support {

/// While it lives, the library's calls to a Windows function go to `replacement`: the way to make a step fail. The
/// replacement can still call the real function, except in a STATIC suite, where it has to use Original().
class ImportHook {
public:
    template <class Function>
    ImportHook(const char* name, Function* replacement) : ImportHook(name, reinterpret_cast<void*>(replacement))
    {}
    ImportHook(const ImportHook&) = delete;
    ~ImportHook();

    template <class Function>
    Function* Original() const
    {
        return reinterpret_cast<Function*>(m_pOriginal);
    }

private:
    ImportHook(const char* name, void* replacement);

    void** m_ppSlot;
    void* m_pOriginal;
};

/// Counts what the library takes from its heap and gives back, and can make it run out. For one thread, and for suites
/// that use the DLL.
class HeapWatch {
public:
    HeapWatch();
    ~HeapWatch();

    /// Every allocation after the next `count` fails.
    void RunOutAfter(int count) { m_nLeft = count; }

    int Allocations() const { return m_nAllocations; }
    int LiveBlocks() const { return m_nAllocations - m_nFrees; }
    size_t LastSize() const { return m_nLastSize; }

private:
    static void* WINAPI Allocate(HANDLE heap, DWORD flags, SIZE_T size);
    static BOOL WINAPI Free(HANDLE heap, DWORD flags, void* block);

    static inline HeapWatch* s_pActive = nullptr;

    int m_nLeft = MAXLONG;
    int m_nAllocations = 0;
    int m_nFrees = 0;
    size_t m_nLastSize = 0;
    ImportHook m_oAllocateHook{"HeapAlloc", Allocate};
    ImportHook m_oFreeHook{"HeapFree", Free};
};

/// The heaps of the process.
std::vector<HANDLE> ProcessHeaps();

/// Calls `visit` with each block of `heap` in use.
template <class Visit>
void VisitBusyBlocks(HANDLE heap, Visit visit)
{
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            visit(entry);
    }
    HeapUnlock(heap);
}

/// What `heap` holds in use, with what each block costs it beside its bytes. A heap that checks its blocks keeps the
/// last ones freed a while longer, so as many freed blocks of its own push them out first.
long long BusyHeapBytes(HANDLE heap);

/// From now on, a block that the library wrote past ends the process when it is freed. Wine marks the end of each
/// block when WINEDEBUG has "warn+heap", but looks at the mark only when it is asked to.
void ValidateBlocksWhenFreed();

} // namespace support
