#pragma once

#include <norvane/base/platform.h>

#include <string>

// Safe from any thread.

namespace norvane {

/// That version of Windows NT, or a later one.
bool IsNtAtLeast(unsigned major, unsigned minor);
bool IsVistaOrLater();

/// All that the name of a Windows edition depends on.
struct SystemFacts {
    OSVERSIONINFOEXW version{};
    WORD architecture = PROCESSOR_ARCHITECTURE_INTEL;
    /// A PRODUCT_ value, from Windows Vista on.
    DWORD product = PRODUCT_UNDEFINED;
    bool serverR2 = false;
};

std::wstring SystemName(const SystemFacts& facts);

} // namespace norvane
