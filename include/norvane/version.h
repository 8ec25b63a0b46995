#pragma once

// The library's version, major.minor.patch. The CMake package takes its version from these lines, so that
// find_package(NorvaneLib 1.0) finds a library of this header.
#define NORVANE_VERSION_MAJOR 1
#define NORVANE_VERSION_MINOR 0
#define NORVANE_VERSION_PATCH 1

/// The version as one number, which NfxGetLibVersion() answers: major * 100 + minor * 10 + patch, so 101 for 1.0.1.
/// Minor and patch have one digit each. A host compares it with this macro to learn whether the library that it has
/// loaded is older than the headers that it was built with.
#define NORVANE_VERSION (NORVANE_VERSION_MAJOR * 100 + NORVANE_VERSION_MINOR * 10 + NORVANE_VERSION_PATCH)
