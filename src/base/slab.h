#pragma once

#include <norvane/base/memory.h>

#include <atomic>
#include <cstddef>
#include <utility>

// Many small objects share a few heap blocks, where an object of its own takes one each: a heap call costs more than
// making the object. Each can still be deleted on its own, by any thread: a block goes back to the heap with the last
// of its pieces.
//
// Pooled pieces come from blocks that all threads share, each for pieces of one size and kind, and the room of a piece
// given back serves the next of its size: so one that lives on costs its own room, and never keeps the others' alive.
// Slabs are cut for one writer and take any size, with nothing given back before the whole block is: for pieces that
// live and die together.

namespace norvane {

class Slab {
public:
    static Slab* New(size_t room) noexcept;

    /// Frees the block when that leaves it no piece.
    void Release(long pieces) noexcept;

    char* Room() { return reinterpret_cast<char*>(this + 1); }

private:
    explicit Slab(long pieces) : m_nPieces(pieces) {}

    /// Aligned so that the room after it is aligned like a double.
    alignas(double) std::atomic<long> m_nPieces;
};

/// Cuts pieces from blocks whose room starts at `first` bytes and doubles with each block up to `most`, for one
/// thread. A piece larger than a quarter of `most` gets a block of its own.
class SlabWriter {
public:
    SlabWriter(size_t first, size_t most) : m_nMost(most), m_nNext(first) {}
    SlabWriter(const SlabWriter&) = delete;
    SlabWriter& operator=(const SlabWriter&) = delete;
    ~SlabWriter() { Close(); }

    /// Room for `size` bytes with the `alignment` of a type, at most that of a double, for FreePiece(); null when
    /// memory runs out.
    void* Allocate(size_t size, size_t alignment) noexcept;

    /// Whether a piece of `size` bytes with that `alignment` shares a block with others.
    bool IsShared(size_t size, size_t alignment) const noexcept;

    /// Gives back the room that the current block did not use, and lets it go with its last piece.
    void Close() noexcept;

private:
    void LetGo() noexcept;

    const size_t m_nMost;
    /// Of the next block.
    size_t m_nNext;
    /// Of the current block.
    size_t m_nRoom = 0;
    Slab* m_pSlab = nullptr;
    /// Of the current block's room.
    size_t m_nUsed = 0;
    /// Cut from the current block.
    long m_nPieces = 0;
};

/// Gives back a piece that Allocate() answered; null does nothing.
void FreePiece(void* piece) noexcept;

/// `Value` as a pooled piece of `kKind`, from AllocatePooled(). To its users it is a `Value` like any other.
template <class Value, unsigned kKind>
class Pooled final : public Value {
public:
    template <class... Arguments>
    explicit Pooled(Arguments&&... arguments) : Value(std::forward<Arguments>(arguments)...)
    {}

    static void* operator new(size_t size) noexcept { return AllocatePooled(size, kKind); }
    static void operator delete(void* piece) noexcept { FreePooled(piece); }
};

} // namespace norvane
