/*
 * Checks the library's heap functions, its light allocator for small blocks and the memory
 * manager's debug blocks. Where blocks are counted, a HeapWatch is made before the first
 * allocation, so a live count of zero at the end means that what was taken went back.
 */
#include <norvane/norvane.h>

#include "support/import_hook.h"
#include "support/installation.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

using namespace support;

namespace {

TEST(Heap, GivesUniqueEmptyBlocksAndRefusesImpossibleOnes)
{
    // Each empty block is freed through the other interface's function, so both must work on the
    // same heap.
    void* const first = NfxAlloc(0);
    void* const second = NfxThreadSafeFunction::Alloc(0);
    EXPECT_TRUE(first && second && first != second);
    NfxThreadSafeFunction::Free(first);
    NfxFree(second);
    NfxFree(nullptr);
    NfxLightFree(nullptr);

    // Adding a header or rounding up could wrap such sizes in 32 bits: UINT_MAX - 3 plus 4 is 0,
    // which would yield a tiny block instead of a refusal.
    for (const unsigned size : {UINT_MAX, UINT_MAX - 3, UINT_MAX - 7, 0x80000000u}) {
        EXPECT_EQ(NfxAlloc(size), nullptr);
        EXPECT_EQ(NfxLightAlloc(size), nullptr);
    }
}

TEST(Heap, NewAnswersNullWhenMemoryRunsOut)
{
    // A new expression skips the constructor and yields null only if the operator new it uses is
    // declared not to throw. The array form looks up an operator of its own, hence the NString
    // case.
    HeapWatch heap;
    heap.RunOutAfter(0);
    EXPECT_EQ(new NCharConv, nullptr);
    EXPECT_EQ(new NString[2], nullptr);
    EXPECT_EQ(NValue::CreateInstance(), nullptr);
    EXPECT_EQ(NfxThreadSafeFunction::DupString(L"text"), nullptr);
}

TEST(Heap, AnObjectMadeOnOneSideOfTheDllIsDestroyedOnTheOther)
{
    const HeapWatch heap;
    NObject* const madeHere = new NPropertyData;
    EXPECT_EQ(heap.LiveBlocks(), 1);
    delete madeHere;
    EXPECT_EQ(heap.LiveBlocks(), 0);

    NIValue* const madeThere = NValue::CreateInstance();
    madeThere->SetString(L"text");
    {
        // The scope ends the life of the text's copy, which would otherwise still count as a live
        // block below.
        NAllocString text;
        madeThere->GetString(text.ReleaseAndGetAddress());
        EXPECT_STREQ(text.c_str(), L"text");
    }
    madeThere->Release();
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST(LightAllocator, ServesTenSmallBlocksWithoutTheHeapAndPrefersTheOneFreedLast)
{
    EXPECT_TRUE(Installation().Run([] {
        const HeapWatch heap;
        void* slots[10];
        for (void*& slot : slots)
            slot = std::memset(NfxLightAlloc(10'239), 0xFF, 10'239);
        EXPECT_EQ(heap.Allocations(), 0);

        // All ten slots are taken, so even 16 bytes must come from the heap.
        NfxLightFree(NfxLightAlloc(16));
        EXPECT_EQ(heap.Allocations(), 1);

        for (const int slot : {5, 2, 7})
            NfxLightFree(slots[slot]);
        // Three slots are free again, yet the heap serves this request: 10'239 bytes is the most
        // that a slot takes.
        NfxLightFree(NfxLightAlloc(10'240));
        EXPECT_EQ(heap.Allocations(), 2);
        EXPECT_EQ(heap.LiveBlocks(), 0);

        // The slots were freed in the order 5, 2, 7 and come back in reverse.
        for (const int slot : {7, 2, 5})
            EXPECT_EQ(NfxLightAlloc(16), slots[slot]);
    }));
}

TEST(LightAllocator, NeverGivesOneBlockToTwoThreads)
{
    std::atomic<int> clashes = 0;
    std::vector<std::jthread> threads;
    for (char mark = 0; mark < 4; ++mark) {
        threads.emplace_back([&, mark] {
            constexpr int kSize = 64;
            for (int i = 0; i < 20'000; ++i) {
                // Each thread fills its block with its own mark and counts the marks before
                // freeing it. A block shared with another thread would show foreign bytes.
                auto* const block = static_cast<char*>(std::memset(NfxLightAlloc(kSize), mark, kSize));
                clashes += std::count(block, block + kSize, mark) != kSize;
                NfxLightFree(block);
            }
        });
    }
    // Destroying a jthread joins it, so the count is final when it is read.
    threads.clear();
    EXPECT_EQ(clashes, 0);
}

TEST(StdMemoryManager, FreesARecordedBlockThroughItsOwnFreeAndAnyOtherDirectly)
{
    struct Manager : NStdMemoryManager {
        void Free(void* block) override
        {
            freed.push_back(block);
            NStdMemoryManager::Free(block);
        }
        std::vector<void*> freed;
    } manager;

    const HeapWatch heap;
    // The block without a file name is recorded as well. The one from plain Alloc() is not, so
    // DebugFree() releases it without calling the override.
    void* const first = manager.DebugAlloc(8, L"a.cpp", 1);
    void* const second = manager.DebugAlloc(8, nullptr, 2);
    manager.DebugFree(manager.Alloc(8));
    manager.DebugFree(second);
    manager.DebugFree(first);
    EXPECT_EQ(manager.freed, (std::vector{second, first}));
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

} // namespace
