#include <norvane/os/misc.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "text/text_tools.h"

#include <shlwapi.h>

using namespace norvane;

namespace {

NString Replaced(const wchar_t* text, const wchar_t* search, const wchar_t* replacement, LetterCase letterCase)
{
    return NoThrow(
        [&] { return NString(ReplaceAll(View(text), View(search), View(replacement), letterCase).c_str()); });
}

unsigned MenuWidthOf(wchar_t c)
{
    constexpr wchar_t kLastAscii = 0x7F;
    constexpr wchar_t kFirstHalfWidthKatakana = 0xFF61;
    constexpr wchar_t kLastHalfWidthKatakana = 0xFF9F;
    return c <= kLastAscii || (c >= kFirstHalfWidthKatakana && c <= kLastHalfWidthKatakana) ? 1 : 2;
}

template <size_t Size>
bool CreateHash(const wchar_t* text, NString& hash)
{
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    constexpr unsigned kBase = 16;

    BYTE bytes[Size] = {};
    const bool hashed = SUCCEEDED(UrlHashW(text ? text : L"", bytes, Size));

    wchar_t digits[2 * Size + 1] = {};
    wchar_t* next = digits;
    for (const BYTE byte : bytes) {
        *next++ = kDigits[byte / kBase];
        *next++ = kDigits[byte % kBase];
    }
    hash = digits;
    return hashed && !hash.IsEmpty();
}

} // namespace

bool NMisc::SplitActionParam(const wchar_t* text, wchar_t** action, wchar_t** parameter)
{
    const std::wstring_view whole = View(text);
    const size_t open = whole.find(L'(');
    HandOut(whole.substr(0, open), action);

    if (parameter)
        *parameter = nullptr;
    if (open == whole.npos)
        return false;

    const std::wstring_view rest = whole.substr(open + 1);
    HandOut(rest.substr(0, rest.find(L')')), parameter);
    return true;
}

bool NMisc::IsMatchWildcard(const wchar_t* pattern, const wchar_t* text)
{
    pattern = pattern ? pattern : L"";
    text = text ? text : L"";

    // After a mismatch only the latest star has to take more: whatever an earlier one could take, it can take too.
    const wchar_t* afterStar = nullptr;
    const wchar_t* endOfTaken = nullptr;
    while (*text) {
        if (*pattern == L'*') {
            afterStar = ++pattern;
            endOfTaken = text;
        } else if (*pattern == L'?' || ToLowerAscii(*pattern) == ToLowerAscii(*text)) {
            ++pattern;
            ++text;
        } else if (afterStar) {
            pattern = afterStar;
            text = ++endOfTaken;
        } else {
            return false;
        }
    }
    return View(pattern).find_first_not_of(L'*') == std::wstring_view::npos;
}

NString NMisc::SafeReplaceString(const wchar_t* text, const wchar_t* search, const wchar_t* replacement)
{
    return Replaced(text, search, replacement, LetterCase::Exact);
}

NString NMisc::FastReplaceString(const wchar_t* text, const wchar_t* search, const wchar_t* replacement)
{
    return Replaced(text, search, replacement, LetterCase::Ignored);
}

NString NMisc::ToMenuString(const wchar_t* text, unsigned maxWidth)
{
    NString item;
    unsigned width = 0;
    for (const wchar_t c : View(text)) {
        item += c;
        if (c == L'&')
            item += c;

        width += MenuWidthOf(c);
        if (width > maxWidth && !IS_HIGH_SURROGATE(c)) {
            item += L"...";
            break;
        }
    }
    return item;
}

bool NMisc::FindCharInString(const wchar_t* text, wchar_t character)
{
    for (; text && *text; text = CharNextW(text)) {
        if (*text == character)
            return true;
    }
    return false;
}

bool NMisc::FindOneOfCharsInString(const wchar_t* text, const wchar_t* characters)
{
    for (; text && *text; text = CharNextW(text)) {
        if (FindCharInString(characters, *text))
            return true;
    }
    return false;
}

bool NMisc::CreateHash16(const wchar_t* text, NString& hash)
{
    return CreateHash<16>(text, hash);
}

bool NMisc::CreateHash32(const wchar_t* text, NString& hash)
{
    return CreateHash<32>(text, hash);
}
