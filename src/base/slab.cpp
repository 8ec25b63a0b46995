#include "base/slab.h"

#include "base/heap.h"

#include <algorithm>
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

/// Where a piece with that alignment begins in a block's room when `used` bytes of it are taken. The room itself is
/// aligned like a double.
size_t PieceAt(size_t used, size_t alignment)
{
    return (used + sizeof(PieceHeader) + alignment - 1) / alignment * alignment;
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

} // namespace norvane
