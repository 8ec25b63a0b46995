/*
 * Implements one node of the XML tree, which owns its children. Attributes stay one raw text until
 * GetValue() first needs them; it then splits them into a list that later lookups reuse.
 */
#include <norvane/formats/xml_element.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "formats/checked_string.h"
#include "formats/xml_text.h"
#include "text/text_tools.h"

#include <utility>

using namespace norvane;

namespace {

// In id="1" b="x y" the name id ends at 2 and its value at the next quote; the rest starts after
// that quote. Only =" starts a value, so single quotes do not count. A value without a closing
// quote ends the list, and the pairs before it stay.
std::vector<NXmlElement::Attribute> SplitAttributes(std::wstring_view text)
{
    constexpr std::wstring_view kValueStart = L"=\"";

    std::vector<NXmlElement::Attribute> attributes;
    for (size_t nameEnd; (nameEnd = text.find(kValueStart)) != text.npos;) {
        const std::wstring name(Trimmed(text.substr(0, nameEnd), kXmlWhiteSpace));
        text.remove_prefix(nameEnd + kValueStart.size());

        const size_t valueEnd = text.find(L'"');
        if (valueEnd == text.npos)
            break;
        attributes.push_back({CheckedString(name), CheckedString(std::wstring(text.substr(0, valueEnd)))});
        text.remove_prefix(valueEnd + 1);
    }
    return attributes;
}

} // namespace

NXmlElement::NXmlElement() = default;

NXmlElement::~NXmlElement()
{
    // Leaves first, with the parent fields as the way back: recursion would overflow the stack of a deep document.
    NXmlElement* element = this;
    while (element != this || !m_vecChildren.empty()) {
        if (element->m_vecChildren.empty()) {
            // Steps up to the parent before the leaf is deleted, since its parent field dies with
            // it.
            delete std::exchange(element, element->m_pParent);
            continue;
        }
        NXmlElement* const child = element->m_vecChildren.back();
        // Taken off the list before the descent, so that nothing deletes it twice.
        element->m_vecChildren.pop_back();
        child->m_pParent = std::exchange(element, child);
    }
}

NString NXmlElement::GetValue(NString attributeName)
{
    // Once the list is filled, a changed m_strAttributes has no effect on lookups until the list
    // is cleared.
    if (m_vecAttributes.empty())
        m_vecAttributes = NoThrow([this] { return SplitAttributes(View(m_strAttributes)); });

    for (const auto& [name, value] : m_vecAttributes) {
        if (EqualsIgnoringCase(View(name), View(attributeName)))
            return value;
    }
    return {};
}

void NXmlElement::Trim(const wchar_t* text, wchar_t** out)
{
    // Text of nothing but white space yields null, not an empty string.
    const std::wstring_view trimmed = Trimmed(View(text), kXmlWhiteSpace);
    if (out)
        *out = trimmed.empty() ? nullptr : DuplicateText(trimmed);
}
