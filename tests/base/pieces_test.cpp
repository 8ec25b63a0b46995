#include "base/slab.h"

#include "support/import_hook.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace norvane;

namespace {

/// What the library's heap holds in use, with what each block costs it beside its bytes. Other heaps serve the
/// threads and the test itself.
long long LibraryHeapBytes()
{
    void* const probe = NfxAlloc(1);
    const std::vector<HANDLE> heaps = support::ProcessHeaps();
    const auto library = std::ranges::find_if(heaps, [&](HANDLE heap) {
        bool holds = false;
        support::VisitBusyBlocks(heap, [&](const PROCESS_HEAP_ENTRY& entry) { holds |= entry.lpData == probe; });
        return holds;
    });
    NfxFree(probe);
    return library == heaps.end() ? -1 : support::BusyHeapBytes(*library);
}

/// Counts the heap blocks that the library takes and gives back, on every thread.
class HeapBlocks {
public:
    HeapBlocks() { s_pActive = this; }
    ~HeapBlocks() { s_pActive = nullptr; }

    long Live() const { return m_nLive; }

private:
    static void* WINAPI Allocate(HANDLE heap, DWORD flags, SIZE_T size)
    {
        void* const block = s_pActive->m_oAllocate.Original<decltype(HeapAlloc)>()(heap, flags, size);
        s_pActive->m_nLive += block != nullptr;
        return block;
    }
    static BOOL WINAPI Free(HANDLE heap, DWORD flags, void* block)
    {
        s_pActive->m_nLive -= block != nullptr;
        return s_pActive->m_oFree.Original<decltype(HeapFree)>()(heap, flags, block);
    }

    static inline HeapBlocks* s_pActive = nullptr;

