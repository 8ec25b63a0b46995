#include <norvane/formats/json_reader.h>

#include "base/no_throw.h"
#include "formats/checked_string.h"
#include "formats/json_access.h"
#include "formats/json_scalars.h"
#include "os/file.h"
#include "text/encoding.h"

#include <algorithm>
#include <utility>

using namespace norvane;

namespace {

using Token = NJsonReader::Token;

constexpr int kDeepestValue = 100;

constexpr struct {
    std::wstring_view spelling;
    Token::Type type;
} kFixedTokens[] = {
    {L",", Token::LIST_SEPARATOR}, {L":", Token::OBJECT_PAIR_SEPARATOR}, {L"{", Token::OBJECT_BEGIN},
    {L"}", Token::OBJECT_END},     {L"[", Token::ARRAY_BEGIN},           {L"]", Token::ARRAY_END},
    {L"true", Token::BOOL_TRUE},   {L"false", Token::BOOL_FALSE},        {L"null", Token::NULL_TOKEN},
};

/// An invalid token when `length` is 0.
Token MakeToken(Token::Type type, const wchar_t* begin, size_t length)
{
    return length == 0 ? Token() : Token{type, begin, static_cast<int>(length)};
}

std::wstring_view TextOf(const Token& token)
{
    return {token.begin, static_cast<size_t>(token.length)};
}

} // namespace

NJsonReader::NJsonReader() = default;

NJsonReader::NJsonReader(NJsonReader& other)
{
    *this = other;
}

NJsonReader& NJsonReader::operator=(NJsonReader& other)
{
    Replace(m_pRoot, UniqueJson(std::exchange(other.m_pRoot, nullptr)));
    m_pszCursor = other.m_pszCursor;
    m_nDepth = other.m_nDepth;
    return *this;
}

NJsonReader::~NJsonReader()
{
    Clear();
}

bool NJsonReader::Load(const wchar_t* path)
{
    return NoThrow([&] {
        const auto bytes = ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        return bytes && Parse(Decode(*bytes, CP_UTF8).c_str(), true);
    });
}

bool NJsonReader::Parse(const wchar_t* text, bool checkRoot)
{
    m_pszCursor = text ? text : L"";
    m_nDepth = 0;
    m_nDots = 0;
    UniqueJson root(ParseImpl(checkRoot));
    return root && Replace(m_pRoot, std::move(root));
}

NIJsonValue* NJsonReader::GetValue() const
{
    return m_pRoot;
}

void NJsonReader::Clear()
{
    delete std::exchange(m_pRoot, nullptr);
}

NIJsonValue* NJsonReader::ParseImpl(bool checkRoot)
{
    const Token token = ParseToken();
    const bool isContainer = token.type == Token::OBJECT_BEGIN || token.type == Token::ARRAY_BEGIN;
    if (m_nDepth >= kDeepestValue || (checkRoot && !isContainer))
        return nullptr;

    m_pszCursor += token.length;
    ++m_nDepth;
    NIJsonValue* const value = ParseValue(token);
    --m_nDepth;
    return value;
}

Token NJsonReader::ParseToken()
{
    TrimWhitespace();
    const wchar_t first = *m_pszCursor;
    if (first == L'"')
        return ParseStringToken();
    if (first == L'-' || (first >= L'0' && first <= L'9'))
        return ParseNumberToken();

    for (const auto& [spelling, type] : kFixedTokens) {
        if (first == spelling.front() && NextStringMatch(spelling.data()))
            return MakeToken(type, m_pszCursor, spelling.size());
    }
    return {first ? Token::INVALID_TOKEN : Token::END_OF_INPUT};
}

Token NJsonReader::ParseNumberToken()
{
    return MakeToken(Token::NUMBER, m_pszCursor, MeasureJsonNumber(m_pszCursor));
}

Token NJsonReader::ParseStringToken()
{
    return MakeToken(Token::STRING, m_pszCursor, *m_pszCursor == L'"' ? MeasureJsonString(m_pszCursor) : 0);
}

bool NJsonReader::NextStringMatch(const wchar_t* text)
{
    for (const wchar_t* next = m_pszCursor; text && *text;) {
        if (*text++ != *next++)
            return false;
    }
    return true;
}

void NJsonReader::TrimWhitespace()
{
    while (*m_pszCursor == L' ' || *m_pszCursor == L'\n' || *m_pszCursor == L'\r' || *m_pszCursor == L'\t')
        ++m_pszCursor;
}

NIJsonValue* NJsonReader::DecodeNumber(const Token& token)
{
    if (token.type != Token::NUMBER)
        return nullptr;
    if (const auto integer = DecodeJsonInteger(TextOf(token)))
        return NIJsonValue::CreateIntegerValue(*integer);
    const auto real = NoThrow([&] { return DecodeJsonReal(TextOf(token)); });
    return real ? NIJsonValue::CreateRealValue(*real) : nullptr;
}

NIJsonValue* NJsonReader::DecodeString(const Token& token)
{
    if (token.type != Token::STRING)
        return nullptr;
    return NoThrow([&] {
        return NIJsonValue::CreateNJsonStringValue(CheckedString(DecodeJsonString(TextOf(token), m_strDecoded)));
    });
}

/// The cursor is past `token`.
NIJsonValue* NJsonReader::ParseValue(const Token& token)
{
    switch (token.type) {
    case Token::NULL_TOKEN:
        return NIJsonValue::CreateNullValue();
    case Token::BOOL_TRUE:
    case Token::BOOL_FALSE:
        return NIJsonValue::CreateBooleanValue(token.type == Token::BOOL_TRUE);
    case Token::NUMBER:
        return DecodeNumber(token);
    case Token::STRING:
        return DecodeString(token);
    case Token::ARRAY_BEGIN:
        return ParseList<NJsonArrayValue>(L']', [this](auto& array) { return array.Add(ParseImpl(false)); });
    case Token::OBJECT_BEGIN:
        return ParseList<NJsonMapValue>(L'}', [this](auto& map) { return NoThrow([&] { return ParseMember(map); }); });
    default:
        return nullptr;
    }
}

bool NJsonReader::ParseMember(NJsonMapValue& map)
{
    const Token token = ParseToken();
    m_pszCursor += token.length;
    if (token.type != Token::STRING || !Take(L':'))
        return false;

    const std::wstring name = DecodeJsonString(TextOf(token), m_strDecoded);

    // Each dot makes a level of the tree, so they count against a limit together with those of the members around.
    const unsigned outerDots = std::exchange(m_nDots, m_nDots + std::ranges::count(name, L'.'));
    const bool stored = m_nDots <= NJsonMapValue::kMostDots && map.Set(name.c_str(), ParseImpl(false));
    m_nDots = outerDots;
    return stored;
}

/// Moves past the next token if it is `mark`.
bool NJsonReader::Take(wchar_t mark)
{
    TrimWhitespace();
    const bool found = *m_pszCursor == mark;
    m_pszCursor += found;
    return found;
}

template <class Container, class ParseItem>
NIJsonValue* NJsonReader::ParseList(wchar_t end, ParseItem parseItem)
{
    std::unique_ptr<Container> container(new Container);
    while (!Take(end)) {
        if (!container || !parseItem(*container))
            return nullptr;
        if (!Take(L','))
            return Take(end) ? container.release() : nullptr;
    }
    return container.release();
}
