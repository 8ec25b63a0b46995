#include <norvane/text/text_buffer.h>

#include "base/heap.h"

#include <utility>

namespace norvane {

bool TextBuffer::Reallocate(std::wstring_view text, unsigned long long capacity)
{
    wchar_t* const buffer = AllocateArray<wchar_t>(capacity);
    if (!buffer)
        return false;

    wchar_t* const old = std::exchange(m_pText, buffer);
    m_nCapacity = static_cast<unsigned>(capacity);
    m_nLength = 0;
    const bool appended = AppendInPlace(text);
    Free(old);
    return appended;
}

wchar_t* TextBuffer::UseRoomAfter(unsigned length)
{
    Free(std::exchange(m_pText, RoomAfter()));
    m_nCapacity = length + 1;
    m_nLength = length;
    m_pText[length] = L'\0';
    return m_pText;
}

void TextBuffer::GrowAndAppend(std::wstring_view text)
{
    const unsigned long long length = static_cast<unsigned long long>(m_nLength) + text.size();
    unsigned long long capacity = m_nCapacity;
    while (capacity <= length)
        capacity *= 2;

    // The old buffer goes last, since `text` may lie in it.
    TextBuffer grown;
    if (!grown.Reallocate(View(), capacity))
        return;
    grown.AppendInPlace(text);
    std::swap(m_pText, grown.m_pText);
    m_nCapacity = grown.m_nCapacity;
    m_nLength = grown.m_nLength;
    if (grown.m_pText == RoomAfter())
        grown.m_pText = nullptr;
}

} // namespace norvane
