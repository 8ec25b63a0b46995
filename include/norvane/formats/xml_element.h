#pragma once

#include <norvane/base/object.h>
#include <norvane/text/string.h>

#include <vector>

/// One element of an NXmlDocument. It owns its children.
class NORVANE_API NXmlElement : public NObject {
public:
    struct Attribute {
        NString name;
        NString value;
    };

    NXmlElement();
    NXmlElement(const NXmlElement&) = delete;
    NXmlElement& operator=(const NXmlElement&) = delete;
    ~NXmlElement() override;

    /// The value of the first attribute written as name="value", ignoring the case of A to Z; empty when there is none.
    /// The attribute text is split at the first call, and later changes to it are not seen.
    NString GetValue(NString attributeName);

    /// As NXmlDocument::Trim().
    static void Trim(const wchar_t* text, wchar_t** out);

    NString m_strName;
    /// All attributes of the start tag, as one text.
    NString m_strAttributes;
    NString m_strValue;
    /// In document order. Whoever changes the list keeps the count in step, and deletes what they take out.
    std::vector<NXmlElement*> m_vecChildren;
    unsigned m_nChildCount = 0;
    /// Set by parsing only; null for the root.
    NXmlElement* m_pParent = nullptr;
    /// The index of the next child that the document hands out.
    unsigned m_nCursor = 0;
    NString m_strSearchName;
    std::vector<Attribute> m_vecAttributes;
};
