#include "text/text_buffer.h"

#include <utility>

namespace norvane {

bool TextBuffer::Reallocate(std::wstring_view text, unsigned long long capacity)
{
    HeapArray<wchar_t> buffer(AllocateArray<wchar_t>(capacity));
    if (!buffer)
        return false;

    m_pText.swap(buffer);
    m_nCapacity = static_cast<unsigned>(capacity);
    m_nLength = 0;
    AppendInPlace(text);
    return true;
}

void TextBuffer::GrowAndAppend(std::wstring_view text)
{
    const unsigned long long length = static_cast<unsigned long long>(m_nLength) + text.size();
    unsigned long long capacity = m_nCapacity;
    while (capacity <= length)
        capacity *= 2;

    TextBuffer grown;
    if (!grown.Reallocate(View(), capacity))
        return;
    grown.AppendInPlace(text);
    *this = std::move(grown);
}

} // namespace norvane
