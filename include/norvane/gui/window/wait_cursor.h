#pragma once

#include <norvane/base/object.h>

/// Shows the wait cursor while it lives, and then the cursor that was shown before.
class NORVANE_API NWaitCursor : public NObject {
public:
    NWaitCursor();
    NWaitCursor(const NWaitCursor&) = default;
    NWaitCursor& operator=(const NWaitCursor&) = default;
    ~NWaitCursor() override;

private:
    HCURSOR m_hPrevious;
};
