#include "formats/json_scalars.h"

#include "text/text_tools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <limits>
#include <utility>

namespace norvane {
namespace {

constexpr std::wstring_view kEscapeLetters = L"\"/\\bfnrtv";
constexpr std::wstring_view kEscapedCharacters = L"\"/\\\b\f\n\r\t\v";
/// Nearly every number is as short, and is converted on the stack.
constexpr size_t kShortNumber = 32;

template <class Char>
bool IsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

/// False when there are none.
template <class Char>
bool SkipDigits(const Char*& text)
{
    const Char* const start = text;
    while (IsDigit(*text))
        ++text;
    return text != start;
}

template <class Char>
bool Skip(const Char*& text, wchar_t c)
{
    const bool found = ToLowerAscii(*text) == c;
    text += found;
    return found;
}

/// -1 for a character that is no hexadecimal digit.
int HexDigit(wchar_t c)
{
    c = ToLowerAscii(c);
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    return c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
}

template <class Char>
std::optional<wchar_t> TakeHex(const Char*& text, int digits)
{
    unsigned value = 0;
    for (; digits > 0; --digits) {
        const int digit = HexDigit(*text++);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<wchar_t>(value);
}

/// Reads what follows a backslash.
template <class Char>
std::optional<wchar_t> TakeEscape(const Char*& text)
{
    const wchar_t letter = *text++;
    if (letter == L'u')
        return TakeHex(text, 4);
    if (letter == L'x')
        return TakeHex(text, 2);
    const size_t index = kEscapeLetters.find(letter);
    return index == kEscapeLetters.npos ? std::nullopt : std::optional(kEscapedCharacters[index]);
}

bool IsContinuation(unsigned char byte, unsigned char lowest = 0x80, unsigned char highest = 0xBF)
{
    return byte >= lowest && byte <= highest;
}

/// Decodes one well-formed UTF-8 sequence, whose first byte is not ASCII, into `code`, and answers its length; 0 for
/// any other bytes: the sequences that the Unicode standard calls ill-formed.
int DecodeUtf8(const unsigned char* bytes, char32_t& code)
{
    const unsigned char lead = bytes[0];
    int length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }

    // The second byte also rules out overlong forms, surrogates and what lies beyond U+10FFFF.
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (!IsContinuation(bytes[1], lowest, highest))
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i]))
            return 0;
        code = code << 6 | (bytes[i] & 0x3F);
    }
    return length;
}

/// Writes the one or two UTF-16 code units of `code`, and answers where they end.
wchar_t* PutUtf16(char32_t code, wchar_t* out)
{
    if (code < 0x10000) {
        *out++ = static_cast<wchar_t>(code);
    } else {
        code -= 0x10000;
        *out++ = static_cast<wchar_t>(0xD800 | code >> 10);
        *out++ = static_cast<wchar_t>(0xDC00 | (code & 0x3FF));
    }
    return out;
}

/// What ends a run of characters that a string takes as they are: its end, an escape, the end of the text, and in
/// bytes what is not ASCII.
constexpr auto kRunEnds = [] {
    std::array<bool, 256> ends{};
    ends['"'] = ends['\\'] = ends['\0'] = true;
    for (size_t byte = 0x80; byte < ends.size(); ++byte)
        ends[byte] = true;
    return ends;
}();

bool EndsRun(char c)
{
    return kRunEnds[static_cast<unsigned char>(c)];
}

bool EndsRun(wchar_t c)
{
    return c < 0x80 && kRunEnds[c];
}

/// Counts the code units of a string.
struct CountOutput {
    template <class Char>
    void TakePlain(const Char*& text)
    {
        const Char* const begin = text;
        while (!EndsRun(*text))
            ++text;
        units += text - begin;
    }
    void Unit(wchar_t) { ++units; }

    size_t units = 0;
};

/// Reads the code units of a well-formed quoted string of UTF-8 one after the other.
class Utf8StringUnits {
public:
    explicit Utf8StringUnits(const char* quoted) : m_pNext(quoted + 1) {}

    /// None at the closing quote.
    std::optional<wchar_t> Next()
    {
        // The second unit of a pair is a low surrogate, which is never 0.
        if (m_cLow != 0)
            return std::exchange(m_cLow, 0);
        const auto byte = static_cast<unsigned char>(*m_pNext);
        if (byte == '"')
            return std::nullopt;
        if (byte < 0x80) {
            ++m_pNext;
            return byte == '\\' ? TakeEscape(m_pNext) : byte;
        }
        char32_t code = 0;
        m_pNext += DecodeUtf8(reinterpret_cast<const unsigned char*>(m_pNext), code);
        wchar_t units[2] = {};
        PutUtf16(code, units);
        m_cLow = units[1];
        return units[0];
    }

private:
    const char* m_pNext;
    wchar_t m_cLow = 0;
};

