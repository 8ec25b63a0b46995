#pragma once

#include <norvane/base/memory.h>

#include <string_view>

namespace norvane {

/// The growing, terminated text inside NString and SlowString. It stands here only so that appending a character to
/// an NString needs no call into the DLL.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer() { Free(m_pText); }

    /// Starts over with `text` in a buffer of `capacity` characters. False and unchanged without memory.
    bool Reallocate(std::wstring_view text, unsigned long long capacity);

    /// Starts with a text of `length` characters, which the caller writes at once where the answer points: in the room
    /// that lies right after this buffer, in the heap block of its owner, whose last member it must be. The room goes
    /// with that block: a text that outgrows it moves out.
    wchar_t* UseRoomAfter(unsigned length);

    /// `text` may lie in this buffer. Changes nothing without memory.
    void Append(std::wstring_view text)
    {
        if (!AppendInPlace(text))
            GrowAndAppend(text);
    }

    /// False and unchanged when the buffer would have to grow.
    bool AppendInPlace(std::wstring_view text)
    {
        if (text.size() >= m_nCapacity - m_nLength)
            return false;
        wchar_t* const end = m_pText + m_nLength;
        memcpy(end, text.data(), text.size() * sizeof(wchar_t));
        end[text.size()] = L'\0';
        m_nLength += text.size();
        return true;
    }

    std::wstring_view View() const { return {m_pText, m_nLength}; }

private:
    void GrowAndAppend(std::wstring_view text);

    wchar_t* RoomAfter() { return reinterpret_cast<wchar_t*>(this + 1); }

    /// A buffer of its own never starts right after this one: the heap puts a header before each block.
    void Free(wchar_t* text)
    {
        if (text != RoomAfter())
            NfxFree(text);
    }

    unsigned m_nCapacity = 0;
    unsigned m_nLength = 0;
    wchar_t* m_pText = nullptr;
};

} // namespace norvane
