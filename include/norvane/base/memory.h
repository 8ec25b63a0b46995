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