    std::atomic<long> m_nLive = 0;
    support::ImportHook m_oAllocate{"HeapAlloc", Allocate};
    support::ImportHook m_oFree{"HeapFree", Free};
};

struct Piece {
    unsigned char* bytes;
    size_t size;
    unsigned char mark;
};

Piece NewPiece(size_t size, unsigned char mark)
{
    auto* const bytes = static_cast<unsigned char*>(AllocatePooled(size));
    if (bytes)
        std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

bool IsIntact(const Piece& piece)
{
    return std::all_of(piece.bytes, piece.bytes + piece.size, [&](unsigned char byte) { return byte == piece.mark; });
}

TEST(PooledPieces, ServeEverySizeAlignedAndApartWhileOtherThreadsGiveThemBack)
{
    const HeapBlocks heap;
    {
        // Each thread makes pieces of every pooled size and beyond, and gives back half of its own and all that the
        // thread before it handed over, while the others do the same.
        constexpr int kThreads = 4, kRounds = 40, kPerRound = 300;
        std::mutex lock;
        std::vector<std::vector<Piece>> handedOver(kThreads);
        std::vector<std::thread> threads;
        std::atomic<int> faults = 0;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 random(t);
                std::vector<Piece> own;
                for (int round = 0; round < kRounds; ++round) {
                    for (int i = 0; i < kPerRound; ++i) {
                        const Piece piece = NewPiece(random() % 1200, static_cast<unsigned char>(random()));
                        faults += !piece.bytes || reinterpret_cast<std::uintptr_t>(piece.bytes) % alignof(double) != 0;
                        if (piece.bytes)
                            own.push_back(piece);
                    }
                    std::shuffle(own.begin(), own.end(), random);
                    std::vector<Piece> theirs;
                    {
                        const std::lock_guard held(lock);
                        theirs.swap(handedOver[t]);
                        const auto half = own.begin() + own.size() / 2;
                        handedOver[(t + 1) % kThreads].insert(handedOver[(t + 1) % kThreads].end(), half, own.end());
                        own.erase(half, own.end());
                    }
                    for (const Piece& piece : theirs) {
                        faults += !IsIntact(piece);
                        FreePooled(piece.bytes);
                    }
                }
                for (const Piece& piece : own) {
                    faults += !IsIntact(piece);
                    FreePooled(piece.bytes);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (const auto& pieces : handedOver) {
            for (const Piece& piece : pieces) {
                faults += !IsIntact(piece);
                FreePooled(piece.bytes);
            }
        }
        EXPECT_EQ(faults, 0);
    }
    // Each block went back to the heap with its last piece.
    EXPECT_EQ(heap.Live(), 0);
    FreePooled(nullptr);
}

TEST(PooledPieces, ThatLiveOnCostTheirOwnRoomAndLetTheRestServeOthers)
{
    // Pieces of several sizes that a long life keeps apart, as the values of many documents that a host keeps one of.
    constexpr int kDocuments = 2000, kPerDocument = 12;
    const HeapBlocks heap;
    const long long before = LibraryHeapBytes();
    std::vector<void*> kept;
    for (int document = 0; document < kDocuments; ++document) {
        std::vector<void*> pieces;
        for (int i = 0; i < kPerDocument; ++i)
            pieces.push_back(AllocatePooled(8 + 24 * (i % 4)));
        kept.push_back(pieces[document % kPerDocument]);
        for (void* const piece : pieces) {
            if (piece != kept.back())
                FreePooled(piece);
        }
    }
    // Those kept take at most 80 bytes each with their headers, and the blocks of the others are given back.
    const long long held = LibraryHeapBytes() - before;
    EXPECT_LE(held / kDocuments, 80) << held;
    for (void* const piece : kept)
        FreePooled(piece);
    EXPECT_EQ(heap.Live(), 0);
}

/// Holds up the first heap call after Hold() until Release().
class HeapHold {
public:
    HeapHold() { s_pActive = this; }
    ~HeapHold() { s_pActive = nullptr; }

    void Hold() { m_bHold = true; }
    void WaitUntilHeld() { WaitForSingleObject(m_oHeld.get(), INFINITE); }
    void Release() { SetEvent(m_oReleased.get()); }

private:
    using Event = std::unique_ptr<void, decltype(&CloseHandle)>;

    static void* WINAPI Allocate(HANDLE heap, DWORD flags, SIZE_T size)
    {
        if (s_pActive->m_bHold.exchange(false)) {
            SetEvent(s_pActive->m_oHeld.get());
            WaitForSingleObject(s_pActive->m_oReleased.get(), INFINITE);
        }
        return s_pActive->m_oHook.Original<decltype(HeapAlloc)>()(heap, flags, size);
    }

    static inline HeapHold* s_pActive = nullptr;

    std::atomic<bool> m_bHold = false;
    Event m_oHeld{CreateEventW(nullptr, true, false, nullptr), CloseHandle};
    Event m_oReleased{CreateEventW(nullptr, true, false, nullptr), CloseHandle};
    support::ImportHook m_oHook{"HeapAlloc", Allocate};
};

TEST(PooledPieces, ServeOthersOfTheirSizeWhileOneWaitsForTheHeap)
{
    // Pieces of a kind that no other test takes, so that each asks the heap for a block.
    constexpr size_t kSize = 500;
    constexpr unsigned kKind = kPooledKinds - 1;
    HeapHold heap;
    void *held = nullptr, *served = nullptr;
    std::thread waiting([&] {
        heap.Hold();
        held = AllocatePooled(kSize, kKind);
    });
    heap.WaitUntilHeld();
    const std::unique_ptr<void, decltype(&CloseHandle)> done(CreateEventW(nullptr, true, false, nullptr), CloseHandle);
    std::thread other([&] {
        served = AllocatePooled(kSize, kKind);
        SetEvent(done.get());
    });
    // Only a bound for the failure: the other thread needs a heap call of its own, unless it waits for the first one.
    constexpr DWORD kMostMs = 20'000;
    EXPECT_EQ(WaitForSingleObject(done.get(), kMostMs), WAIT_OBJECT_0);
    heap.Release();
    waiting.join();
    other.join();
    EXPECT_TRUE(held && served);
    FreePooled(held);
    FreePooled(served);
}

TEST(PooledPieces, TakeABlockOfTheirOwnWhenLargeAndNoneWhenImpossible)
{
    const HeapBlocks heap;
    for (const size_t size : {1021u, 64u * 1024}) {
        const Piece piece = NewPiece(size, 7);
        ASSERT_NE(piece.bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.bytes) % alignof(double), 0u);
        EXPECT_EQ(heap.Live(), 1);
        FreePooled(piece.bytes);
        EXPECT_EQ(heap.Live(), 0);
    }
    // Sizes near the top of the range wrap around when the header is added to them.
    for (const size_t size : {size_t{UINT_MAX / 2 + 1}, SIZE_MAX - 3, SIZE_MAX - 2, SIZE_MAX})
        EXPECT_EQ(AllocatePooled(size), nullptr) << size;
}

} // namespace
