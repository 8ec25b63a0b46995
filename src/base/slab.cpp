#include "base/slab.h"

#include "base/heap.h"

#include <norvane/base/platform.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <new>

namespace norvane {
namespace {

/// What an open block counts beside its pieces, so that it stays while pieces are still being cut from it.
constexpr long kOpen = LONG_MAX / 2;

/// Less unused room than this stays with its block: the heap would make little of it.
constexpr size_t kWorthTrimming = 64;

/// Stands right before each piece: the block that holds it.
using PieceHeader = Slab*;

PieceHeader& HeaderOf(void* piece)
{
    return static_cast<PieceHeader*>(piece)[-1];
}

/// Where a piece with that alignment begins in a block's room when `used` bytes of it are taken, so that its header
/// is aligned too. The room itself is aligned like a double.
size_t PieceAt(size_t used, size_t alignment)
{
    alignment = std::max(alignment, alignof(PieceHeader));
    return (used + sizeof(PieceHeader) + alignment - 1) / alignment * alignment;
}

/// The sizes of pooled pieces with their header: every 8 bytes up to 128, then eight to each doubling, so that a piece
/// of more than 64 bytes wastes less than a ninth of its room.
constexpr auto kStrides = [] {
    std::array<unsigned, 40> strides{};
    unsigned stride = 0, step = 8;
    for (unsigned& next : strides) {
        if (stride >= 128 && (stride & (stride - 1)) == 0)
            step *= 2;
        next = stride += step;
    }
    return strides;
}();
static_assert(kStrides.back() == 1024);

/// The room of a block grows with what its size holds together, from this much or a piece up to the most: a tree that
/// is alone in its process takes little more than its pieces.
constexpr unsigned kLeastPooledRoom = 64;
constexpr unsigned kMostPooledRoom = 16 * 1024;
static_assert(kStrides.back() <= kMostPooledRoom);

struct PoolBlock;

/// The pieces of one size, under a lock of their own.
struct PoolSize {
    std::atomic<bool> locked;
    /// Blocks with a piece to spare, the one last given a piece back first.
    PoolBlock* open;
    /// Of all its blocks.
    unsigned room;
};

/// Stands before the room of its pieces, which is aligned like a double. A piece of a block of its own has no size.
struct alignas(double) PoolBlock {
    PoolSize* size;
    PoolBlock* previous;
    PoolBlock* next;
    bool isOpen;
    unsigned stride;
    unsigned room;
    unsigned live;
    /// Pieces given back, each holding the next.
    char* given;
    /// Where the next piece that was never given out lies, and where they end.
    char* fresh;
    char* end;
};

std::array<std::array<PoolSize, kStrides.size()>, kPooledKinds> s_aSizes;

/// Where the first piece of a block lies, after its header and the piece's own.
constexpr size_t kFirstPieceAt = sizeof(PoolBlock) + alignof(double);

/// Stands right before each pooled piece, like a slab's.
PoolBlock*& OwnerOf(void* piece)
{
    return static_cast<PoolBlock**>(piece)[-1];
}

/// The size for a piece of `size` bytes, or none.
int SizeFor(size_t size)
{
    // Compared before the header is added, which would wrap the largest sizes round to small ones.
    if (size > kStrides.back() - sizeof(PoolBlock*))
        return -1;
    const size_t stride = size + sizeof(PoolBlock*);
    if (stride <= 128)
        return static_cast<int>((stride + 7) / 8) - 1;
    return static_cast<int>(std::ranges::lower_bound(kStrides, stride) - kStrides.begin());
}

/// Each lock is held for a few instructions, so a thread that meets it taken waits by spinning, unless the process is
/// ending: a thread that the exit ended may have held it, and then holds it for good.
class SpinLock {
public:
    explicit SpinLock(std::atomic<bool>& locked) : m_bLocked(locked)
    {
        for (unsigned tries = 0; m_bLocked.exchange(true, std::memory_order_acquire); ++tries) {
            if (tries % kTriesBetweenLooks == 0 && IsProcessEnding()) {
                m_bHeld = false;
                return;
            }
            // The holder may wait for this processor.
            if (tries % kTriesBetweenLooks == kTriesBetweenLooks - 1)
                SwitchToThread();
            else
                YieldProcessor();
        }
    }
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;
    ~SpinLock()
    {
        if (m_bHeld)
            m_bLocked.store(false, std::memory_order_release);
    }

    /// False when the process is ending and the lock is taken: what it guards must then be left as it is.
    bool IsHeld() const { return m_bHeld; }

private:
    static constexpr unsigned kTriesBetweenLooks = 64;

