#include <norvane/text/string.h>

#include "base/heap.h"
#include "base/slab.h"
#include "text/text_block.h"
#include "text/text_tools.h"

#include <cstddef>
#include <new>
#include <utility>

using namespace norvane;

NString::NString() = default;

NString::NString(wchar_t character) : m_pBlock(NewTextBlock<Block>(TextOf(character))) {}

NString::NString(const wchar_t* text) : m_pBlock(NewTextBlock<Block>(View(text))) {}

NString::NString(const NString& other)
{
    *this = other;
}

NString::~NString()
{
    Hold(nullptr);
}

NString& NString::operator=(const NString& other)
{
    if (other.m_pBlock)
        ++other.m_pBlock->references;
    Hold(other.m_pBlock);
    return *this;
}

NString& NString::operator=(const wchar_t* text)
{
    return *this = NString(text);
}

NString& NString::operator=(wchar_t character)
{
    return *this = NString(character);
}

NString& NString::operator+=(const NString& other)
{
    Append(other.c_str(), other.GetLength());
    return *this;
}

NString& NString::operator+=(const wchar_t* text)
{
    if (text)
        Append(text, View(text).size());
    return *this;
}

bool NString::operator==(const wchar_t* text) const
{
    return TextOf(m_pBlock) == View(text);
}

unsigned NString::GetLength() const
{
    return TextOf(m_pBlock).size();
}

bool NString::IsEmpty() const
{
    return GetLength() == 0;
}

const wchar_t* NString::c_str() const
{
    return TextOf(m_pBlock).data();
}

void NString::Append(const wchar_t* text, unsigned length)
{
    if (m_pBlock && m_pBlock->references == 1) {
        m_pBlock->text.Append({text, length});
        return;
    }

    const unsigned long long total = static_cast<unsigned long long>(GetLength()) + length;
    if (Block* const own = NewTextBlock<Block>(TextOf(m_pBlock), 2 * total + 2)) {
        own->text.Append({text, length});
        Hold(own);
    }
}

/// Takes over one reference to `block`, and gives up the one held so far.
void NString::Hold(Block* block)
{
    Block* const old = std::exchange(m_pBlock, block);
    if (!old || (--old->references & ~kInSlab) != 0)
        return;
    if (old->references & kInSlab) {
        old->~Block();
        FreePiece(old);
    } else {
        delete old;
    }
}

namespace norvane {

NString CompactString(size_t length, wchar_t** text, SlabWriter* slabs)
{
    using Block = NString::Block;
    // The text's room is what follows the block's last member.
    static_assert(offsetof(Block, text) + sizeof(TextBuffer) == sizeof(Block));

    NString compact;
    *text = nullptr;
    const unsigned long long size = sizeof(Block) + (length + 1ull) * sizeof(wchar_t);
    if (length == 0 || size > UINT_MAX)
        return compact;
    // A long text would gain nothing from a slab.
    const bool inSlab = slabs && slabs->IsShared(size, alignof(Block));
    void* const room = inSlab ? slabs->Allocate(size, alignof(Block)) : NfxAlloc(static_cast<unsigned>(size));
    if (room) {
        compact.m_pBlock = new (room) Block;
        if (inSlab)
            compact.m_pBlock->references |= NString::kInSlab;
        *text = compact.m_pBlock->text.UseRoomAfter(static_cast<unsigned>(length));
    }
    return compact;
}

NString CopyOf(std::wstring_view text)
{
    wchar_t* room = nullptr;
    NString copy = CompactString(text.size(), &room, nullptr);
    if (room)
        text.copy(room, text.size());
    return copy;
}

NString StandAlone(const NString& text)
{
    const bool inSlab = text.m_pBlock && (text.m_pBlock->references & NString::kInSlab);
    return inSlab ? CopyOf(TextOf(text.m_pBlock)) : text;
}

} // namespace norvane
