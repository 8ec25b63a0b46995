#pragma once

#include <norvane/formats/json_array.h>
#include <norvane/formats/json_map.h>

/// Reads JSON text into a tree of values, at most 100 deep. It accepts trailing commas and the escapes \v and \xHH,
/// ignores what follows the root, limits integers to 32 bits, and takes member names as the paths of NJsonMapValue.
class NORVANE_API NJsonReader : public NHeapObject {
public:
    struct Token {
        enum Type : int {
            OBJECT_BEGIN,
            OBJECT_END,
            ARRAY_BEGIN,
            ARRAY_END,
            STRING,
            NUMBER,
            BOOL_TRUE,
            BOOL_FALSE,
            NULL_TOKEN,
            LIST_SEPARATOR,
            OBJECT_PAIR_SEPARATOR,
            END_OF_INPUT,
            INVALID_TOKEN,
        };

        Type type = INVALID_TOKEN;
        const wchar_t* begin = nullptr;
        int length = 0;
    };

    NJsonReader();
    /// Both take the tree away from `other`.
    NJsonReader(NJsonReader& other);
    NJsonReader& operator=(NJsonReader& other);
    ~NJsonReader();

    /// Parses a UTF-8 file, which must not have a byte-order mark, with the root check on.
    bool Load(const wchar_t* path);

    /// Replaces the tree; after a failure it is as it was. With `checkRoot`, only an array or an object will do.
    bool Parse(const wchar_t* text, bool checkRoot);

    /// The tree, which stays the reader's; null when there is none.
    NIJsonValue* GetValue() const;
    void Clear();

protected:
    /// The value at the cursor, for the caller to delete, with the cursor moved past it; null when there is none.
    NIJsonValue* ParseImpl(bool checkRoot);

    /// These leave the cursor on the token.
    Token ParseToken();
    Token ParseNumberToken();
    Token ParseStringToken();

    bool NextStringMatch(const wchar_t* text);
    void TrimWhitespace();

    /// A value for the caller to delete, or null.
    NIJsonValue* DecodeNumber(const Token& token);
    NIJsonValue* DecodeString(const Token& token);

    NIJsonValue* m_pRoot = nullptr;
    const wchar_t* m_pszCursor = L"";
    int m_nDepth = 0;

private:
    /// In the names of the members that the cursor is inside.
    unsigned m_nDots = 0;
};
