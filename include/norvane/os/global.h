#pragma once

#include <norvane/base/object.h>

/// Owns one block of global memory, as the clipboard and drag and drop use it. Hand it over with Detach() and Attach().
class NORVANE_API NGlobal : public NObject {
public:
    NGlobal();
    NGlobal(const NGlobal&) = delete;
    NGlobal& operator=(const NGlobal&) = delete;
    ~NGlobal() override;

    /// These free the current block first, and answer null with the object empty on failure. The last two fill the
    /// block with zeros.
    HGLOBAL Alloc(unsigned long bytes, unsigned flags);
    HGLOBAL AllocMoveableHandle(unsigned long bytes);
    void* AllocFixedPtr(unsigned long bytes);

    /// Null on failure, and the block stays as it was. The block may move: ask Lock() for its address again.
    HGLOBAL ReAlloc(unsigned long bytes, unsigned flags);
    HGLOBAL ReAlloc(unsigned long bytes);

    /// Null on success.
    HGLOBAL Free();

    /// Locks once however often it is called. Null when empty.
    void* Lock();
    /// True when there was nothing to unlock; otherwise whether someone else still holds a lock.
    bool Unlock();
    bool IsLocked() const;

    /// Recorded by an allocation and 0 once the block is freed; Attach() does not read them from its block.
    unsigned long GetAllocBytes() const;
    unsigned GetAllocFlags() const;
    operator void*() const;

    /// Frees the current block first.
    void Attach(HGLOBAL block);
    /// A block that is locked stays so.
    HGLOBAL Detach();

private:
    HGLOBAL Record(HGLOBAL block, unsigned flags);

    HGLOBAL m_hBlock = nullptr;
    unsigned long m_nBytes = 0;
    unsigned m_nFlags = 0;
    bool m_bLocked = false;
    void* m_pLocked = nullptr;
};
