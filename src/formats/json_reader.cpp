#include <norvane/formats/json_reader.h>

#include "base/heap.h"
#include "formats/json_access.h"
#include "formats/json_builder.h"
#include "formats/json_scalars.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <type_traits>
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

/// A token of UTF-16 text or of UTF-8 bytes.
template <class Char>
struct TokenIn {
    Token::Type type = Token::INVALID_TOKEN;
    const Char* begin = nullptr;
    int length = 0;

    std::basic_string_view<Char> Text() const { return {begin, static_cast<size_t>(length)}; }
};

/// An invalid token when `length` is 0.
template <class Char>
TokenIn<Char> MakeToken(Token::Type type, const Char* begin, size_t length)
{
    return length == 0 ? TokenIn<Char>() : TokenIn<Char>{type, begin, static_cast<int>(length)};
}

Token Public(const TokenIn<wchar_t>& token)
{
    return {token.type, token.begin, token.length};
}

template <class Char>
void SkipWhitespace(const Char*& text)
{
    while (*text == ' ' || *text == '\n' || *text == '\r' || *text == '\t')
        ++text;
}

/// Whether the terminated `text` begins with `prefix`.
template <class Char>
bool StartsWith(const Char* text, std::wstring_view prefix)
{
    for (const wchar_t c : prefix) {
        if (*text++ != c)
            return false;
    }
    return true;
}

/// The token at `text` when it is not a string.
template <class Char>
TokenIn<Char> OtherToken(const Char* text)
{
    const Char first = *text;
    if (first == '-' || (first >= '0' && first <= '9'))
        return MakeToken(Token::NUMBER, text, MeasureJsonNumber(text));

    for (const auto& [spelling, type] : kFixedTokens) {
        if (first == spelling.front() && StartsWith(text, spelling))
            return MakeToken(type, text, spelling.size());
    }
    return {first ? Token::INVALID_TOKEN : Token::END_OF_INPUT};
}

/// The value of a number token, made by `make` from an int or a double; null when there is none.
template <class Char, class Make>
NIJsonValue* NumberValue(const TokenIn<Char>& token, Make make)
{
    if (token.type != Token::NUMBER)
        return nullptr;
    if (const auto integer = DecodeJsonInteger(token.Text()))
        return make(*integer);
    const auto real = DecodeJsonReal(token.Text());
    return real ? make(*real) : nullptr;
}

/// The grammar, over UTF-16 text or over UTF-8 bytes, which it takes as UTF-16 would have them. It stops at bytes that
/// are not UTF-8 inside a string: what becomes of them is for the system's decoding to say.
template <class Char>
class Parser {
public:
    Parser(const Char*& cursor, int& depth, unsigned& dots, JsonBuilder& builder)
        : m_pCursor(cursor), m_nDepth(depth), m_nDots(dots), m_oBuilder(builder)
    {}

    /// The value at the cursor, for the caller to delete, with the cursor moved past it; null when there is none.
    NIJsonValue* Value(bool checkRoot);

    bool MetOtherBytes() const { return m_bOtherBytes; }

private:
    /// A string goes into m_oString.
    TokenIn<Char> NextToken();
    /// The cursor is past `token`.
    NIJsonValue* ValueAfter(const TokenIn<Char>& token);
    NIJsonValue* Array();
    NIJsonValue* Object();
    bool Member(size_t first, std::unique_ptr<NJsonMapValue>& early);
    bool Take(Char mark);

    /// False when an item is not well-formed.
    template <class ParseItem>
    bool Items(Char end, ParseItem parseItem);

    const Char*& m_pCursor;
    int& m_nDepth;
    unsigned& m_nDots;
    JsonBuilder& m_oBuilder;
    /// The last string read, in m_strScratch.
    JsonString m_oString;
    PooledList<wchar_t> m_strScratch;
    bool m_bOtherBytes = false;
};

