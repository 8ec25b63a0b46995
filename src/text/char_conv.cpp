#include <norvane/text/char_conv.h>

#include "base/heap.h"
#include "base/unique_handle.h"
#include "text/text_tools.h"

#include <algorithm>
#include <cctype>
#include <mbctype.h>
#include <mbstring.h>
#include <utility>

using namespace norvane;

namespace {

/// Rewrites Shift_JIS as EUC-JP, which takes at most twice the room. Answers the end of the output.
unsigned char* WriteEucJp(const unsigned char* ansi, unsigned char* out)
{
    constexpr unsigned char kTopBit = 0x80;
    constexpr unsigned char kKatakanaPrefix = 0x8E;

    while (*ansi) {
        const unsigned char byte = *ansi++;
        if (_ismbblead(byte) && *ansi) {
            const unsigned jis = _mbcjmstojis(byte << 8 | *ansi++);
            *out++ = HIBYTE(jis) | kTopBit;
            *out++ = LOBYTE(jis) | kTopBit;
            continue;
        }
        if (_ismbbkana(byte))
            *out++ = kKatakanaPrefix;
        *out++ = byte;
    }
    return out;
}

bool IsUnreserved(unsigned char byte)
{
    const wchar_t lower = ToLowerAscii(byte);
    return (lower >= L'a' && lower <= L'z') || std::isdigit(byte) ||
           View(L"*-._").find(byte) != std::wstring_view::npos;
}

/// Takes at most three characters for a byte. Answers the end of the output.
wchar_t* WriteFormEncoded(const unsigned char* bytes, int count, wchar_t* out)
{
    constexpr wchar_t kDigits[] = L"0123456789ABCDEF";

    for (int i = 0; i < count; ++i) {
        const unsigned char byte = bytes[i];
        // A percent sign is only escaped where it could be taken for an escape.
        const bool isBarePercent =
            byte == '%' && !(count - i > 2 && std::isxdigit(bytes[i + 1]) && std::isxdigit(bytes[i + 2]));
        if (byte == ' ') {
            *out++ = L'+';
        } else if (IsUnreserved(byte) || isBarePercent) {
            *out++ = byte;
        } else {
            *out++ = L'%';
            *out++ = kDigits[byte / 16];
            *out++ = kDigits[byte % 16];
        }
    }
    return out;
}

/// The conversions of both converters, working on the result field of one of them. The old result is freed first, so
/// that the light allocator can hand the same block out again, unless it is the very text to be converted.
template <void* (*Allocate)(unsigned), void (*Free)(void*)>
class Conversion {
public:
    explicit Conversion(void*& result, const void* input = nullptr) : m_pResult(result)
    {
        Buffer<char> old(static_cast<char*>(std::exchange(m_pResult, nullptr)));
        if (old.get() == input)
            m_pInput = std::move(old);
    }

    char* ToBytes(const wchar_t* text, UINT codePage, int* length = nullptr)
    {
        const auto convert = [&](char* buffer, int size) {
            return WideCharToMultiByte(codePage, 0, text, -1, buffer, size, nullptr, nullptr);
        };
        const int size = text ? convert(nullptr, 0) : 0;
        char* const result = size > 0 ? NewResult<char>(size) : nullptr;
        Report(length, result ? convert(result, size) : 0);
        return result;
    }

    wchar_t* ToWide(const void* bytes, UINT codePage)
    {
        const auto convert = [&](wchar_t* buffer, int size) {
            return MultiByteToWideChar(codePage, 0, static_cast<const char*>(bytes), -1, buffer, size);
        };
        const int size = bytes ? convert(nullptr, 0) : 0;
        wchar_t* const result = size > 0 ? NewResult<wchar_t>(size) : nullptr;
        if (result)
            convert(result, size);
        return result;
    }

    wchar_t* Copy(const wchar_t* text) { return text ? Keep(text, View(text).size() + 1) : nullptr; }

    unsigned char* ToUtf8(const wchar_t* text, int* length)
    {
        return reinterpret_cast<unsigned char*>(ToBytes(text, CP_UTF8, length));
    }

    unsigned char* ToEucJp(const wchar_t* text, int* length)
    {
        Report(length, 0);
        int ansiSize = 0;
        void* ansiResult = nullptr;
        const Buffer<char> ansi(Conversion(ansiResult).ToBytes(text, CP_ACP, &ansiSize));
        const auto work = NewBuffer<unsigned char>(2ull * ansiSize);
        if (!ansi || !work)
            return nullptr;

        const int size = WriteEucJp(reinterpret_cast<const unsigned char*>(ansi.get()), work.get()) - work.get();
        unsigned char* const result = Keep(work.get(), size);
        Report(length, result ? size : 0);
        return result;
    }

    /// Reads its input before it lets go of the old result, so the bytes may lie anywhere in that.
    static wchar_t* ToFormEncoded(void*& result, const unsigned char* bytes, int count)
    {
        count = bytes ? std::max(count, 0) : 0;
        const auto work = NewBuffer<wchar_t>(3ull * count + 1);
        if (work)
            *WriteFormEncoded(bytes, count, work.get()) = L'\0';
        return Conversion(result).Copy(work.get());
    }

private:
    template <class Element>
    using Buffer = UniqueHandle<Element*, Free>;

