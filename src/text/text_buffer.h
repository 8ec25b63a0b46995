#pragma once

#include "base/heap.h"

#include <cstring>

namespace norvane {

/// The growing, terminated text behind NString and SlowString.
class TextBuffer {
public:
    /// Starts over with `text` in a buffer of `capacity` characters. False and unchanged without memory.
    bool Reallocate(std::wstring_view text, unsigned long long capacity);

    /// `text` may lie in this buffer. Changes nothing without memory.
    void Append(std::wstring_view text)
    {
        if (text.size() < m_nCapacity - m_nLength)
            AppendInPlace(text);
        else
            GrowAndAppend(text);
    }

    std::wstring_view View() const { return {m_pText.get(), m_nLength}; }

private:
    void AppendInPlace(std::wstring_view text)
    {
        wchar_t* const end = m_pText.get() + m_nLength;
        if (text.size() == 1)
            *end = text.front();
        else
            std::memcpy(end, text.data(), text.size() * sizeof(wchar_t));
        end[text.size()] = L'\0';
        m_nLength += text.size();
    }

    void GrowAndAppend(std::wstring_view text);

    unsigned m_nCapacity = 0;
    unsigned m_nLength = 0;
    HeapArray<wchar_t> m_pText;
};

/// A new block whose member `text` holds `text` and has room for `capacity` characters, or null.
template <class Block>
Block* NewTextBlock(std::wstring_view text, unsigned long long capacity)
{
    std::unique_ptr<Block> block(new Block);
    return block && block->text.Reallocate(text, capacity) ? block.release() : nullptr;
}

/// The same with no room to spare.
template <class Block>
Block* NewTextBlock(std::wstring_view text)
{
    return NewTextBlock<Block>(text, text.size() + 1ull);
}

/// A string without a block is empty.
template <class Block>
std::wstring_view TextOf(const Block* block)
{
    return block ? block->text.View() : L"";
}

/// The character as a text; the terminator is the empty one.
inline std::wstring_view TextOf(const wchar_t& character)
{
    return {&character, character ? 1u : 0u};
}

} // namespace norvane
