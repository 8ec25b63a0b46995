#pragma once

#include <norvane/text/text_buffer.h>

class NString;

namespace norvane {
class SlabWriter;

/// For the library's own use: a string of `length` characters, which the caller writes at once where `text` points. Its
/// text lies in the heap block of its count, which takes one heap call where NString(text) takes two, or in a piece of
/// `slabs`, which mostly takes none. Empty, with `text` null, when memory runs out. Appending copies it.
NString CompactString(size_t length, wchar_t** text, SlabWriter* slabs);

/// `text`, zeros included, in a heap block of its own. Empty when memory runs out.
NString CopyOf(std::wstring_view text);

/// `text` for a caller to keep: it shares its block, unless that is a piece of a slab, which it would keep alive with
/// all the other pieces; then it has a block of its own. Empty when memory runs out.
NString StandAlone(const NString& text);
} // namespace norvane

/// A wide string whose copies share their text until one of them changes. The sharing is not locked: a string and
/// all its copies belong to one thread. Hand another thread a string made anew from c_str().
///
/// A null text counts as the empty one. When memory runs out, a string that was being made or assigned is empty, and
/// one that was being appended to is unchanged.
class NORVANE_API NString : public NHeapObject {
public:
    NString();
    NString(wchar_t character);
    NString(const wchar_t* text);
    NString(const NString& other);
    ~NString();

    NString& operator=(const NString& other);
    NString& operator=(const wchar_t* text);
    NString& operator=(wchar_t character);

    NString& operator+=(const NString& other);
    NString& operator+=(const wchar_t* text);

    /// Appends the zero character too, as lists of texts are built: c_str() then ends at the first zero, and
    /// GetLength() counts them all.
    NString& operator+=(wchar_t character)
    {
        const bool unshared = m_pBlock && m_pBlock->references == 1;
        if (!(unshared && m_pBlock->text.AppendInPlace({&character, 1})))
            Append(&character, 1);
        return *this;
    }

    /// Exact: letter case counts.
    bool operator==(const wchar_t* text) const;

    unsigned GetLength() const;
    bool IsEmpty() const;

    /// Never null. Valid until the string is changed or destroyed.
    const wchar_t* c_str() const;

private:
    struct Block : NHeapObject {
        unsigned references = 1;
        norvane::TextBuffer text;
    };

    /// Marks the count of a block that is a piece of a slab. Such a block seems shared, so that appending copies it.
    static constexpr unsigned kInSlab = 0x80000000u;

    friend NString norvane::CompactString(size_t length, wchar_t** text, norvane::SlabWriter* slabs);
    friend NString norvane::StandAlone(const NString& text);

    void Append(const wchar_t* text, unsigned length);
    void Hold(Block* block);

    Block* m_pBlock = nullptr;
};
