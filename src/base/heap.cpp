#include "base/heap.h"

#include "base/system_library.h"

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

using ShutdownQuery = BOOLEAN WINAPI();

/// Looked up once, as the library is loaded; null where this Windows cannot tell, and then only an exit from inside the
/// library's own work could leave a lock of it taken.
ShutdownQuery* const s_fnIsProcessEnding =
    FindEntry<ShutdownQuery>(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress");

} // namespace

void* NfxAlloc(unsigned size)
{
    return size > INT_MAX ? nullptr : HeapAlloc(LibraryHeap(), 0, size);
}

void NfxFree(void* block)
{
    // Once the process is ending, its memory goes with it; and a thread that the exit ended inside the heap may have
    // left it half changed.
    if (block && !IsProcessEnding())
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

bool IsProcessEnding()
{
    return s_fnIsProcessEnding && s_fnIsProcessEnding();
}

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
