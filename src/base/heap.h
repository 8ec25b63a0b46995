#pragma once

#include <norvane/base/memory.h>

#include <climits>
#include <memory>
#include <string_view>

namespace norvane {

/// The size in bytes of `count` elements; when that does not fit, a size that no allocator can supply.
template <class Element>
constexpr unsigned SizeOfArray(unsigned long long count)
{
    return count > UINT_MAX / sizeof(Element) ? UINT_MAX : static_cast<unsigned>(count * sizeof(Element));
}

/// Room for `count` elements from NfxAlloc(), or null.
template <class Element>
Element* AllocateArray(unsigned long long count)
{
    return static_cast<Element*>(NfxAlloc(SizeOfArray<Element>(count)));
}

struct HeapDeleter {
    void operator()(void* block) const { NfxFree(block); }
};

/// Owns a block from NfxAlloc().
template <class Element>
using HeapArray = std::unique_ptr<Element[], HeapDeleter>;

/// Whether the process is ending. The exit has ended its other threads then, wherever they were: inside a lock of the
/// heap or of the pool, which stays taken for good.
bool IsProcessEnding();

/// Gives the heap back the end of a block from NfxAlloc() past its first `size` bytes, where it can do so without
/// moving the block; else leaves it as it is.
void ShrinkInPlace(void* block, unsigned size);

/// A terminated copy from NfxAlloc(), or null.
wchar_t* DuplicateText(std::wstring_view text);

/// Gives a caller its own copy of `text` through an out-parameter, which may be null. False when it got none.
bool HandOut(std::wstring_view text, wchar_t** out);

} // namespace norvane