template <class Char>
NIJsonValue* Parser<Char>::Value(bool checkRoot)
{
    if constexpr (std::is_same_v<Char, char>) {
        SkipWhitespace(m_pCursor);
        if (*m_pCursor == '"' && !checkRoot && m_nDepth < kDeepestValue) {
            // A string that takes no more room as its bytes than in UTF-16, as most do, is kept so. Others are read
            // again below.
            const JsonStringSize size = SizeOfJsonString(m_pCursor);
            m_bOtherBytes = size.length == kNotUtf8;
            if (m_bOtherBytes)
                return nullptr;
            if (size.length > 0 && size.units > 0 && size.length - 2 <= 2 * size.units) {
                NIJsonValue* const value = m_oBuilder.Packed({m_pCursor, size.length}, size.units);
                m_pCursor += size.length;
                return value;
            }
        }
    }
    const TokenIn<Char> token = NextToken();
    const bool isContainer = token.type == Token::OBJECT_BEGIN || token.type == Token::ARRAY_BEGIN;
    if (m_nDepth >= kDeepestValue || (checkRoot && !isContainer))
        return nullptr;

    m_pCursor += token.length;
    ++m_nDepth;
    NIJsonValue* const value = ValueAfter(token);
    --m_nDepth;
    return value;
}

template <class Char>
TokenIn<Char> Parser<Char>::NextToken()
{
    SkipWhitespace(m_pCursor);
    if (*m_pCursor != '"')
        return OtherToken(m_pCursor);

    m_oString = ReadJsonString(m_pCursor, m_strScratch);
    if (m_oString.length == kNotUtf8) {
        m_bOtherBytes = true;
        return {};
    }
    return MakeToken(Token::STRING, m_pCursor, m_oString.length);
}

template <class Char>
NIJsonValue* Parser<Char>::ValueAfter(const TokenIn<Char>& token)
{
    switch (token.type) {
    case Token::NULL_TOKEN:
        return m_oBuilder.Null();
    case Token::BOOL_TRUE:
    case Token::BOOL_FALSE:
        return m_oBuilder.Fundamental(token.type == Token::BOOL_TRUE);
    case Token::NUMBER:
        return NumberValue(token, [this](auto number) { return m_oBuilder.Fundamental(number); });
    case Token::STRING:
        return m_oBuilder.String(m_oString.text);
    case Token::ARRAY_BEGIN:
        return Array();
    case Token::OBJECT_BEGIN:
        return Object();
    default:
        return nullptr;
    }
}

template <class Char>
NIJsonValue* Parser<Char>::Array()
{
    const size_t first = m_oBuilder.ItemCount();
    std::unique_ptr<NJsonArrayValue> early;
    if (Items(']', [&] { return m_oBuilder.AddItem(Value(false), first, early); }))
        return m_oBuilder.MakeArray(first, early);
    m_oBuilder.DropItems(first);
    return nullptr;
}

template <class Char>
NIJsonValue* Parser<Char>::Object()
{
    const size_t first = m_oBuilder.MemberCount();
    std::unique_ptr<NJsonMapValue> early;
    if (Items('}', [&] { return Member(first, early); }))
        return m_oBuilder.MakeMap(first, early);
    m_oBuilder.DropMembers(first);
    return nullptr;
}

template <class Char>
bool Parser<Char>::Member(size_t first, std::unique_ptr<NJsonMapValue>& early)
{
    const TokenIn<Char> token = NextToken();
    m_pCursor += token.length;
    if (token.type != Token::STRING || !Take(':'))
        return false;
    // A key is looked up as a terminated text, which a zero would end: a name leaves its escaped zeros out.
    if (m_oString.hasZero) {
        wchar_t* const begin = m_strScratch.begin();
        m_oString.text = {begin, static_cast<size_t>(std::remove(begin, begin + m_oString.text.size(), L'\0') - begin)};
    }
    const auto name = m_oBuilder.AddMember(m_oString.text);
    if (!name)
        return false;

    // Each dot makes a level of the tree, so they count against a limit together with those of the members around.
    const unsigned outerDots = std::exchange(m_nDots, m_nDots + std::ranges::count(*name, L'.'));
    const bool stored = m_nDots <= NJsonMapValue::kMostDots && m_oBuilder.SetMember(Value(false), first, early);
    m_nDots = outerDots;
    return stored;
}

/// Moves past the next token if it is `mark`.
template <class Char>
bool Parser<Char>::Take(Char mark)
{
    SkipWhitespace(m_pCursor);
    const bool found = *m_pCursor == mark;
    m_pCursor += found;
    return found;
}

