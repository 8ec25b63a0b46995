#include <norvane/os/global.h>

#include <utility>

NGlobal::NGlobal() = default;

NGlobal::~NGlobal()
{
    Free();
}

HGLOBAL NGlobal::Alloc(unsigned long bytes, unsigned flags)
{
    Attach(GlobalAlloc(flags, bytes));
    return Record(m_hBlock, flags);
}

HGLOBAL NGlobal::AllocMoveableHandle(unsigned long bytes)
{
    return Alloc(bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
}

void* NGlobal::AllocFixedPtr(unsigned long bytes)
{
    return Alloc(bytes, GMEM_FIXED | GMEM_ZEROINIT);
}

HGLOBAL NGlobal::ReAlloc(unsigned long bytes, unsigned flags)
{
    const HGLOBAL block = m_hBlock ? GlobalReAlloc(m_hBlock, bytes, flags) : nullptr;
    if (!block)
        return nullptr;

    // Even a locked block can move.
    if (m_bLocked) {
        m_pLocked = GlobalLock(block);
        GlobalUnlock(block);
    }
    return Record(block, flags);
}

HGLOBAL NGlobal::ReAlloc(unsigned long bytes)
{
    return ReAlloc(bytes, m_nFlags);
}

HGLOBAL NGlobal::Free()
{
    if (!m_hBlock)
        return nullptr;

    Unlock();
    const HGLOBAL result = GlobalFree(m_hBlock);
    Record(nullptr, 0);
    return result;
}

void* NGlobal::Lock()
{
    if (!m_hBlock)
        return nullptr;

    if (!m_bLocked) {
        m_pLocked = GlobalLock(m_hBlock);
        m_bLocked = m_pLocked != nullptr;
    }
    return m_pLocked;
}

bool NGlobal::Unlock()
{
    if (!m_hBlock || !m_bLocked)
        return true;

    m_bLocked = false;
    m_pLocked = nullptr;
    return GlobalUnlock(m_hBlock);
}

bool NGlobal::IsLocked() const
{
    return m_bLocked;
}

unsigned long NGlobal::GetAllocBytes() const
{
    return m_nBytes;
}

unsigned NGlobal::GetAllocFlags() const
{
    return m_nFlags;
}

NGlobal::operator void*() const
{
    return m_hBlock;
}

void NGlobal::Attach(HGLOBAL block)
{
    if (block && block == m_hBlock)
        return;

    Free();
    m_hBlock = block;

    // A lock that outlived Detach() belongs to the block that was given away.
    m_bLocked = false;
    m_pLocked = nullptr;
}

HGLOBAL NGlobal::Detach()
{
    return std::exchange(m_hBlock, nullptr);
}

HGLOBAL NGlobal::Record(HGLOBAL block, unsigned flags)
{
    m_hBlock = block;
    m_nBytes = block ? GlobalSize(block) : 0;
    m_nFlags = block ? flags : 0;
    return block;
}
