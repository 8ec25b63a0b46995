#pragma once

#include <norvane/base/memory.h>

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
    NString& operator+=(wchar_t character);

    /// Exact: letter case counts.
    bool operator==(const wchar_t* text) const;

    unsigned GetLength() const;
    bool IsEmpty() const;

    /// Never null. Valid until the string is changed or destroyed.
    const wchar_t* c_str() const;

private:
    struct Block;

    void Append(const wchar_t* text, unsigned length);
    void Hold(Block* block);

    Block* m_pBlock = nullptr;
};
