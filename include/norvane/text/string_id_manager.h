#pragma once

#include <norvane/base/object.h>

/// Gives texts small numbers that hold throughout the process. All manager objects share one table, which lives as
/// long as any of them. Main thread only.
class NORVANE_API NStringIdManager : public NObject {
public:
    NStringIdManager();
    NStringIdManager(const NStringIdManager& other);
    NStringIdManager& operator=(const NStringIdManager& other) = default;
    ~NStringIdManager() override;

    /// Counted from 1, in the order in which texts are first seen; letter case counts. 0 for null, and when memory
    /// runs out.
    unsigned StringToId(const wchar_t* text);

    /// Valid while the table lives; null for an unknown number.
    const wchar_t* IdToString(unsigned id);
};

/// Null before NfxInit() and after NfxTerminate().
NORVANE_API NStringIdManager* NfxGetStringIdManager();
