#pragma once

#include <norvane/formats/json_value.h>

#include <string_view>

namespace norvane {

/// A string that the reader keeps as its quoted bytes in the document: read from a file, a text takes no more room
/// than in UTF-16, and most take half. It is decoded for whoever asks for it, and stands alone once it leaves its tree.
class PackedString : public NJsonStringValue {
public:
    /// `quoted` is a well-formed string of UTF-8 with its quotes, terminated, in a piece of a slab that this owns; its
    /// text has `units` code units.
    PackedString(const char* quoted, size_t units);
    PackedString(const PackedString&) = delete;
    PackedString& operator=(const PackedString&) = delete;
    ~PackedString() override;

    bool GetAsString(NString* out) const override;
    NIJsonValue* DeepCopy() const override;

    /// Decodes the text into a block of its own, for a value that leaves its tree, and gives the piece back. Where
    /// memory runs out, it stays as it is.
    void Unpack() noexcept;

    /// Null for a string that is decoded.
    static const PackedString* Packed(const NIJsonValue& value);

    /// Whether the strings have that text, packed or not. They take no copy, so that the answer holds also where memory
    /// runs out.
    static bool HasText(const NJsonStringValue& string, std::wstring_view text);
    static bool HaveEqualTexts(const NJsonStringValue& left, const NJsonStringValue& right);

private:
    /// Null once decoded.
    const char* m_pQuoted;
    size_t m_nUnits;
};

} // namespace norvane
