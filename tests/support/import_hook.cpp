/*
 * Redirects the library's calls to system functions by overwriting their addresses in the import
 * table of its image. FindImportSlot() finds the entry and Exchange() swaps it, for ImportHook,
 * for HeapWatch, which is built from two hooks, and for the lasting check of freed blocks. Calls
 * that other modules make through their own tables are not affected. Each hook puts back what it
 * found, so hooks on one function must end in the reverse order of their making.
 */
#include "support/import_hook.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace support {
namespace {

/// The DLL; in a suite that has the library's objects linked in, and so exports them, the executable.
char* LibraryImage()
{
    const HMODULE executable = GetModuleHandleW(nullptr);
    const bool linkedIn = GetProcAddress(executable, "_Z8NfxAllocj");
    // GetModuleHandleW() does not load anything, so the answer is null while the DLL is not in the
    // process.
    return reinterpret_cast<char*>(linkedIn ? executable : GetModuleHandleW(L"NorvaneLib.fx"));
}

void** FindImportSlot(const std::string& name)
{
    char* const image = LibraryImage();
    const auto* const headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(image + imports); dll->Name; ++dll) {
        // Two parallel tables: this one keeps the names, while the loader has filled FirstThunk
        // with the addresses. The index of a name is therefore the index of its slot. Entries of
        // four bytes are those of a 32-bit image.
        const auto* const entries = reinterpret_cast<DWORD*>(image + dll->OriginalFirstThunk);
        for (int i = 0; entries[i]; ++i) {
            // An import by ordinal has no name to compare.
            if (!IMAGE_SNAP_BY_ORDINAL(entries[i]) && name == image + entries[i] + offsetof(IMAGE_IMPORT_BY_NAME, Name))
                return reinterpret_cast<void**>(image + dll->FirstThunk) + i;
        }
    }
    throw std::invalid_argument("The library does not import " + name);
}

void* Exchange(void** slot, void* function)
{
    DWORD protection = 0;
    // The page of the table may be read-only, where a plain write would fault.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* const old = std::exchange(*slot, function);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return old;
}

// The real functions. Where the library is linked into the executable, a direct call from here
// would go through the changed slot and come back to the replacement.
decltype(&HeapFree) s_fnHeapFree = nullptr;
decltype(&free) s_fnFree = nullptr;
HANDLE s_hRuntimeHeap = nullptr;

void Validate(HANDLE heap, void* block)
{
    // Null may be freed, but HeapValidate() would take it as a request to check the whole heap.
    if (block && !HeapValidate(heap, 0, block)) {
        std::fprintf(stderr, "The library damaged the heap block at %p\n", block);
        RaiseException(STATUS_HEAP_CORRUPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
}

BOOL WINAPI ValidatingHeapFree(HANDLE heap, DWORD flags, void* block)
{
    Validate(heap, block);
    return s_fnHeapFree(heap, flags, block);
}

void ValidatingFree(void* block)
{
    Validate(s_hRuntimeHeap, block);
    s_fnFree(block);
}

} // namespace

void ValidateBlocksWhenFreed()
{
    if (!LibraryImage())
        return;
    const auto runtimeHeap = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt"), "_get_heap_handle"));
    // Needed before free() is redirected, since ValidatingFree() gets no heap from its caller and
    // checks against this one.
    s_hRuntimeHeap = reinterpret_cast<HANDLE (*)()>(runtimeHeap)();
    s_fnHeapFree = reinterpret_cast<decltype(&HeapFree)>(
        Exchange(FindImportSlot("HeapFree"), reinterpret_cast<void*>(ValidatingHeapFree)));
    s_fnFree =
        reinterpret_cast<decltype(&free)>(Exchange(FindImportSlot("free"), reinterpret_cast<void*>(ValidatingFree)));
}

// The slot is found before it is exchanged because m_ppSlot is declared first.
ImportHook::ImportHook(const char* name, void* replacement)
    : m_ppSlot(FindImportSlot(name)), m_pOriginal(Exchange(m_ppSlot, replacement))
{}

ImportHook::~ImportHook()
{
    Exchange(m_ppSlot, m_pOriginal);
}

HeapWatch::HeapWatch()
{
    // The replacements are static and reach their counters through this pointer, so only one watch
    // may live at a time.
    s_pActive = this;
}

HeapWatch::~HeapWatch()
{
    s_pActive = nullptr;
}

void* WINAPI HeapWatch::Allocate(HANDLE heap, DWORD flags, SIZE_T size)
{
    // After RunOutAfter(2) two allocations succeed and the third gets null. Failed ones are not
    // counted.
    if (s_pActive->m_nLeft == 0)
        return nullptr;
    --s_pActive->m_nLeft;
    ++s_pActive->m_nAllocations;
    s_pActive->m_nLastSize = size;
    return HeapAlloc(heap, flags, size);
}

BOOL WINAPI HeapWatch::Free(HANDLE heap, DWORD flags, void* block)
{
    ++s_pActive->m_nFrees;
    return HeapFree(heap, flags, block);
}

std::vector<HANDLE> ProcessHeaps()
{
    // Room for eight heaps more, in case some are created between the two calls.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    heaps.resize(GetProcessHeaps(heaps.size(), heaps.data()));
    return heaps;
}

long long BusyHeapBytes(HANDLE heap)
{
    constexpr int kHeldFreeBlocks = 1024;
    std::vector<void*> blocks(kHeldFreeBlocks);
    // All are taken before the first is freed, so that they are 1024 different blocks.
    for (void*& block : blocks)
        block = HeapAlloc(heap, 0, 1);
    for (void* const block : blocks)
        HeapFree(heap, 0, block);
    long long bytes = 0;
    VisitBusyBlocks(heap, [&](const PROCESS_HEAP_ENTRY& entry) { bytes += entry.cbData + entry.cbOverhead; });
    return bytes;
}

} // namespace support