/// Writes the code units of a string into a buffer that grows, until memory runs out for it.
class BufferOutput {
public:
    explicit BufferOutput(PooledList<wchar_t>& buffer) : m_strBuffer(buffer), m_pOut(buffer.begin()) {}

    /// Copies the plain characters at `text`, and leaves room for what may follow: two code units and the terminator.
    void TakePlain(const wchar_t*& text)
    {
        const wchar_t* const begin = text;
        while (!EndsRun(*text))
            ++text;
        if (MakeRoom(text - begin))
            m_pOut = std::copy(begin, text, m_pOut);
    }

    /// The same with the letters beyond ASCII, which many texts have everywhere. Stops at bytes that are not UTF-8.
    void TakePlain(const char*& text)
    {
        constexpr size_t kMostAtOnce = 64;
        const auto* next = reinterpret_cast<const unsigned char*>(text);
        for (bool ended = false; !ended;) {
            if (!MakeRoom(kMostAtOnce)) {
                // Only measured from here on, to find where the string ends.
                CountOutput rest;
                text = reinterpret_cast<const char*>(next);
                rest.TakePlain(text);
                return;
            }
            wchar_t* out = m_pOut;
            for (wchar_t* const last = out + kMostAtOnce; out < last && !ended;) {
                char32_t code = *next;
                int length = 1;
                if (code >= 0x80)
                    length = DecodeUtf8(next, code);
                else if (kRunEnds[code])
                    length = 0;
                ended = length == 0;
                if (!ended) {
                    out = PutUtf16(code, out);
                    next += length;
                }
            }
            m_pOut = out;
        }
        text = reinterpret_cast<const char*>(next);
    }
    void Unit(wchar_t unit)
    {
        m_bZero |= unit == L'\0';
        if (!m_bFull)
            *m_pOut++ = unit;
    }

    bool HasZero() const { return m_bZero; }
    /// Whether memory ran out for the text.
    bool IsFull() const { return m_bFull; }

    std::wstring_view Terminated()
    {
        *m_pOut = L'\0';
        return {m_strBuffer.begin(), static_cast<size_t>(m_pOut - m_strBuffer.begin())};
    }

private:
    /// For `count` code units, and two more and the terminator after them. False once memory ran out.
    bool MakeRoom(size_t count)
    {
        const size_t used = m_pOut - m_strBuffer.begin();
        if (!m_bFull && m_strBuffer.size() - used <= count + 2) {
            m_bFull = !m_strBuffer.Resize(std::max(2 * m_strBuffer.size(), used + count + 3));
            m_pOut = m_strBuffer.begin() + used;
        }
        return !m_bFull;
    }

    PooledList<wchar_t>& m_strBuffer;
    wchar_t* m_pOut;
    bool m_bZero = false;
    bool m_bFull = false;
};

/// Takes one well-formed UTF-8 sequence and gives its code units. False, with nothing taken, for ill-formed bytes.
template <class Output>
bool TakeUtf8(const char*& text, Output& output)
{
    char32_t code = 0;
    const int length = DecodeUtf8(reinterpret_cast<const unsigned char*>(text), code);
    if (length == 0)
        return false;
    wchar_t units[2];
    for (const wchar_t *unit = units, *end = PutUtf16(code, units); unit != end; ++unit)
        output.Unit(*unit);
    text += length;
    return true;
}

/// Whether a real that is out of range is too large rather than too small.
template <class Char>
bool IsHuge(std::basic_string_view<Char> number)
{
    const auto find = [&](auto isWanted) {
        return static_cast<size_t>(std::find_if(number.begin(), number.end(), isWanted) - number.begin());
    };
    const size_t mark = find([](Char c) { return c == 'e' || c == 'E'; });
    const size_t point = std::min(find([](Char c) { return c == '.'; }), mark);
    const size_t firstDigit = find([](Char c) { return c != '-' && c != '0' && c != '.'; });
    if (firstDigit >= mark)
        return false;
    size_t exponentAt = mark + 1;
    exponentAt += exponentAt < number.size() && number[exponentAt] == '+';
    const int exponent = mark == number.size() ? 0 : DecodeJsonInteger(number.substr(exponentAt)).value_or(0);
    return static_cast<long long>(point) - static_cast<long long>(firstDigit) + exponent > 0;
}