template <class Char>
template <class ParseItem>
bool Parser<Char>::Items(Char end, ParseItem parseItem)
{
    while (!Take(end)) {
        if (!parseItem())
            return false;
        if (!Take(','))
            return Take(end);
    }
    return true;
}

/// The bytes of the file at `path` with a 0 after them, and their number in `size`; null when it cannot be read whole,
/// or is larger than the text of a document can be.
HeapArray<char> ReadTerminated(const wchar_t* path, size_t& size)
{
    const UniqueFile file = OpenForReading(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    const auto fileSize = file ? SizeOfFile(file.get()) : std::nullopt;
    if (!fileSize || *fileSize >= INT_MAX / sizeof(wchar_t))
        return nullptr;
    size = static_cast<size_t>(*fileSize);
    HeapArray<char> bytes(AllocateArray<char>(size + 1ull));
    if (!bytes || ReadBytes(file.get(), bytes.get(), size) != size)
        return nullptr;
    bytes[size] = '\0';
    return bytes;
}

/// The root of the text at `cursor`, for the caller to delete; null when there is none. The values of one text share
/// the builder's blocks.
template <class Char>
NIJsonValue* ParseText(const Char*& cursor, bool checkRoot, int& depth, unsigned& dots, bool* otherBytes = nullptr)
{
    JsonBuilder builder;
    Parser<Char> parser(cursor, depth, dots, builder);
    NIJsonValue* const value = parser.Value(checkRoot);
    if (otherBytes)
        *otherBytes = parser.MetOtherBytes();
    return value;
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
    size_t size = 0;
    const HeapArray<char> bytes = ReadTerminated(path, size);
    if (!bytes)
        return false;

    // Read as they are, the bytes need no copy in UTF-16.
    const char* cursor = bytes.get();
    m_nDepth = 0;
    m_nDots = 0;
    bool otherBytes = false;
    UniqueJson root(ParseText(cursor, true, m_nDepth, m_nDots, &otherBytes));
    if (!otherBytes)
        return root && Replace(m_pRoot, std::move(root));

    // No byte makes more than one code unit.
    const HeapArray<wchar_t> text(AllocateArray<wchar_t>(size + 1ull));
    if (!text)
        return false;
    text[MultiByteToWideChar(CP_UTF8, 0, bytes.get(), static_cast<int>(size), text.get(), static_cast<int>(size))] =
        L'\0';
    return Parse(text.get(), true);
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
    return ParseText(m_pszCursor, checkRoot, m_nDepth, m_nDots);
}

Token NJsonReader::ParseToken()
{
    TrimWhitespace();
    return *m_pszCursor == L'"' ? ParseStringToken() : Public(OtherToken(m_pszCursor));
}

Token NJsonReader::ParseNumberToken()
{
    return Public(MakeToken(Token::NUMBER, m_pszCursor, MeasureJsonNumber(m_pszCursor)));
}

Token NJsonReader::ParseStringToken()
{
    const size_t length = *m_pszCursor == L'"' ? MeasureJsonString(m_pszCursor) : 0;
    return Public(MakeToken(Token::STRING, m_pszCursor, length));
}

bool NJsonReader::NextStringMatch(const wchar_t* text)
{
    return StartsWith(m_pszCursor, View(text));
}

void NJsonReader::TrimWhitespace()
{
    SkipWhitespace(m_pszCursor);
}

NIJsonValue* NJsonReader::DecodeNumber(const Token& token)
{
    const TokenIn<wchar_t> number{token.type, token.begin, token.length};
    return NumberValue(number, [](auto value) -> NIJsonValue* { return new NJsonFundamentalValue(value); });
}

NIJsonValue* NJsonReader::DecodeString(const Token& token)
{
    if (token.type != Token::STRING)
        return nullptr;
    PooledList<wchar_t> buffer;
    const JsonString string = ReadJsonString(token.begin, buffer);
    if (!string.length)
        return nullptr;
    const NString text = CopyOf(string.text);
    return text.GetLength() == string.text.size() ? NIJsonValue::CreateNJsonStringValue(text) : nullptr;
}
