#pragma once

#include <norvane/base/memory.h>

#include <string>
#include <vector>

/// An INI file held in memory, with its comments, its order and its duplicates. Names are stored without their outer
/// spaces and tabs, and looked up as they are given; they match when they differ only in the case of A to Z, and a
/// lookup finds the first. The keys before the first header are in the section "". A copy is independent.
///
/// The file is UTF-8, UTF-16 after its byte-order mark, or in the system's ANSI code page (see Flush()). A byte that
/// makes no character of its file's encoding reads as the code unit U+DC00 plus the byte, and is written back as that
/// byte, so that a save leaves as they were all the bytes of what it does not change; only a character that the code
/// page has in two forms is written in the one that the code page writes.
///
/// Several threads may read one document; to change it, a thread needs it for itself. The `file` arguments of the
/// readers and writers are not used.
class NORVANE_API NIniProfile : public NHeapObject {
public:
    NIniProfile();
    NIniProfile(const NIniProfile& other);
    NIniProfile& operator=(const NIniProfile& other);
    /// Also brings the text-file cache's own file up to date.
    ~NIniProfile();

    /// Replaces the document by the file, through the text-file cache if the host wants that. 1, or 0 and an empty
    /// document when the file cannot be read or holds nothing.
    int Initialize(const wchar_t* file, int unused);

    /// Copies the value without its outer blanks and quotes, or else `fallback`, cut to fit `size` characters with the
    /// terminator. Answers the length copied.
    long GetString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* buffer, long size,
                   const wchar_t* file) const;
    int GetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) const;

    /// Stores the value between quotes; a null key empties the section. 1, or 0 for a section or key name with a space
    /// or tab at either end, which would be stored as another name, for a key that is empty or holds '=', and for a
    /// name or value that holds a line break. A key that begins with '#' or '[' is written after a space, and reads
    /// back.
    int WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file);
    int WriteInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file);

    /// Writes the document through to the disk under a new name beside `file`, and puts that in its place in one step,
    /// in the encoding that the file has: at every instant `file` holds its old content or the new one, whole, and 1
    /// means that the new one is this document's. A new file is UTF-8. UTF-8 has a byte-order mark only where its stray
    /// bytes would have it read in the code page without one. A file in the ANSI code page that cannot hold the
    /// document becomes UTF-16 after its byte-order mark, which the Windows profile functions read too; unless it holds
    /// bytes that make no character of the code page, which UTF-16 cannot keep. 0 with the old content in place.
    int Flush(const wchar_t* file) const;

    void Free();

    /// Makes this document read from the disk. Its next Initialize() ends the saving of the cache in this process.
    void IgnoreCache();

protected:
    struct _KEY {
        /// A comment's whole line; empty once the key is deleted.
        std::wstring name;
        unsigned hash = 0;
        std::wstring value;
        bool isComment = false;
    };

    struct _SECTION {
        std::wstring name;
        unsigned hash = 0;
        std::vector<_KEY> keys;
    };

    /// Removes the outer spaces and tabs, in place.
    static void Trim(wchar_t* text);
    static unsigned str2hash(const wchar_t* name);
    /// Answers where the terminator went.
    static wchar_t* StrCpyW(wchar_t* target, const wchar_t* source);

    static bool ReadUncachedFile(const wchar_t* file, std::wstring& text);
    static bool WriteUtf8File(const wchar_t* file, const std::wstring& text);

    /// Names are trimmed and cut to 255 characters. False for an empty name, and when memory runs out.
    bool AddSection(const wchar_t* name);
    static bool AddKey(_SECTION& section, const wchar_t* name, const wchar_t* value, bool isComment);

    /// An index, or -1.
    int FindSection(const wchar_t* name) const;
    static int FindKey(const _SECTION& section, const wchar_t* name);

    /// Stores `value` as it is. A null value deletes the key, a null key all keys of the section.
    int WriteData(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file);

private:
    const _KEY* Find(const wchar_t* section, const wchar_t* key) const;
    bool Parse(std::wstring& text);
    bool ParseLine(wchar_t* line, size_t length);

    /// The first one has no name, and holds the lines before the first header.
    std::vector<_SECTION> m_vecSections;
    bool m_bIgnoreCache = false;
};
