#include "formats/packed_string.h"

#include "base/slab.h"
#include "formats/json_scalars.h"
#include "text/text_tools.h"

#include <optional>
#include <utility>

namespace norvane {
namespace {

/// The text of `quoted` in a block of its own; nothing when memory runs out.
std::optional<NString> Decoded(const char* quoted, size_t units)
{
    wchar_t* room = nullptr;
    NString text = CompactString(units, &room, nullptr);
    if (!room)
        return std::nullopt;
    WriteJsonString(quoted, room);
    return text;
}

} // namespace

PackedString::PackedString(const char* quoted, size_t units)
    : NJsonStringValue(NString()), m_pQuoted(quoted), m_nUnits(units)
{}

PackedString::~PackedString()
{
    FreePiece(const_cast<char*>(m_pQuoted));
}

bool PackedString::GetAsString(NString* out) const
{
    if (!m_pQuoted)
        return NJsonStringValue::GetAsString(out);
    if (!out)
        return true;
    std::optional<NString> text = Decoded(m_pQuoted, m_nUnits);
    if (!text)
        return false;
    *out = std::move(*text);
    return true;
}

NIJsonValue* PackedString::DeepCopy() const
{
    if (!m_pQuoted)
        return NJsonStringValue::DeepCopy();
    const std::optional<NString> text = Decoded(m_pQuoted, m_nUnits);
    return text ? CreateNJsonStringValue(*text) : nullptr;
}

void PackedString::Unpack() noexcept
{
    if (!m_pQuoted)
        return;
    std::optional<NString> text = Decoded(m_pQuoted, m_nUnits);
    if (!text)
        return;
    m_strValue = std::move(*text);
    FreePiece(const_cast<char*>(std::exchange(m_pQuoted, nullptr)));
}

const PackedString* PackedString::Packed(const NIJsonValue& value)
{
    const auto* const packed = dynamic_cast<const PackedString*>(&value);
    return packed && packed->m_pQuoted ? packed : nullptr;
}

bool PackedString::HasText(const NJsonStringValue& string, std::wstring_view text)
{
    const PackedString* const packed = Packed(string);
    if (!packed)
        return View(string.m_strValue) == text;
    return packed->m_nUnits == text.size() && JsonStringIs(packed->m_pQuoted, text);
}

bool PackedString::HaveEqualTexts(const NJsonStringValue& left, const NJsonStringValue& right)
{
    const PackedString* const packedLeft = Packed(left);
    const PackedString* const packedRight = Packed(right);
    if (packedLeft && packedRight) {
        return packedLeft->m_nUnits == packedRight->m_nUnits &&
               JsonStringsEqual(packedLeft->m_pQuoted, packedRight->m_pQuoted);
    }
    return packedLeft ? HasText(left, View(right.m_strValue)) : HasText(right, View(left.m_strValue));
}

} // namespace norvane
