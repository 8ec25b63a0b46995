// The compiler's thread library imports GetTickCount64(), which would keep the DLL from loading on Windows XP. Defining
// the import slot here removes the import. That library only measures timeouts with it.

#include <windows.h>

namespace {

ULONGLONG WINAPI TickCount()
{
    return GetTickCount();
}

} // namespace

ULONGLONG(WINAPI* s_fnTickCountImport)() asm("__imp__GetTickCount64@0") = TickCount;
