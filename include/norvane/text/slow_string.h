#pragma once

#include <norvane/base/memory.h>

namespace NfxThreadSafe {

/// NString's twin for a text that several threads change: it shares nothing with its copies, and takes a lock of its
/// own in every member but GetLength(), IsEmpty() and c_str(). The other string of a copy or an append is read
/// without its lock.
class NORVANE_API SlowString : public NHeapObject {
public:
    SlowString();
    SlowString(wchar_t character);
    SlowString(const wchar_t* text);
    SlowString(const SlowString& other);
    ~SlowString();

    SlowString& operator=(const SlowString& other);
    SlowString& operator=(const wchar_t* text);
    SlowString& operator=(wchar_t character);

    SlowString& operator+=(const SlowString& other);
    SlowString& operator+=(const wchar_t* text);
    /// Appends the zero character too, as lists of texts are built: c_str() then ends at the first zero, and
    /// GetLength() counts them all.
    SlowString& operator+=(wchar_t character);

    bool operator==(const wchar_t* text) const;

    unsigned GetLength() const;
    bool IsEmpty() const;

    /// Never null. Valid until any thread changes the string.
    const wchar_t* c_str() const;

    /// The text up to its first zero, whatever length the automation string records.
    static SlowString CopyFromBstr(wchar_t* text);

private:
    struct Block;

    void CopyFrom(const SlowString& other);

    Block* m_pBlock = nullptr;
    mutable CRITICAL_SECTION m_csLock;
};

} // namespace NfxThreadSafe
