#pragma once

#include <norvane/base/platform.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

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

/// A list of elements that are copied as their bytes, in one pooled piece. It never throws, since a thread's first
/// exception needs memory of its own: a call that would make it grow answers false where memory runs out, and leaves
/// it as it was. Room grows as a std::vector's does, from `kFirstRoom` elements, and a first range takes only the room
/// it needs.
template <class Element, std::size_t kFirstRoom = 1>
class PooledList {
    static_assert(std::is_trivially_copyable_v<Element>);

public:
    PooledList() = default;
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    ~PooledList() { FreePooled(m_pBegin); }

    Element* begin() { return m_pBegin; }
    Element* end() { return m_pEnd; }
    const Element* begin() const { return m_pBegin; }
    const Element* end() const { return m_pEnd; }
    std::size_t size() const { return static_cast<std::size_t>(m_pEnd - m_pBegin); }
    bool empty() const { return m_pEnd == m_pBegin; }
    static constexpr std::size_t max_size() { return PTRDIFF_MAX / sizeof(Element); }
    Element& operator[](std::size_t index) { return m_pBegin[index]; }
    const Element& operator[](std::size_t index) const { return m_pBegin[index]; }
    Element& back() { return m_pEnd[-1]; }

    /// `first` to `last` must lie outside the list.
    bool Append(const Element* first, const Element* last)
    {
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (!Reserve(size() + count))
            return false;
        if (count > 0)
            std::memcpy(static_cast<void*>(m_pEnd), first, count * sizeof(Element));
        m_pEnd += count;
        return true;
    }
    bool Append(const Element& element) { return Append(&element, &element + 1); }

    /// The elements that it adds are left as the memory was.
    bool Resize(std::size_t count)
    {
        if (!Reserve(count))
            return false;
        m_pEnd = m_pBegin + count;
        return true;
    }

    /// Keeps the first `count`, which are at most all.
    void Truncate(std::size_t count) { m_pEnd = m_pBegin + count; }
    void Erase(Element* first, Element* last)
    {
        std::memmove(static_cast<void*>(first), last, static_cast<std::size_t>(m_pEnd - last) * sizeof(Element));
        m_pEnd -= last - first;
    }

private:
    bool Reserve(std::size_t count)
    {
        const std::size_t room = static_cast<std::size_t>(m_pLast - m_pBegin);
        if (count <= room)
            return true;
        if (count > max_size() / 2)
            return false;
        const std::size_t doubled = room > 0 ? 2 * room : kFirstRoom;
        const std::size_t grown = count > doubled ? count : doubled;
        auto* const fresh = static_cast<Element*>(AllocatePooled(grown * sizeof(Element)));
        if (!fresh)
            return false;
        if (!empty())
            std::memcpy(static_cast<void*>(fresh), m_pBegin, size() * sizeof(Element));
        m_pEnd = fresh + size();
        FreePooled(m_pBegin);
        m_pBegin = fresh;
        m_pLast = fresh + grown;
        return true;
    }

    Element* m_pBegin = nullptr;
    Element* m_pEnd = nullptr;
    /// Where its room ends.
    Element* m_pLast = nullptr;
};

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
