/*
 * Holds a tree of elements under a built-in root, fills it from text or a file, and writes it
 * back. Load() passes the file's text to Parse(), which empties the tree before ReadElements()
 * fills it; Store() writes what Generate() gets from CreateTag(). The position and search name of
 * a walk over children are kept in the parent, so one parent supports one walk at a time.
 */
#include <norvane/formats/xml_document.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "formats/checked_string.h"
#include "formats/file_cache.h"
#include "formats/xml_text.h"
#include "os/file.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

namespace {

// An unreadable file and an empty one both give false. Sharing for writing lets a file be read
// while another program has it open for writing.
bool ReadText(const wchar_t* path, std::wstring& text)
{
    text = Decode(ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE).value_or(""), CP_UTF8);
    return !text.empty();
}

} // namespace

NXmlDocument::NXmlDocument()
{
    NFileCache::Open();
}

NXmlDocument::~NXmlDocument()
{
    NFileCache::Save();
}

NXmlElement* NXmlDocument::GetRootElement()
{
    return &m_oRoot;
}

// Markup is not validated: "<a><b>" succeeds and leaves m_pCurrent at b, and an empty text gives
// an empty root. On failure the former contents are gone as well.
int NXmlDocument::Parse(const wchar_t* text)
{
    // Copied first, since the text may belong to an element of this document.
    const size_t length = View(text).size();
    m_strSource = text;
    DeleteContents();

    m_pCurrent = NoThrow([this] { return ReadElements(View(m_strSource), m_oRoot); });
    // A copy whose length differs from the input is not whole, so the tree read from it is
    // dropped.
    if (m_pCurrent && m_strSource.GetLength() == length)
        return 1;
    DeleteContents();
    return 0;
}

int NXmlDocument::Load(const wchar_t* path)
{
    return NoThrow([&] {
        std::wstring text;
        // When the read fails, Parse() is not reached and the present contents stay.
        return NFileCache::Read(path, ReadText, false, text) && Parse(text.c_str());
    });
}

int NXmlDocument::Store(const wchar_t* path)
{
    const NString text = Generate();
    // Generate() gives an empty text on failure, and the existing file is then left alone.
    if (text.IsEmpty() || View(path).empty())
        return 0;
    return NoThrow([&] { return ReplaceWholeFileInOneStep(path, Encode(View(text), CP_UTF8)); });
}

NString NXmlDocument::Generate()
{
    NString text(L"<?xml version=\"1.0\"?>\r\n");
    // CreateTag() writes one level below this, which puts the root at depth 0, without
    // indentation.
    m_nDepth = -1;
    return CreateTag(&m_oRoot, text) ? text : NString();
}

void NXmlDocument::DeleteContents()
{
    // Each child's destructor frees its own subtree. The list must be cleared afterwards, or the
    // root's destructor would delete the children again. Element pointers that callers still hold,
    // except the root's, end here.
    for (const NXmlElement* const child : m_oRoot.m_vecChildren)
        delete child;
    m_oRoot.m_vecChildren.clear();
    m_oRoot.m_vecAttributes.clear();
    m_oRoot.m_strName = m_oRoot.m_strAttributes = m_oRoot.m_strValue = m_oRoot.m_strSearchName = NString();
    m_oRoot.m_nChildCount = m_oRoot.m_nCursor = 0;
    m_oRoot.m_pParent = nullptr;
    m_pCurrent = &m_oRoot;
}

NXmlElement* NXmlDocument::AddElement(NXmlElement* parent, const wchar_t* name, const wchar_t* value,
                                      const wchar_t* attributes)
{
    if (!parent)
        return nullptr;
    return NoThrow([&] {
        // All strings are made before the child is appended, so that a failure here leaves no
        // half-filled element in the tree.
        const NString trimmedName = CheckedString(std::wstring(Trimmed(View(name), kXmlWhiteSpace)));
        const NString ownValue = CheckedString(value);
        const NString ownAttributes = CheckedString(attributes);
        NXmlElement& child = AppendChild(*parent);
        child.m_strName = trimmedName;
        child.m_strValue = ownValue;
        child.m_strAttributes = ownAttributes;
        return &child;
    });
}

NXmlElement* NXmlDocument::GetFirstChildElement(NXmlElement* parent)
{
    if (parent)
        parent->m_nCursor = 0;
    return GetNextSiblingElement(parent);
}

// The cursor is the index of the next child to hand out. With two children it goes from 0 to 2,
// and further calls return null until GetFirstChildElement() or FindElement() resets it.
NXmlElement* NXmlDocument::GetNextSiblingElement(NXmlElement* parent)
{
    if (!parent || parent->m_nCursor >= parent->m_vecChildren.size())
        return nullptr;
    return parent->m_vecChildren[parent->m_nCursor++];
}

NXmlElement* NXmlDocument::FindElement(NXmlElement* parent, const wchar_t* name)
{
    if (!parent)
        return nullptr;
    parent->m_strSearchName = name;
    parent->m_nCursor = 0;
    return FindNextElement(parent);
}

// Looks at direct children only, and goes on from the cursor with the name that FindElement()
// stored.
NXmlElement* NXmlDocument::FindNextElement(NXmlElement* parent)
{
    while (NXmlElement* const child = GetNextSiblingElement(parent)) {
        if (EqualsIgnoringCase(View(child->m_strName), View(parent->m_strSearchName)))
            return child;
    }
    return nullptr;
}

void NXmlDocument::Trim(const wchar_t* text, wchar_t** out)
{
    NXmlElement::Trim(text, out);
}

// Replaces the first occurrence at or after `start`: in "a-b-c" with "-", "+" and 2 the result is
// the whole text "a-b+c". Without a match, `out` gets only the text from `start` on: "abc" with
// "x" and 1 gives "bc". An empty search text does not match.
bool NXmlDocument::Replace(const wchar_t* text, wchar_t** out, const wchar_t* search, const wchar_t* replacement,
                           int start)
{
    const std::wstring_view whole = View(text);
    const size_t from = std::min<size_t>(std::max(start, 0), whole.size());
    const size_t found = View(search).empty() ? whole.npos : whole.find(search, from);
    if (found == whole.npos) {
        HandOut(whole.substr(from), out);
        return false;
    }

    if (out)
        *out = nullptr;
    return NoThrow(
        [&] { return HandOut(std::wstring(whole).replace(found, View(search).size(), View(replacement)), out); });
}

// The text inside the tag is added to what `out` already holds. `out` is assigned only after
// classification is complete.
int NXmlDocument::ValidateTag(NString& tag, NString& out)
{
    return static_cast<int>(NoThrow(TagKind::Other, [&] {
        std::wstring inner(View(out));
        const TagKind kind = ClassifyTag(View(tag), inner);
        out = CheckedString(inner);
        return kind;
    }));
}

int NXmlDocument::CreateTag(NXmlElement* element, NString& out)
{
    return element && NoThrow([&] {
               // Works on a copy, so that `out` does not end up with half an element when writing
               // fails.
               std::wstring text(View(out));
               WriteElement(*element, m_nDepth + 1, text);
               out = CheckedString(text);
               return true;
           });
}

int NXmlDocument::ReadUncachedFile(const wchar_t* path, NString& out)
{
    return NoThrow([&] {
        std::wstring text;
        const bool read = ReadText(path, text);
        // Assigned even when the read failed, which leaves `out` empty.
        out = CheckedString(text);
        return read;
    });
}