    std::atomic<bool>& m_bLocked;
    bool m_bHeld = true;
};

void Open(PoolSize& size, PoolBlock& block)
{
    block.isOpen = true;
    block.previous = nullptr;
    block.next = size.open;
    if (size.open)
        size.open->previous = &block;
    size.open = &block;
}

void Close(PoolSize& size, PoolBlock& block)
{
    block.isOpen = false;
    (block.previous ? block.previous->next : size.open) = block.next;
    if (block.next)
        block.next->previous = block.previous;
}

/// The room of the next block of pieces `stride` bytes apart for `size`.
unsigned NextRoom(const PoolSize& size, unsigned stride)
{
    return std::clamp(size.room, std::max(kLeastPooledRoom, stride), kMostPooledRoom) / stride * stride;
}

/// Makes `memory`, of kFirstPieceAt and `room` bytes, a block of pieces `stride` bytes apart, opened for `size`.
PoolBlock& NewBlock(void* memory, PoolSize& size, unsigned stride, unsigned room)
{
    // Each piece's header lies at the end of the room of the piece before.
    char* const first = static_cast<char*>(memory) + kFirstPieceAt;
    auto* const block =
        new (memory) PoolBlock{&size, nullptr, nullptr, false, stride, room, 0, nullptr, first, first + room};
    size.room += room;
    Open(size, *block);
    return *block;
}

/// A piece of the open `block` of `size`.
char* Cut(PoolSize& size, PoolBlock& block)
{
    char* piece = block.given;
    if (piece) {
        block.given = *reinterpret_cast<char**>(piece);
    } else {
        piece = block.fresh;
        block.fresh += block.stride;
        OwnerOf(piece) = &block;
    }
    ++block.live;
    if (!block.given && block.fresh == block.end)
        Close(size, block);
    return piece;
}

/// A piece in a block of its own, of kFirstPieceAt bytes and more, that no lock guards.
char* LonePiece(void* memory)
{
    char* const piece = static_cast<char*>(memory) + kFirstPieceAt;
    OwnerOf(piece) = new (memory) PoolBlock{};
    return piece;
}

} // namespace

Slab* Slab::New(size_t room) noexcept
{
    void* const block = room > UINT_MAX - sizeof(Slab) ? nullptr : NfxAlloc(sizeof(Slab) + room);
    return block ? new (block) Slab(kOpen) : nullptr;
}

void Slab::Release(long pieces) noexcept
{
    if (m_nPieces.fetch_sub(pieces) == pieces)
        NfxFree(this);
}

void* SlabWriter::Allocate(size_t size, size_t alignment) noexcept
{
    if (size > UINT_MAX / 2)
        return nullptr;

    if (!IsShared(size, alignment)) {
        const size_t most = PieceAt(0, alignment) + size;
        // A large piece would leave much of a block unused.
        Slab* const slab = Slab::New(most);
        if (!slab)
            return nullptr;
        slab->Release(kOpen - 1);
        char* const piece = slab->Room() + PieceAt(0, alignment);
        HeaderOf(piece) = slab;
        return piece;
    }

    size_t start = PieceAt(m_nUsed, alignment);
    if (!m_pSlab || start + size > m_nRoom) {
        size_t room = m_nNext;
        while (room < PieceAt(0, alignment) + size)
            room *= 2;
        Slab* const fresh = Slab::New(room);
        if (!fresh)
            return nullptr;
        // What a full block did not use is less than a piece, and the heap would make little of it.
        LetGo();
        m_pSlab = fresh;
        m_nRoom = room;
        m_nNext = std::min(2 * room, m_nMost);
        start = PieceAt(0, alignment);
    }
    char* const piece = m_pSlab->Room() + start;
    HeaderOf(piece) = m_pSlab;
    m_nUsed = start + size;
    ++m_nPieces;
    return piece;
}

bool SlabWriter::IsShared(size_t size, size_t alignment) const noexcept
{
    return PieceAt(0, alignment) + size <= m_nMost / 4;
}

void SlabWriter::Close() noexcept
{
    // While the block is open no piece can free it, so its end can go first.
    if (m_pSlab && m_nRoom - m_nUsed >= kWorthTrimming)
        ShrinkInPlace(m_pSlab, static_cast<unsigned>(sizeof(Slab) + m_nUsed));
    LetGo();
}

void SlabWriter::LetGo() noexcept
{
    if (!m_pSlab)
        return;
    m_pSlab->Release(kOpen - m_nPieces);
    m_pSlab = nullptr;
    m_nRoom = 0;
    m_nUsed = 0;
    m_nPieces = 0;
}

void FreePiece(void* piece) noexcept
{
    if (piece)
        HeaderOf(piece)->Release(1);
}

void* AllocatePooled(size_t size, unsigned kind) noexcept
{
    const int index = SizeFor(size);
    if (index < 0) {
        void* const memory = size > UINT_MAX / 2 ? nullptr : NfxAlloc(kFirstPieceAt + size);
        return memory ? LonePiece(memory) : nullptr;
    }

    PoolSize& pool = s_aSizes[kind][index];
    const unsigned stride = kStrides[index];
    unsigned room = stride;
    {
        const SpinLock lock(pool.locked);
        if (lock.IsHeld() && pool.open)
            return Cut(pool, *pool.open);
        if (lock.IsHeld())
            room = NextRoom(pool, stride);
    }
    // The heap may keep a caller waiting, and the others of this size are not held up meanwhile. Where one of them
    // opened a block in between, both serve.
    void* const memory = NfxAlloc(kFirstPieceAt + room);
    if (!memory)
        return nullptr;
    const SpinLock lock(pool.locked);
    return lock.IsHeld() ? Cut(pool, NewBlock(memory, pool, stride, room)) : LonePiece(memory);
}

void FreePooled(void* piece) noexcept
{
    if (!piece)
        return;
    PoolBlock* const block = OwnerOf(piece);
    if (PoolSize* const pool = block->size) {
        const SpinLock lock(pool->locked);
        // The process is ending, and its memory goes with it.
        if (!lock.IsHeld())
            return;
        if (--block->live > 0) {
            *static_cast<char**>(piece) = block->given;
            block->given = static_cast<char*>(piece);
            if (!block->isOpen)
                Open(*pool, *block);
            return;
        }
        if (block->isOpen)
            Close(*pool, *block);
        pool->room -= block->room;
    }
    NfxFree(block);
}

} // namespace norvane
