#include <norvane/norvane.h>

#include "support/import_hook.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace support;
using namespace std::literals;

namespace {

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

template <class Converter>
std::string EucOf(const wchar_t* text)
{
    Converter converter;
    int length = -1;
    const unsigned char* const bytes = converter.t2euc(text, &length);
    return {bytes, bytes + length};
}

template <class Converter>
class BothConverters : public testing::Test {};
template <class Converter>
class JapaneseConverters : public testing::Test {};
using ConverterTypes = testing::Types<NCharConv, NfxThreadSafe::CharConv>;
TYPED_TEST_SUITE(BothConverters, ConverterTypes);
TYPED_TEST_SUITE(JapaneseConverters, ConverterTypes);

TYPED_TEST(BothConverters, ConvertToAndFromUtf8CountingTheTerminator)
{
    const struct {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"", ""},
        {L"é日", "\xC3\xA9\xE6\x97\xA5"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::wstring(20'000, L'a'), std::string(20'000, 'a')},
    };
    TypeParam converter;
    for (const auto& [wide, utf8] : cases) {
        int length = 0;
        EXPECT_EQ(reinterpret_cast<const char*>(converter.t2utf8(wide.c_str(), &length)), utf8);
        EXPECT_EQ(length, static_cast<int>(utf8.size()) + 1);
        EXPECT_EQ(converter.utf82t(Bytes(utf8)), wide);
    }
    EXPECT_STREQ(converter.utf82t(Bytes("a\xFFz")), L"a\uFFFDz");
}

TYPED_TEST(BothConverters, UseTheAnsiCodePageAndTakeTheirOwnResult)
{
    TypeParam converter;
    EXPECT_STREQ(converter.t2a(L"é日"), "\xE9?");
    EXPECT_STREQ(converter.t2w(converter.a2t(converter.w2a(L"été"))), L"été");
    EXPECT_EQ(EucOf<TypeParam>(L"aé±"), "a\xE9\xB1");
    EXPECT_EQ(converter.euc2t(Bytes("abc")), nullptr);
    EXPECT_EQ(converter.w2a(nullptr), nullptr);
}

TYPED_TEST(BothConverters, EncodeBytesForAForm)
{
    const struct {
        std::string_view bytes;
        const wchar_t* encoded;
    } cases[] = {
        {"a b&c", L"a+b%26c"},
        {"*-._09AZaz", L"*-._09AZaz"},
        {"/\xE3~@[\0"sv, L"%2F%E3%7E%40%5B%00"},
        {"100%", L"100%"},
        {"%7e", L"%257e"},
        {"%7g", L"%7g"},
        {"", L""},
        {"%41"sv.substr(0, 2), L"%4"},
    };
    TypeParam converter;
    for (const auto& [bytes, encoded] : cases)
        EXPECT_STREQ(converter.b2urlenc(Bytes(bytes), bytes.size()), encoded);

    EXPECT_STREQ(converter.b2urlenc(Bytes("abc"), -1), L"");
    EXPECT_EQ(converter.b2urlenc(Bytes("abc"), INT_MAX / 3 + 1), nullptr);

    int length = 0;
    const unsigned char* const own = converter.t2utf8(L"é", &length);
    EXPECT_STREQ(converter.b2urlenc(own, length - 1), L"%C3%A9");
}

TYPED_TEST(BothConverters, OwnOneResultThatACopyDoesNotShare)
{
    const std::wstring tooLongForThePool(20'000, L'a');
    HeapWatch heap;
    {
        TypeParam converter;
        converter.t2w(tooLongForThePool.c_str());
        converter.t2ole(tooLongForThePool.c_str());
        TypeParam copy = converter;
        EXPECT_EQ(heap.LiveBlocks(), 1);
        copy.w2t(tooLongForThePool.c_str());
        copy = converter;
        EXPECT_EQ(heap.LiveBlocks(), 1);

        heap.RunOutAfter(0);
        int length = -1;
        EXPECT_EQ(copy.t2utf8(tooLongForThePool.c_str(), &length), nullptr);
        EXPECT_EQ(length, 0);
    }
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST(CharConv, ShortTextsCostNoHeapCall)
{
    const HeapWatch heap;
    NCharConv converter;
    for (int i = 0; i < 20; ++i)
        converter.w2a(L"text");
    EXPECT_EQ(heap.Allocations(), 0);
}

TYPED_TEST(JapaneseConverters, WriteEucJp)
{
    ASSERT_EQ(GetACP(), 932u);
    EXPECT_EQ(EucOf<TypeParam>(L"a日本ｱ"), "a\xC6\xFC\xCB\xDC\x8E\xB1");
    EXPECT_EQ(EucOf<TypeParam>(L""), "");
}

int WINAPI ConvertToHalfACharacter(UINT, DWORD, const wchar_t*, int, char* out, int, const char*, BOOL*)
{
    constexpr char kText[] = "a\x93\0beyond";
    if (out)
        std::memcpy(out, kText, sizeof kText);
    return sizeof kText;
}

TEST(JapaneseCharConv, StopsAtALeadByteThatEndsTheText)
{
    const ImportHook hook("WideCharToMultiByte", ConvertToHalfACharacter);
    EXPECT_EQ(EucOf<NCharConv>(L"any"), "a\x93");
}

} // namespace
