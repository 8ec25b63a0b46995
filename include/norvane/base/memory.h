#pragma once

#include <norvane/base/platform.h>

#include <cstddef>
#include <new>

/// A block of the library's own heap, or null. Every buffer that the library hands out for the receiver to free comes
/// from here. Safe from any thread.
NORVANE_API void* NfxAlloc(unsigned size);
NORVANE_API void NfxFree(void* block);

/// A short-lived buffer, aligned to four bytes, or null. Up to ten of under 10,240 bytes cost no heap call. Safe from
/// any thread.
NORVANE_API void* NfxLightAlloc(unsigned size);
NORVANE_API void NfxLightFree(void* block);

/// Puts a class on the library's heap, so that one module can delete what another one made. `new` answers null when
/// memory runs out; it never throws.
class NHeapObject {
public:
    static void* operator new(std::size_t size) noexcept { return NfxAlloc(size); }
    static void* operator new[](std::size_t size) noexcept { return NfxAlloc(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NfxAlloc(size); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept { NfxFree(block); }
    static void operator delete[](void* block) noexcept { NfxFree(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { NfxFree(block); }
    static void operator delete(void*, void*) noexcept {}
};

/// What any thread may call.
class NORVANE_API NfxThreadSafeFunction {
public:
    static void* Alloc(unsigned size);
    static void Free(void* block);

    /// A copy for the caller to free with NfxFree(); null for a null text or when memory runs out.
    static wchar_t* DupString(const wchar_t* text);

    /// Has the host call `function` on its main thread, now or later: `argument` must stay valid until then. Nothing
    /// is called when the host has no such service.
    static void ExecInMainThread(void (*function)(void*), void* argument);
};

namespace norvane {

// The library's own pool of small pieces, which its containers use; it is not exported, so only the library's own code
// allocates through it.

/// Pieces of different kinds never share a block: so where pieces of one kind live on, as the values of one type that
/// a caller keeps from a tree, they keep only the room of their kind alive.
inline constexpr unsigned kPooledKinds = 8;

/// Room for `size` bytes, aligned like a double, for FreePooled(); null when memory runs out. A large piece takes a
/// heap block of its own. `kind` is less than kPooledKinds.
void* AllocatePooled(std::size_t size, unsigned kind = 0) noexcept;

/// Gives back a piece that AllocatePooled() answered, from any thread; null does nothing.
void FreePooled(void* piece) noexcept;

/// Puts what a container of the library holds among its pooled pieces.
template <class Element>
struct PooledAllocator {
    using value_type = Element;

    PooledAllocator() = default;
    template <class Other>
    PooledAllocator(const PooledAllocator<Other>&)
    {}

    Element* allocate(std::size_t count)
    {
        void* const room = count > static_cast<std::size_t>(-1) / 2 / sizeof(Element)
                               ? nullptr
                               : AllocatePooled(count * sizeof(Element));
        if (!room)
            throw std::bad_alloc();
        return static_cast<Element*>(room);
    }
    void deallocate(Element* room, std::size_t) noexcept { FreePooled(room); }

    template <class Other>
    bool operator==(const PooledAllocator<Other>&) const
    {
        return true;
    }
};

} // namespace norvane
