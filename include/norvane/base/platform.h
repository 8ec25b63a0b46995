#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

/// Marks what NorvaneLib.fx exports. Code that may be linked with the library's objects, and not only against the
/// DLL, is compiled with NORVANE_NO_DLLIMPORT.
#if defined(NORVANE_BUILDING_LIBRARY)
#define NORVANE_API __attribute__((dllexport))
#elif defined(NORVANE_NO_DLLIMPORT)
#define NORVANE_API
#else
#define NORVANE_API __attribute__((dllimport))
#endif