    template <class Element>
    static Buffer<Element> NewBuffer(unsigned long long count)
    {
        return Buffer<Element>(static_cast<Element*>(Allocate(SizeOfArray<Element>(count))));
    }

    static void Report(int* length, int value)
    {
        if (length)
            *length = value;
    }

    template <class Element>
    Element* NewResult(size_t count)
    {
        return static_cast<Element*>(m_pResult = NewBuffer<Element>(count).release());
    }

    template <class Element>
    Element* Keep(const Element* elements, size_t count)
    {
        Element* const result = NewResult<Element>(count);
        if (result)
            std::copy_n(elements, count, result);
        return result;
    }

    void*& m_pResult;
    Buffer<char> m_pInput;
};

using LightConversion = Conversion<NfxLightAlloc, NfxLightFree>;
using HeapConversion = Conversion<NfxAlloc, NfxFree>;

} // namespace

NCharConv::NCharConv() = default;

NCharConv::NCharConv(const NCharConv& other) : NObject(other) {}

NCharConv& NCharConv::operator=(const NCharConv& other)
{
    if (this != &other)
        Release();
    return *this;
}

NCharConv::~NCharConv()
{
    Release();
}

void NCharConv::Release()
{
    NfxLightFree(std::exchange(m_pResult, nullptr));
}

const char* NCharConv::w2a(const wchar_t* text)
{
    return LightConversion(m_pResult, text).ToBytes(text, CP_ACP);
}

const char* NCharConv::t2a(const wchar_t* text)
{
    return w2a(text);
}

const wchar_t* NCharConv::a2w(const char* text)
{
    return LightConversion(m_pResult, text).ToWide(text, CP_ACP);
}

const wchar_t* NCharConv::a2t(const char* text)
{
    return a2w(text);
}

const wchar_t* NCharConv::t2w(const wchar_t* text)
{
    return t2ole(text);
}

const wchar_t* NCharConv::w2t(const wchar_t* text)
{
    return t2ole(text);
}

wchar_t* NCharConv::t2ole(const wchar_t* text)
{
    return LightConversion(m_pResult, text).Copy(text);
}

const wchar_t* NCharConv::utf82t(const unsigned char* text)
{
    return LightConversion(m_pResult, text).ToWide(text, CP_UTF8);
}

const unsigned char* NCharConv::t2utf8(const wchar_t* text, int* length)
{
    return LightConversion(m_pResult, text).ToUtf8(text, length);
}

const unsigned char* NCharConv::t2euc(const wchar_t* text, int* length)
{
    return LightConversion(m_pResult, text).ToEucJp(text, length);
}

const wchar_t* NCharConv::euc2t(const unsigned char*)
{
    Release();
    return nullptr;
}

const wchar_t* NCharConv::b2urlenc(const unsigned char* bytes, int count)
{
    return LightConversion::ToFormEncoded(m_pResult, bytes, count);
}

namespace NfxThreadSafe {

CharConv::CharConv() = default;

CharConv::CharConv(const CharConv& other) : NObject(other) {}

CharConv& CharConv::operator=(const CharConv& other)
{
    if (this != &other)
        Release();
    return *this;
}

CharConv::~CharConv()
{
    Release();
}

void CharConv::Release()
{
    NfxFree(std::exchange(m_pResult, nullptr));
}

const char* CharConv::w2a(const wchar_t* text)
{
    return HeapConversion(m_pResult, text).ToBytes(text, CP_ACP);
}

const char* CharConv::t2a(const wchar_t* text)
{
    return w2a(text);
}

const wchar_t* CharConv::a2w(const char* text)
{
    return HeapConversion(m_pResult, text).ToWide(text, CP_ACP);
}

const wchar_t* CharConv::a2t(const char* text)
{
    return a2w(text);
}

const wchar_t* CharConv::t2w(const wchar_t* text)
{
    return t2ole(text);
}

const wchar_t* CharConv::w2t(const wchar_t* text)
{
    return t2ole(text);
}

wchar_t* CharConv::t2ole(const wchar_t* text)
{
    return HeapConversion(m_pResult, text).Copy(text);
}

const wchar_t* CharConv::utf82t(const unsigned char* text)
{
    return HeapConversion(m_pResult, text).ToWide(text, CP_UTF8);
}

const unsigned char* CharConv::t2utf8(const wchar_t* text, int* length)
{
    return HeapConversion(m_pResult, text).ToUtf8(text, length);
}

const unsigned char* CharConv::t2euc(const wchar_t* text, int* length)
{
    return HeapConversion(m_pResult, text).ToEucJp(text, length);
}

const wchar_t* CharConv::euc2t(const unsigned char*)
{
    Release();
    return nullptr;
}

const wchar_t* CharConv::b2urlenc(const unsigned char* bytes, int count)
{
    return HeapConversion::ToFormEncoded(m_pResult, bytes, count);
}

} // namespace NfxThreadSafe
