#pragma once

#include <norvane/base/memory.h>
#include <norvane/host/client.h>

/// An NIMemory over the library's heap, for a host to hand to NfxInit(). The debug operations keep a record of every
/// live block, for a debugger to look at; all managers share the records. Safe from any thread.
class NORVANE_API NStdMemoryManager : public NIMemory, public NHeapObject {
public:
    NStdMemoryManager();

    void* Alloc(unsigned size) override;
    void Free(void* block) override;
    void* DebugAlloc(unsigned size, const wchar_t* file, unsigned line) override;
    /// Calls Free() for a block that has a record, and frees any other directly.
    void DebugFree(void* block) override;

    /// Forgets the records; the blocks stay allocated.
    virtual ~NStdMemoryManager();
};
