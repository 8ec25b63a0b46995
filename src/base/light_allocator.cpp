#include "base/heap.h"
#include "base/lock.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace norvane;

namespace {

constexpr int kSlotCount = 10;
constexpr int kNoSlot = -1;
constexpr unsigned kPooledSizeLimit = 10'240;
constexpr unsigned kOverhead = 8;

enum class BlockKind : unsigned char { Pooled, Heap };

/// Stands right before the caller's memory.
struct alignas(4) Header {
    BlockKind kind;
    bool inUse;
    unsigned char slot;
};

Header* AllocateBlock(unsigned size, BlockKind kind, int slot)
{
    void* const block = AllocateArray<char>(static_cast<unsigned long long>(size) + kOverhead);
    return block ? new (block) Header{kind, false, static_cast<unsigned char>(slot)} : nullptr;
}

class Pool {
public:
    Pool()
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            m_arrBlocks[slot].reset(AllocateBlock(kPooledSizeLimit, BlockKind::Pooled, slot));
    }

    /// The block freed last, which is likely still in the cache; else the first free one; else null.
    Header* Take()
    {
        const ScopedLock lock(m_csLock);
        if (m_nHint != kNoSlot && IsFree(m_arrBlocks[m_nHint]))
            return MarkUsed(m_arrBlocks[std::exchange(m_nHint, kNoSlot)]);

        const auto block = std::ranges::find_if(m_arrBlocks, IsFree);
        return block == m_arrBlocks.end() ? nullptr : MarkUsed(*block);
    }

    void GiveBack(Header& header)
    {
        const ScopedLock lock(m_csLock);
        header.inUse = false;
        m_nHint = header.slot;
    }

private:
    using Block = std::unique_ptr<Header, HeapDeleter>;

    static bool IsFree(const Block& block) { return block && !block->inUse; }

    static Header* MarkUsed(const Block& block)
    {
        block->inUse = true;
        return block.get();
    }

    CriticalSection m_csLock;
    std::array<Block, kSlotCount> m_arrBlocks;
    int m_nHint = 0;
};

// Built before and destroyed after the library's other static objects, which may convert texts.
Pool s_oPool __attribute__((init_priority(101)));

} // namespace

void* NfxLightAlloc(unsigned size)
{
    Header* header = size < kPooledSizeLimit ? s_oPool.Take() : nullptr;
    if (!header)
        header = AllocateBlock(size, BlockKind::Heap, 0);
    return header ? header + 1 : nullptr;
}

void NfxLightFree(void* block)
{
    if (!block)
        return;

    Header* const header = static_cast<Header*>(block) - 1;
    if (header->kind == BlockKind::Heap)
        NfxFree(header);
    else
        s_oPool.GiveBack(*header);
}
