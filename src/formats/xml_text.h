#pragma once

#include <norvane/formats/xml_element.h>

#include <string>
#include <string_view>

// Between XML text and elements. Nothing here recurses, so no nesting is too deep; all of it throws without memory.

namespace norvane {

inline constexpr std::wstring_view kXmlWhiteSpace = L" \t\r\n";

enum class TagKind { Other = -1, Start = 0, End = 1, EmptyElement = 2 };

/// Appends what stands between the angle brackets and slashes of `tag` to `inner`.
TagKind ClassifyTag(std::wstring_view tag, std::wstring& inner);

/// Fills the empty `root`, and answers the element that is still open at the end.
NXmlElement* ReadElements(std::wstring_view text, NXmlElement& root);

void WriteElement(const NXmlElement& element, size_t depth, std::wstring& out);

NXmlElement& AppendChild(NXmlElement& parent);

} // namespace norvane