/// Gives `output` the code units of the quoted string at `text`, and answers the string's length.
template <class Char, class Output>
size_t WalkJsonString(const Char* text, Output& output)
{
    for (const Char* next = text + 1;;) {
        output.TakePlain(next);

        const Char mark = *next;
        if constexpr (std::is_same_v<Char, char>) {
            if (static_cast<unsigned char>(mark) >= 0x80) {
                if (!TakeUtf8(next, output))
                    return kNotUtf8;
                continue;
            }
        }
        ++next;
        if (mark == '"')
            return next - text;
        const auto escaped = mark == '\\' ? TakeEscape(next) : std::nullopt;
        if (!escaped)
            return 0;
        output.Unit(*escaped);
    }
}

} // namespace

template <class Char>
size_t MeasureJsonNumber(const Char* text)
{
    const Char* next = text;
    Skip(next, L'-');
    if ((next[0] == '0' && IsDigit(next[1])) || !SkipDigits(next))
        return 0;
    if (Skip(next, L'.') && !SkipDigits(next))
        return 0;
    if (Skip(next, L'e')) {
        if (!Skip(next, L'+'))
            Skip(next, L'-');
        if (!SkipDigits(next))
            return 0;
    }
    return next - text;
}

template <class Char>
std::optional<int> DecodeJsonInteger(std::basic_string_view<Char> number)
{
    const bool negative = number.starts_with('-');
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;

    long long magnitude = 0;
    for (const Char c : number.substr(negative)) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c - '0'), limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

template <class Char>
std::optional<double> DecodeJsonReal(std::basic_string_view<Char> number)
{
    char shortCopy[kShortNumber];
    PooledList<char> longCopy;
    const char* narrow = nullptr;
    if constexpr (std::is_same_v<Char, char>) {
        narrow = number.data();
    } else {
        if (number.size() > kShortNumber && !longCopy.Resize(number.size()))
            return std::nullopt;
        char* const copy = number.size() <= kShortNumber ? shortCopy : longCopy.begin();
        std::ranges::transform(number, copy, [](wchar_t c) { return static_cast<char>(c); });
        narrow = copy;
    }

    double value = 0;
    const auto [end, error] = std::from_chars(narrow, narrow + number.size(), value);
    if (error == std::errc::invalid_argument || end != narrow + number.size())
        return std::nullopt;
    if (error != std::errc::result_out_of_range)
        return value;

    const double magnitude = IsHuge(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return number.starts_with('-') ? -magnitude : magnitude;
}

template <class Char>
size_t MeasureJsonString(const Char* text)
{
    return SizeOfJsonString(text).length;
}

template <class Char>
JsonStringSize SizeOfJsonString(const Char* text)
{
    CountOutput count;
    const size_t length = WalkJsonString(text, count);
    return {length, count.units};
}

void WriteJsonString(const char* bytes, wchar_t* room)
{
    Utf8StringUnits units(bytes);
    for (auto unit = units.Next(); unit; unit = units.Next())
        *room++ = *unit;
}

bool JsonStringIs(const char* bytes, std::wstring_view text)
{
    Utf8StringUnits units(bytes);
    return std::ranges::all_of(text, [&](wchar_t c) { return units.Next() == c; }) && !units.Next();
}

bool JsonStringsEqual(const char* left, const char* right)
{
    Utf8StringUnits leftUnits(left), rightUnits(right);
    for (;;) {
        const auto unit = leftUnits.Next();
        if (unit != rightUnits.Next())
            return false;
        if (!unit)
            return true;
    }
}

template <class Char>
JsonString ReadJsonString(const Char* text, PooledList<wchar_t>& buffer)
{
    BufferOutput output(buffer);
    const size_t length = WalkJsonString(text, output);
    if (length == 0 || length == kNotUtf8)
        return {length, {}, false};
    if (output.IsFull())
        return {};
    return {length, output.Terminated(), output.HasZero()};
}

template size_t MeasureJsonNumber(const char*);
template size_t MeasureJsonNumber(const wchar_t*);
template std::optional<int> DecodeJsonInteger(std::string_view);
template std::optional<int> DecodeJsonInteger(std::wstring_view);
template std::optional<double> DecodeJsonReal(std::string_view);
template std::optional<double> DecodeJsonReal(std::wstring_view);
template size_t MeasureJsonString(const char*);
template size_t MeasureJsonString(const wchar_t*);
template JsonStringSize SizeOfJsonString(const char*);
template JsonStringSize SizeOfJsonString(const wchar_t*);
template JsonString ReadJsonString(const char*, PooledList<wchar_t>&);
template JsonString ReadJsonString(const wchar_t*, PooledList<wchar_t>&);

} // namespace norvane
