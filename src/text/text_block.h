#pragma once

#include <norvane/text/text_buffer.h>

#include <memory>

namespace norvane {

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

/// The character as a text that a string is made of; the terminator is the empty one.
inline std::wstring_view TextOf(const wchar_t& character)
{
    return {&character, character ? 1u : 0u};
}

} // namespace norvane
