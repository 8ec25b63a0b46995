#include <norvane/text/slow_string.h>

#include "base/lock.h"
#include "text/text_block.h"
#include "text/text_tools.h"

#include <utility>

using namespace norvane;

namespace NfxThreadSafe {

struct SlowString::Block : NHeapObject {
    TextBuffer text;

    static void Assign(Block*& block, std::wstring_view text)
    {
        delete std::exchange(block, NewTextBlock<Block>(text));
    }

    static void Append(Block*& block, std::wstring_view text)
    {
        if (block)
            block->text.Append(text);
        else
            Assign(block, text);
    }
};

SlowString::SlowString() : SlowString(L"") {}

SlowString::SlowString(wchar_t character) : m_pBlock(NewTextBlock<Block>(TextOf(character)))
{
    InitializeCriticalSection(&m_csLock);
}

SlowString::SlowString(const wchar_t* text) : m_pBlock(NewTextBlock<Block>(View(text)))
{
    InitializeCriticalSection(&m_csLock);
}

SlowString::SlowString(const SlowString& other)
{
    InitializeCriticalSection(&m_csLock);
    CopyFrom(other);
}

SlowString::~SlowString()
{
    {
        const ScopedLock lock(m_csLock);
        delete m_pBlock;
    }
    DeleteCriticalSection(&m_csLock);
}

SlowString& SlowString::operator=(const SlowString& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

SlowString& SlowString::operator=(const wchar_t* text)
{
    const ScopedLock lock(m_csLock);
    Block::Assign(m_pBlock, View(text));
    return *this;
}

SlowString& SlowString::operator=(wchar_t character)
{
    const ScopedLock lock(m_csLock);
    Block::Assign(m_pBlock, TextOf(character));
    return *this;
}

SlowString& SlowString::operator+=(const SlowString& other)
{
    const ScopedLock lock(m_csLock);
    Block::Append(m_pBlock, TextOf(other.m_pBlock));
    return *this;
}

SlowString& SlowString::operator+=(const wchar_t* text)
{
    const ScopedLock lock(m_csLock);
    Block::Append(m_pBlock, View(text));
    return *this;
}

SlowString& SlowString::operator+=(wchar_t character)
{
    const ScopedLock lock(m_csLock);
    Block::Append(m_pBlock, {&character, 1});
    return *this;
}

bool SlowString::operator==(const wchar_t* text) const
{
    const ScopedLock lock(m_csLock);
    return TextOf(m_pBlock) == View(text);
}

unsigned SlowString::GetLength() const
{
    return TextOf(m_pBlock).size();
}

bool SlowString::IsEmpty() const
{
    return GetLength() == 0;
}

const wchar_t* SlowString::c_str() const
{
    return TextOf(m_pBlock).data();
}

SlowString SlowString::CopyFromBstr(wchar_t* text)
{
    return SlowString(text);
}

void SlowString::CopyFrom(const SlowString& other)
{
    const ScopedLock lock(m_csLock);
    Block::Assign(m_pBlock, TextOf(other.m_pBlock));
}

} // namespace NfxThreadSafe
