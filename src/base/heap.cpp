#include "base/heap.h"

using namespace norvane;

namespace {

/// Never destroyed: the host may hold blocks until it exits.
HANDLE LibraryHeap()
{
    static const HANDLE heap = [] {
        const HANDLE own = HeapCreate(0, 0, 0);
        return own ? own : GetProcessHeap();
    }();
    return heap;
}

} // namespace

void* NfxAlloc(unsigned size)
{
    return size > INT_MAX ? nullptr : HeapAlloc(LibraryHeap(), 0, size);
}

void NfxFree(void* block)
{
    if (block)
        HeapFree(LibraryHeap(), 0, block);
}

void* NfxThreadSafeFunction::Alloc(unsigned size)
{
    return NfxAlloc(size);
}

void NfxThreadSafeFunction::Free(void* block)
{
    NfxFree(block);
}

wchar_t* NfxThreadSafeFunction::DupString(const wchar_t* text)
{
    return text ? DuplicateText(text) : nullptr;
}

namespace norvane {

void ShrinkInPlace(void* block, unsigned size)
{
    HeapReAlloc(LibraryHeap(), HEAP_REALLOC_IN_PLACE_ONLY, block, size);
}

wchar_t* DuplicateText(std::wstring_view text)
{
    wchar_t* const copy = AllocateArray<wchar_t>(text.size() + 1ull);
    if (copy)
        copy[text.copy(copy, text.size())] = L'\0';
    return copy;
}

bool HandOut(std::wstring_view text, wchar_t** out)
{
    if (!out)
        return false;
    *out = DuplicateText(text);
    return *out != nullptr;
}

} // namespace norvane
