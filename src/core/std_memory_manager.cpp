#include <norvane/core/std_memory_manager.h>

#include <norvane/text/string.h>

#include "base/lock.h"
#include "base/no_throw.h"

#include <algorithm>
#include <vector>

using namespace norvane;

namespace {

struct DebugRecord {
    void* block;
    NString file;
    unsigned line;
    unsigned size;
};

struct DebugBooks {
    CriticalSection lock;
    std::vector<DebugRecord> records;
    unsigned bytesHeld = 0;
    unsigned peakBytesHeld = 0;
} s_oBooks;

} // namespace

NStdMemoryManager::NStdMemoryManager() = default;

NStdMemoryManager::~NStdMemoryManager()
{
    const ScopedLock lock(s_oBooks.lock);
    s_oBooks.records.clear();
    s_oBooks.bytesHeld = 0;
}

void* NStdMemoryManager::Alloc(unsigned size)
{
    return NfxAlloc(size);
}

void NStdMemoryManager::Free(void* block)
{
    NfxFree(block);
}

void* NStdMemoryManager::DebugAlloc(unsigned size, const wchar_t* file, unsigned line)
{
    const ScopedLock lock(s_oBooks.lock);
    void* const block = NfxAlloc(size);
    NoThrow([&] {
        s_oBooks.records.push_back({block, file, line, size});
        s_oBooks.bytesHeld += size;
        s_oBooks.peakBytesHeld = std::max(s_oBooks.peakBytesHeld, s_oBooks.bytesHeld);
    });
    return block;
}

void NStdMemoryManager::DebugFree(void* block)
{
    const ScopedLock lock(s_oBooks.lock);
    const auto record = std::ranges::find(s_oBooks.records, block, &DebugRecord::block);
    if (record == s_oBooks.records.end()) {
        NfxFree(block);
        return;
    }

    s_oBooks.bytesHeld -= record->size;
    s_oBooks.records.erase(record);
    Free(block);
}
