#pragma once

#include <norvane/formats/xml_element.h>

/// Reads and writes the product's own simple XML files, in UTF-8. The reader takes any text: it does not compare end
/// tags, knows only "&lt;", "&gt;" and "&amp;", and drops declarations and comments. Belongs to one thread at a time.
class NORVANE_API NXmlDocument : public NObject {
public:
    NXmlDocument();
    NXmlDocument(const NXmlDocument&) = delete;
    NXmlDocument& operator=(const NXmlDocument&) = delete;
    /// Also brings the text-file cache's own file up to date.
    ~NXmlDocument() override;

    /// Never null.
    NXmlElement* GetRootElement();

    /// Replaces the contents. 1, or 0 and an empty document when memory runs out.
    int Parse(const wchar_t* text);

    /// Parses the file, through the text-file cache if the host wants that. 0 when it is empty or cannot be read.
    int Load(const wchar_t* path);

    /// 1, or 0 with the file's old content in place.
    int Store(const wchar_t* path);

    /// Empty when memory runs out.
    NString Generate();

    void DeleteContents();

    /// A new last child of `parent`, which owns it; null without a parent or without memory.
    NXmlElement* AddElement(NXmlElement* parent, const wchar_t* name, const wchar_t* value, const wchar_t* attributes);

    /// These four walk the children of `parent` with the one cursor that it carries, and answer null at the end. Names
    /// match when they differ only in the case of A to Z.
    NXmlElement* GetFirstChildElement(NXmlElement* parent);
    NXmlElement* GetNextSiblingElement(NXmlElement* parent);
    NXmlElement* FindElement(NXmlElement* parent, const wchar_t* name);
    NXmlElement* FindNextElement(NXmlElement* parent);

    /// `text` without its outer white space, for the caller to free with NfxFree(); null when nothing remains.
    static void Trim(const wchar_t* text, wchar_t** out);

    /// Hands out `text` with the first `search` at or after `start` replaced. When there is none, hands out the text
    /// from `start` on and answers false. The caller frees it with NfxFree().
    static bool Replace(const wchar_t* text, wchar_t** out, const wchar_t* search, const wchar_t* replacement,
                        int start);

protected:
    /// Appends what stands inside `tag` to `out`. 0 for a start tag, 1 for an end tag, 2 for an empty element, -1 for
    /// anything else.
    int ValidateTag(NString& tag, NString& out);

    /// Appends the element with all that it holds. 1, or 0 when memory runs out.
    int CreateTag(NXmlElement* element, NString& out);

    int ReadUncachedFile(const wchar_t* path, NString& out);

    /// CreateTag() indents its element by one more than this.
    int m_nDepth = -1;
    NString m_strSource;
    NXmlElement m_oRoot;
    /// Where parsing attaches the next element.
    NXmlElement* m_pCurrent = &m_oRoot;
};
